#include "engine/components.h"

namespace engine {

void registerMotionComponents() {}

} // namespace engine
