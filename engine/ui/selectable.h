#pragma once
// Selectable: the base of widgets the player operates (buttons, toggles,
// sliders, input fields). It tracks hover and press, and whether it may be
// operated: interactable (its own switch, separate from the component's
// enabled flag) and every CanvasGroup above allowing interaction. Its colour
// tint shows the state on a target graphic.
//
// Button: raises onClick when tapped while it may be operated.
#include "engine/component.h"
#include "engine/input/pointer_event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

enum class SelectionTransition { None, ColorTint };

struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on);
    // Whether it may be operated now: interactable and allowed by the groups above.
    bool isInteractable() const;

    Graphic* targetGraphic() const { return m_target.get(); }
    void setTargetGraphic(Graphic* g);
    SelectionTransition transition() const { return m_transition; }
    void setTransition(SelectionTransition t);
    const ColorBlock& colors() const { return m_colors; }
    void setColors(const ColorBlock& c);

    bool isPointerInside() const { return m_inside; }
    bool isPointerDown() const { return m_down; }

    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onPointerEnter(PointerEventData& data) override;
    void onPointerExit(PointerEventData& data) override;
    void onSelect() override {}
    void onDeselect() override {}

    void onCreate() override;
    void onUpdate(float dt) override;
    void configure(const TemplateNode& node) override;

protected:
    void applyTransition();

private:
    Handle<Graphic> m_target;
    bool m_interactable = true;
    bool m_inside = false;
    bool m_down = false;
    bool m_lastInteractable = true;
    SelectionTransition m_transition = SelectionTransition::ColorTint;
    ColorBlock m_colors;
};

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<>& onClick() { return m_onClick; }

    void onPointerClick(PointerEventData& data) override;
    void configure(const TemplateNode& node) override;

private:
    UiEvent<> m_onClick;
};

} // namespace engine
