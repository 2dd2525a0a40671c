#include "engine/components.h"

namespace engine {

void registerUiComponents() {}

} // namespace engine
