/*
 * Lets the engine's button handle each press or release first, then raises the matching event.
 */
#include "framework/widgets/CustomButton.h"

#include "engine/ui/ui_template.h"

namespace zorv::UI {

void CustomButton::onPointerDown(engine::PointerEventData& data) {
    Button::onPointerDown(data);
    onPointDown.invoke();
}

void CustomButton::onPointerUp(engine::PointerEventData& data) {
    Button::onPointerUp(data);
    onPointUp.invoke();
}

// The names given here are the element names a template must use for its listeners.
void CustomButton::configure(const engine::TemplateNode& node) {
    Button::configure(node);
    engine::bindTemplateListeners(node, "onPointDown", onPointDown);
    engine::bindTemplateListeners(node, "onPointUp", onPointUp);
}

} // namespace zorv::UI
