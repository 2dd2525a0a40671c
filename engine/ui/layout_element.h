#pragma once
// What a widget tells the layout about its size on each axis. Layout groups
// and size fitters ask every source on an object; the highest priority that
// gives a value (not negative) wins, ties take the largest value.
// LayoutElement lets a template set the values by hand (priority 1); Text,
// Image and layout groups give their own (priority 0).
#include "engine/layout_epoch.h"
#include "engine/component.h"

namespace engine {

class LayoutSource {
public:
    // Called children first, horizontal before vertical, before the values are read.
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }

protected:
    ~LayoutSource() = default;
};

class LayoutElement : public Component, public LayoutSource {
public:
    // Leave the object out of its parent's layout group.
    bool ignoreLayout() const { return m_ignore; }
    void setIgnoreLayout(bool on) { m_ignore = on; LayoutEpoch::bump(); }
    void setMinWidth(float v) { m_minW = v; LayoutEpoch::bump(); }
    void setMinHeight(float v) { m_minH = v; LayoutEpoch::bump(); }
    void setPreferredWidth(float v) { m_prefW = v; LayoutEpoch::bump(); }
    void setPreferredHeight(float v) { m_prefH = v; LayoutEpoch::bump(); }
    void setFlexibleWidth(float v) { m_flexW = v; LayoutEpoch::bump(); }
    void setFlexibleHeight(float v) { m_flexH = v; LayoutEpoch::bump(); }

    float minWidth() const override { return m_minW; }
    float preferredWidth() const override { return m_prefW; }
    float flexibleWidth() const override { return m_flexW; }
    float minHeight() const override { return m_minH; }
    float preferredHeight() const override { return m_prefH; }
    float flexibleHeight() const override { return m_flexH; }
    int layoutPriority() const override { return m_priority; }

    void configure(const TemplateNode& node) override;

private:
    bool m_ignore = false;
    float m_minW = -1, m_minH = -1, m_prefW = -1, m_prefH = -1, m_flexW = -1, m_flexH = -1;
    int m_priority = 1;
};

} // namespace engine
