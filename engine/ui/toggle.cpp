/*
 * Keeps a switch's state, graphic and group in step. setIsOn, setIsOnWithoutNotify and a click all
 * go through set(), which stores the flag, updates the graphic, lets the group turn its other
 * toggles off and last tells the listeners. Toggle and ToggleGroup refer to each other through
 * handles, and setGroup changes both sides together.
 */
#include "engine/ui/toggle.h"

#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_template.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = m_group.get()) g->remove(this);
}

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    ToggleGroup* g = m_group.get();
    // The last toggle of a group that forbids switching off stays on.
    if (!on && m_isOn && g && !g->m_allowSwitchOff && g->activeToggles().size() == 1) return;
    if (on == m_isOn) return;
    m_isOn = on;
    showGraphic();
    if (on && g) g->turnedOn(this);
    // Comes after the group's pass: with A on, setIsOn(true) on B gives A's listeners false before
    // B's get true.
    if (notify) m_onValueChanged.invoke(on);
}

void Toggle::showGraphic() {
    if (Graphic* g = m_graphic.get()) g->setEnabled(m_isOn);
}

void Toggle::setGraphic(Graphic* g) {
    m_graphic = g;
    showGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.get()) old->remove(this);
    m_group = group;
    if (group) {
        group->add(this);
        // A toggle that is on when it joins wins: if A and B are both on and join in that order,
        // B's joining turns A off.
        if (m_isOn) group->turnedOn(this);
    }
}

void Toggle::onPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!m_isOn);
}

void Toggle::onCreate() {
    Selectable::onCreate();
    showGraphic();
}

void Toggle::configure(const TemplateNode& node) {
    Selectable::configure(node);
    // Written directly, so no listener hears the starting state; setGraphic and onCreate bring the
    // graphic in line with it.
    m_isOn = node.flag("isOn", m_isOn);
    Handle<Toggle> self(this);
    node.link("graphic", [self](GameObject* o) {
        if (Toggle* t = self.get()) t->setGraphic(o ? o->getComponent<Graphic>() : nullptr);
    });
    node.link("group", [self](GameObject* o) {
        if (Toggle* t = self.get()) t->setGroup(o ? o->getComponent<ToggleGroup>() : nullptr);
    });
    bindTemplateListeners(node, "onValueChanged", m_onValueChanged);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& h : m_toggles)
        if (Toggle* t = h.get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff() {
    bool allow = m_allowSwitchOff;
    // Without this, set() would refuse to turn off the last toggle still on.
    m_allowSwitchOff = true;
    for (Toggle* t : toggles()) t->setIsOn(false);
    m_allowSwitchOff = allow;
}

void ToggleGroup::add(Toggle* t) {
    for (auto& h : m_toggles)
        if (h.get() == t) return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    // Also sweeps out handles that have become empty.
    std::erase_if(m_toggles, [t](const Handle<Toggle>& h) { return !h || h.get() == t; });
}

void ToggleGroup::turnedOn(Toggle* on) {
    for (Toggle* t : toggles())
        if (t != on && t->isOn()) {
            // State and graphic change before the event, so a listener told false already finds
            // isOn() false.
            t->m_isOn = false;
            t->showGraphic();
            t->m_onValueChanged.invoke(false);
        }
}

void ToggleGroup::configure(const TemplateNode& node) {
    m_allowSwitchOff = node.flag("allowSwitchOff", m_allowSwitchOff);
}

} // namespace engine
