/*
 * Passes the pointer position to listeners while the engine's scroll area has not yet acted on the
 * drag, then hands it the same event data. Template listeners are bound after the base setup.
 */
#include "framework/widgets/CustomScrollRect.h"

#include "engine/ui/ui_template.h"

namespace zorv::UI {

void CustomScrollRect::onBeginDrag(engine::PointerEventData& data) {
    OnStartDragHandler.invoke(data.position);
    ScrollRect::onBeginDrag(data);
}

void CustomScrollRect::onEndDrag(engine::PointerEventData& data) {
    OnEndDragHandler.invoke(data.position);
    ScrollRect::onEndDrag(data);
}

void CustomScrollRect::configure(const engine::TemplateNode& node) {
    ScrollRect::configure(node);
    engine::bindTemplateListeners(node, "onStartDrag", OnStartDragHandler);
    engine::bindTemplateListeners(node, "onEndDrag", OnEndDragHandler);
}

} // namespace zorv::UI
