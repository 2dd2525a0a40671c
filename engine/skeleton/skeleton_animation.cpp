/*
 * Feeds a component's configure, create and update calls to the player.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/engine.h"
#include "engine/template.h"

namespace engine {

void SkeletonAnimation::configure(const TemplateNode& node) {
    configurePlayer(node, true);
}

void SkeletonAnimation::onCreate() { initialize(false); }

void SkeletonAnimation::onUpdate(float dt) {
    // A callback may destroy this component; the handle then stops further events.
    Handle<Component> self(this);
    advance(dt, Time::unscaledDeltaTime(), [self] { return static_cast<bool>(self); });
}

} // namespace engine
