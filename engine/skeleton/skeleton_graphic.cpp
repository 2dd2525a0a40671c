/*
 * Connects the shared player to the widget's lifecycle: configure stores settings, onCreate builds
 * from them, and onUpdate hands over both clocks.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include "engine/engine.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void SkeletonGraphic::setNativeSize() {
    if (!skeletonData()) return;
    rectTransform().setSizeDelta({skeletonData()->width(), skeletonData()->height()});
}

void SkeletonGraphic::configure(const TemplateNode& node) {
    Graphic::configure(node);
    configurePlayer(node, false);
}

void SkeletonGraphic::onCreate() {
    Graphic::onCreate();
    initialize(false);
}

void SkeletonGraphic::onUpdate(float dt) {
    // A callback run during advance() may destroy this widget, so the check asks a handle instead
    // of touching this.
    Handle<Component> self(this);
    advance(dt, Time::unscaledDeltaTime(), [self] { return static_cast<bool>(self); });
}

} // namespace engine
