/*
 * Runs both families' registrations once per process, guarded by a flag.
 */
#include "engine/components.h"

namespace engine {

void registerEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerUiComponents();
    registerMotionComponents();
}

} // namespace engine
