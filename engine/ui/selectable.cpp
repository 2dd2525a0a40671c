/*
 * Keeps a widget's tint in step with its state. The pointer handlers record press and hover, then
 * call applyTransition, which picks one colour and remembers the interactable state it was picked
 * for. onUpdate compares that memory with the present state, so a change made in a group above
 * shows at the next update. Button adds a click event on top.
 */
#include "engine/ui/selectable.h"

#include "engine/gameobject.h"
#include "engine/input/event_system.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_template.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    m_interactable = on;
    applyTransition();
}

bool Selectable::isInteractable() const { return m_interactable && groupStateOf(gameObject()).interactable; }

void Selectable::setTargetGraphic(Graphic* g) {
    m_target = g;
    applyTransition();
}

// applyTransition leaves the graphic alone under None, so the tint is reset to white here;
// otherwise the last state colour would stay on it.
void Selectable::setTransition(SelectionTransition t) {
    if (t == SelectionTransition::None)
        if (Graphic* g = m_target.get()) g->setTint(Color::white());
    m_transition = t;
    applyTransition();
}

void Selectable::setColors(const ColorBlock& c) {
    m_colors = c;
    applyTransition();
}

void Selectable::applyTransition() {
    // Recorded before the early returns; otherwise onUpdate would see a difference on every frame
    // while there is no tint or no target.
    m_lastInteractable = isInteractable();
    if (m_transition != SelectionTransition::ColorTint) return;
    Graphic* g = m_target.get();
    if (!g) return;
    // Disabled wins over pressed, and pressed over highlighted: dragging a press off the widget
    // clears m_inside but keeps the pressed colour until release.
    Color c = !m_lastInteractable ? m_colors.disabled
              : m_down             ? m_colors.pressed
              : m_inside           ? m_colors.highlighted
                                   : m_colors.normal;
    g->setTint(c);
}

void Selectable::onCreate() {
    if (!m_target) m_target = gameObject().getComponent<Graphic>();
    applyTransition();
}

void Selectable::onUpdate(float) {
    // A CanvasGroup above may have changed interaction without telling us.
    if (isInteractable() != m_lastInteractable) applyTransition();
}

void Selectable::onPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isInteractable()) return;
    m_down = true;
    if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&gameObject());
    applyTransition();
}

// Interaction is not tested here: a widget switched off while held must still drop m_down, or it
// would look pressed once switched on again.
void Selectable::onPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    m_down = false;
    applyTransition();
}

void Selectable::onPointerEnter(PointerEventData&) {
    m_inside = true;
    applyTransition();
}

void Selectable::onPointerExit(PointerEventData&) {
    m_inside = false;
    applyTransition();
}

void Selectable::configure(const TemplateNode& node) {
    m_interactable = node.flag("interactable", m_interactable);
    readEnum(node, "transition", {"none", "colorTint"}, m_transition);
    m_colors.normal = node.color("normalColor", m_colors.normal);
    m_colors.highlighted = node.color("highlightedColor", m_colors.highlighted);
    m_colors.pressed = node.color("pressedColor", m_colors.pressed);
    m_colors.disabled = node.color("disabledColor", m_colors.disabled);
    Handle<Selectable> self(this);
    node.link("targetGraphic", [self](GameObject* o) {
        if (Selectable* s = self.get()) s->m_target = o ? o->getComponent<Graphic>() : nullptr;
    });
}

void Button::onPointerClick(PointerEventData& data) {
    // isInteractable does not cover the component's own enabled flag, so that is tested
    // separately.
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
    m_onClick.invoke();
}

void Button::configure(const TemplateNode& node) {
    Selectable::configure(node);
    bindTemplateListeners(node, "onClick", m_onClick);
}

} // namespace engine
