#pragma once
// Toggle: an on/off switch; a tap flips it, its graphic (the check mark) is
// drawn only while on, and onValueChanged tells the new state. In a
// ToggleGroup at most one toggle is on; turning one on turns the others off.
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    ~Toggle() override;

    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return m_onValueChanged; }

    // The check mark: enabled while on.
    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(Graphic* g);
    ToggleGroup* group() const { return m_group.get(); }
    void setGroup(ToggleGroup* group);

    void onPointerClick(PointerEventData& data) override;
    void onCreate() override;
    void configure(const TemplateNode& node) override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool m_isOn = true;
    Handle<Graphic> m_graphic;
    Handle<ToggleGroup> m_group;
    UiEvent<bool> m_onValueChanged;
};

class ToggleGroup : public Component {
public:
    // Whether the on toggle may be tapped off, leaving none on.
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void setAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
    std::vector<Toggle*> toggles() const;
    std::vector<Toggle*> activeToggles() const; // those that are on
    void setAllTogglesOff();

    void configure(const TemplateNode& node) override;

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void turnedOn(Toggle* t);

    bool m_allowSwitchOff = false;
    std::vector<Handle<Toggle>> m_toggles;
};

} // namespace engine
