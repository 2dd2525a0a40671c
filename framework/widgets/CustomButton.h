#pragma once
// A button that also tells when the finger goes down and up on it (for
// press-and-hold effects). Listeners are usually bound on the template:
//   <CustomButton><onPointDown method="keyDown"/><onPointUp method="keyUp"/></CustomButton>
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace zorv::UI {

class CustomButton : public engine::Button {
public:
    using ButtonPointDownEvent = engine::UiEvent<>;
    using ButtonPointUpEvent = engine::UiEvent<>;

    ButtonPointDownEvent onPointDown;
    ButtonPointUpEvent onPointUp;

    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void configure(const engine::TemplateNode& node) override;
};

} // namespace zorv::UI
