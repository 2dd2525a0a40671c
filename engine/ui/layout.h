#pragma once
// Automatic layout: groups that place their children in a row, a column or a
// grid, and a fitter that sizes its object to its content. The engine runs the
// layout of every root canvas once a frame (after updates, before drawing)
// and on Canvas::forceUpdateCanvases / LayoutRebuilder::forceRebuildLayoutImmediate:
// sizes are gathered children first, then set parents first, the horizontal
// axis before the vertical one (a text's height depends on its width).
#include "engine/layout_epoch.h"
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

struct LayoutValues {
    float min = 0;
    float preferred = 0; // never below the minimum
    float flexible = 0;
};

// Reading the layout values of an object from all its sources.
class LayoutUtility {
public:
    static LayoutValues values(const RectTransform& rt, int axis);
    static float minSize(const RectTransform& rt, int axis);
    static float preferredSize(const RectTransform& rt, int axis); // never below the minimum
    static float flexibleSize(const RectTransform& rt, int axis);
    static bool ignoresLayout(const RectTransform& rt);
};

// The base of layout groups: padding, alignment and the children it places.
class LayoutGroup : public Component, public LayoutSource {
public:
    ~LayoutGroup() override;
    const Padding& padding() const { return m_padding; }
    void setPadding(Padding p) { m_padding = p; LayoutEpoch::bump(); }
    TextAnchor childAlignment() const { return m_alignment; }
    void setChildAlignment(TextAnchor a) { m_alignment = a; LayoutEpoch::bump(); }

    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }

    // Places the children on one axis (0 horizontal, 1 vertical).
    virtual void setLayout(int axis) = 0;

    void onCreate() override;
    void configure(const TemplateNode& node) override;

protected:
    // Active children that take part, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;
    RectTransform& self() const;
    // Where content of the given size starts on an axis, by the alignment.
    float startOffset(int axis, float requiredWithoutPadding) const;
    float alignmentOnAxis(int axis) const;
    // Puts a child's top-left anchored edge at pos on an axis, with a size.
    static void placeChild(RectTransform& child, int axis, float pos, float size);
    static void placeChild(RectTransform& child, int axis, float pos);
    void setTotals(int axis, float min, float preferred, float flexible);

    Padding m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_totalMin[2] = {0, 0};
    float m_totalPreferred[2] = {0, 0};
    float m_totalFlexible[2] = {0, 0};

private:
    bool m_counted = false;
};

// A row (HorizontalLayoutGroup) or column (VerticalLayoutGroup) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void setSpacing(float s) { m_spacing = s; LayoutEpoch::bump(); }
    // Whether the group sets its children's sizes from their layout values.
    bool childControlWidth() const { return m_control[0]; }
    void setChildControlWidth(bool on) { m_control[0] = on; LayoutEpoch::bump(); }
    bool childControlHeight() const { return m_control[1]; }
    void setChildControlHeight(bool on) { m_control[1] = on; LayoutEpoch::bump(); }
    // Whether children share the extra space.
    bool childForceExpandWidth() const { return m_expand[0]; }
    void setChildForceExpandWidth(bool on) { m_expand[0] = on; LayoutEpoch::bump(); }
    bool childForceExpandHeight() const { return m_expand[1]; }
    void setChildForceExpandHeight(bool on) { m_expand[1] = on; LayoutEpoch::bump(); }

    void calculateLayoutInputHorizontal() override { calculate(0); }
    void calculateLayoutInputVertical() override { calculate(1); }
    void setLayout(int axis) override;
    void configure(const TemplateNode& node) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    void childSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    void calculate(int axis);

    bool m_vertical;
    float m_spacing = 0;
    bool m_control[2] = {true, true};
    bool m_expand[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of one size, filled row by row (or column by column).
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize() const { return m_cell; }
    void setCellSize(Vec2 s) { m_cell = s; LayoutEpoch::bump(); }
    Vec2 spacing() const { return m_spacing; }
    void setSpacing(Vec2 s) { m_spacing = s; LayoutEpoch::bump(); }
    GridCorner startCorner() const { return m_corner; }
    void setStartCorner(GridCorner c) { m_corner = c; LayoutEpoch::bump(); }
    GridAxis startAxis() const { return m_axis; }
    void setStartAxis(GridAxis a) { m_axis = a; LayoutEpoch::bump(); }
    GridConstraint constraint() const { return m_constraint; }
    void setConstraint(GridConstraint c) { m_constraint = c; LayoutEpoch::bump(); }
    int constraintCount() const { return m_count; }
    void setConstraintCount(int n) { m_count = n < 1 ? 1 : n; LayoutEpoch::bump(); }

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayout(int axis) override;
    void configure(const TemplateNode& node) override;

private:
    int columnsThatFit() const;

    Vec2 m_cell{100, 100};
    Vec2 m_spacing;
    GridCorner m_corner = GridCorner::UpperLeft;
    GridAxis m_axis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_count = 2;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own object to the minimum or preferred size of its content.
class ContentSizeFitter : public Component {
public:
    ~ContentSizeFitter() override;
    FitMode horizontalFit() const { return m_fit[0]; }
    void setHorizontalFit(FitMode m) { m_fit[0] = m; LayoutEpoch::bump(); }
    FitMode verticalFit() const { return m_fit[1]; }
    void setVerticalFit(FitMode m) { m_fit[1] = m; LayoutEpoch::bump(); }

    void setLayout(int axis);
    void onCreate() override;
    void configure(const TemplateNode& node) override;

private:
    FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
    bool m_counted = false;
};

class LayoutRebuilder {
public:
    // Runs the layout of the tree under rt now.
    static void forceRebuildLayoutImmediate(RectTransform& rt);
    // Runs the layout of every root canvas (the frame hook does this).
    static void rebuildAll();
    // Installs the frame hook that runs rebuildAll; again after every Engine::reset.
    static void ensureFrameHook();
};

} // namespace engine
