#pragma once
// A scroll area that also tells where a drag began and ended, in screen
// pixels, before its own drag handling. Template listeners:
//   <CustomScrollRect ...><onStartDrag method="..."/><onEndDrag method="..."/></CustomScrollRect>
#include "engine/math.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_event.h"

namespace zorv::UI {

class CustomScrollRect : public engine::ScrollRect {
public:
    using DragPositionEvent = engine::UiEvent<engine::Vec2>;

    DragPositionEvent OnStartDragHandler;
    DragPositionEvent OnEndDragHandler;

    void onBeginDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;
    void configure(const engine::TemplateNode& node) override;
};

} // namespace zorv::UI
