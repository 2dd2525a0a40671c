/*
 * Works out sizes and positions for objects that carry layout groups or size fitters. Both kinds
 * of component enter one shared list when created and install a frame hook. A pass picks the
 * topmost objects from that list, gathers group totals from the children up, then sets sizes and
 * places from the parents down. Groups divide their space using totals stored by the calculate
 * step, so that step must run before setLayout on the same axis. LayoutEpoch tells the frame hook
 * whether a pass is needed at all.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/engine.h"
#include "engine/gameobject.h"
#include "engine/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

float axisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// One pass over the sources of an object: for each value the highest
// priority that gives one wins, ties take the largest.
LayoutValues gather(const RectTransform& rt, int axis) {
    // With no source giving a value the result stays 0, since these starting zeros are never
    // replaced.
    float best[3] = {0, 0, 0};
    int priority[3] = {INT_MIN, INT_MIN, INT_MIN};
    const GameObject& o = rt.gameObject();
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (c == &rt) continue; // the usual case, and never a source
        auto* s = dynamic_cast<LayoutSource*>(c);
        if (!s || !c->alive() || !c->enabled()) continue;
        float v[3] = {axis == 0 ? s->minWidth() : s->minHeight(), axis == 0 ? s->preferredWidth() : s->preferredHeight(),
                      axis == 0 ? s->flexibleWidth() : s->flexibleHeight()};
        int p = s->layoutPriority();
        for (int k = 0; k < 3; ++k) {
            // Minimum, preferred and flexible are settled separately. A source of priority 1 with
            // minimum 50 beats one of priority 0 with 80, but if it answers -1 the 80 stands.
            if (v[k] < 0) continue;
            if (p > priority[k] || (p == priority[k] && v[k] > best[k])) {
                best[k] = v[k];
                priority[k] = p;
            }
        }
    }
    // The two values may come from different sources: minimum 120 from one and preferred 80 from
    // another give a preferred size of 120.
    return {best[0], std::max(best[0], best[1]), best[2]};
}

int hookId = 0;

// Live layout groups and fitters, in creation order.
std::vector<Component*>& controllers() {
    // The list holds plain pointers and owns nothing; each component takes itself out in its
    // destructor.
    static std::vector<Component*> list;
    return list;
}

// Wider than hasGroup: a fitter alone has a size to set on the way down, though it has no totals
// to work out on the way up.
bool drives(const GameObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        if (c->alive() && c->enabled() && (dynamic_cast<LayoutGroup*>(c) || dynamic_cast<ContentSizeFitter*>(c)))
            return true;
    }
    return false;
}

bool hasGroup(const GameObject& o) {
    for (LayoutGroup* g : o.getComponents<LayoutGroup>())
        if (g->enabled()) return true;
    return false;
}

// Group totals, children first: only children that are groups themselves
// have totals to work out; other sources answer on demand.
void calculate(GameObject& o, int axis) {
    // A group's totals are built from its children's values, so nested groups must finish first.
    // The descent stops at a child without an enabled group; groups further down become roots of
    // their own in rebuild.
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject* c = o.child(i);
        if (c->activeSelf() && hasGroup(*c)) calculate(*c, axis);
    }
    for (LayoutGroup* g : o.getComponents<LayoutGroup>()) {
        if (!g->enabled()) continue;
        if (axis == 0) g->calculateLayoutInputHorizontal();
        else g->calculateLayoutInputVertical();
    }
}

// Sizes and places, parents first, down through the children that take part.
void apply(GameObject& o, int axis) {
    // The fitter goes first because it changes this object's own size, which the group then shares
    // out among the children.
    for (ContentSizeFitter* f : o.getComponents<ContentSizeFitter>())
        if (f->enabled()) f->setLayout(axis);
    for (LayoutGroup* g : o.getComponents<LayoutGroup>())
        if (g->enabled()) g->setLayout(axis);
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject* c = o.child(i);
        // Goes down only after the group above has sized this child, because the child's own group
        // reads that size.
        if (c->activeSelf() && drives(*c)) apply(*c, axis);
    }
}

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Lays out every tree of controllers whose top lies under `within` (all when null).
void rebuild(const GameObject* within) {
    std::vector<GameObject*> roots;
    for (Component* c : controllers()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        GameObject& o = c->gameObject();
        if (within && &o != within && !o.isChildOf(within)) continue;
        // The object given as `within` is kept even if its parent has a group, because that parent
        // is outside this pass and would not reach it.
        if (&o != within && o.parent() && hasGroup(*o.parent())) continue; // its parent's group reaches it
        // An object with both a group and a fitter is in the list twice but must be laid out once.
        if (std::find(roots.begin(), roots.end(), &o) == roots.end()) roots.push_back(&o);
    }
    // Shallow roots go first, so that an inner tree reads sizes already set by the tree around it.
    // Equal depths keep creation order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](GameObject* a, GameObject* b) { return depthOf(*a) < depthOf(*b); });
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles) {
        // The handle is looked up again for each axis, so a root that is gone or inactive after
        // the first is dropped. The vertical step relies on widths from the horizontal one: a
        // flexible grid counts its rows from them.
        for (int axis = 0; axis < 2; ++axis) {
            GameObject* o = h.get();
            if (!o || !o->activeInHierarchy()) break;
            calculate(*o, axis);
            apply(*o, axis);
        }
    }
}

} // namespace

LayoutValues LayoutUtility::values(const RectTransform& rt, int axis) { return gather(rt, axis); }
float LayoutUtility::minSize(const RectTransform& rt, int axis) { return gather(rt, axis).min; }
float LayoutUtility::preferredSize(const RectTransform& rt, int axis) { return gather(rt, axis).preferred; }
float LayoutUtility::flexibleSize(const RectTransform& rt, int axis) { return gather(rt, axis).flexible; }

bool LayoutUtility::ignoresLayout(const RectTransform& rt) {
    for (LayoutElement* e : rt.gameObject().getComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout()) return true;
    return false;
}

// ---- LayoutGroup ----

LayoutGroup::~LayoutGroup() {
    // Without this the shared list would keep a dangling pointer for the next pass to follow.
    if (m_counted) std::erase(controllers(), this);
}

void LayoutGroup::onCreate() {
    RectTransform::of(gameObject());
    LayoutRebuilder::ensureFrameHook();
    // The flag keeps a single entry per component even if onCreate runs again.
    if (!m_counted) controllers().push_back(this);
    m_counted = true;
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject& o = gameObject();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject* c = o.child(i);
        // Only the child's own switch is tested, so children without a RectTransform or with an
        // ignoring LayoutElement are left for the checks below.
        if (!c->activeSelf()) continue;
        RectTransform* rt = c->getComponent<RectTransform>();
        if (rt && !LayoutUtility::ignoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

RectTransform& LayoutGroup::self() const { return *RectTransform::of(gameObject()); }

// Reads the enum as a three by three table, row by row, and returns 0, 0.5 or 1. Value 5 gives 5 %
// 3 = 2, so 1 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::alignmentOnAxis(int axis) const {
    int a = static_cast<int>(m_alignment);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    float available = axisOf(self().size(), axis);
    // For width 300, padding 10 left and 20 right, and content 200, the surplus is 70; centred
    // content starts at 10 + 35 = 45. A negative surplus moves the start back, so content that is
    // too large overflows according to its alignment.
    float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::placeChild(RectTransform& child, int axis, float pos, float size) {
    child.setAnchorMin({0, 1});
    child.setAnchorMax({0, 1});
    Vec2 sd = child.sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    child.setSizeDelta(sd);
    // The size must be stored before this call, which reads it back to find the pivot's place.
    placeChild(child, axis, pos);
}

void LayoutGroup::placeChild(RectTransform& child, int axis, float pos) {
    child.setAnchorMin({0, 1});
    child.setAnchorMax({0, 1});
    Vec2 ap = child.anchoredPosition();
    Vec2 sd = child.sizeDelta();
    Vec2 pv = child.pivot();
    // pos is the distance to the near edge, while the anchored position is that of the pivot, and
    // y grows upwards. At pos 20, a width of 100 with pivot 0.5 gives x = 70, and a height of 40
    // gives y = -40.
    if (axis == 0) ap.x = pos + sd.x * pv.x;
    else ap.y = -pos - sd.y * (1 - pv.y);
    child.setAnchoredPosition(ap);
}

void LayoutGroup::setTotals(int axis, float min, float preferred, float flexible) {
    m_totalMin[axis] = min;
    // Keeps preferred at or above minimum, so the range that setLayout interpolates over is never
    // negative.
    m_totalPreferred[axis] = std::max(min, preferred);
    m_totalFlexible[axis] = flexible;
}

void LayoutGroup::configure(const TemplateNode& node) {
    if (node.has("padding")) {
        auto p = node.list("padding");
        std::vector<float> v;
        // std::stof throws on text that is no number or out of range. Clearing the list then leads
        // to the same failure message as a wrong count.
        try {
            for (auto& s : p) v.push_back(std::stof(s));
        } catch (const std::exception&) {
            v.clear();
        }
        if (v.size() == 1) m_padding = {v[0], v[0], v[0], v[0]};
        else if (v.size() == 4) m_padding = {v[0], v[1], v[2], v[3]};
        else node.fail("padding is one number or four: left,right,top,bottom");
    }
    readEnum(node, "childAlignment", kTextAnchorNames, m_alignment);
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    // A child whose size the group does not control counts with its present size as both minimum
    // and preferred, so it can neither shrink nor grow.
    if (m_control[axis]) {
        LayoutValues v = LayoutUtility::values(child, axis);
        min = v.min;
        preferred = v.preferred;
        flexible = v.flexible;
    } else {
        min = preferred = axisOf(child.sizeDelta(), axis);
        flexible = 0;
    }
    // Forced expansion gives each child at least one share of the extra space; a child that asks
    // for 3 keeps 3.
    if (m_expand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calculate(int axis) {
    // True when the axis is the one children follow each other on: horizontal for a row, vertical
    // for a column.
    bool along = (axis == 1) == m_vertical;
    float pad = axis == 0 ? m_padding.horizontal() : m_padding.vertical();
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    auto children = layoutChildren();
    for (RectTransform* c : children) {
        float mn, pf, fx;
        childSizes(*c, axis, mn, pf, fx);
        // Along the group sizes add up, across it the largest counts. Children preferring 50 and
        // 80 with spacing 10 and padding 20 total 160 along the axis, or 100 across it.
        if (along) {
            totalMin += mn + m_spacing;
            totalPref += pf + m_spacing;
            totalFlex += fx;
        } else {
            totalMin = std::max(totalMin, mn + pad);
            totalPref = std::max(totalPref, pf + pad);
            totalFlex = std::max(totalFlex, fx);
        }
    }
    // The loop added a gap after every child, so the last one is taken back; an empty group has
    // none to remove.
    if (along && !children.empty()) {
        totalMin -= m_spacing;
        totalPref -= m_spacing;
    }
    setTotals(axis, totalMin, totalPref, totalFlex);
}

void HorizontalOrVerticalLayoutGroup::setLayout(int axis) {
    bool along = (axis == 1) == m_vertical;
    float size = axisOf(self().size(), axis);
    float pad = axis == 0 ? m_padding.horizontal() : m_padding.vertical();
    auto children = layoutChildren();
    if (!along) {
        float inner = size - pad;
        for (RectTransform* c : children) {
            float mn, pf, fx;
            childSizes(*c, axis, mn, pf, fx);
            if (m_control[axis]) {
                // The child fills the inner space but not below its minimum, nor above its
                // preferred size unless it is flexible. With inner 180, minimum 50 and preferred
                // 120 it gets 120, or 180 if flexible. The inner max keeps the clamp's bounds in
                // order.
                float s = std::clamp(inner, mn, std::max(mn, fx > 0 ? size : pf));
                placeChild(*c, axis, startOffset(axis, s), s);
            } else {
                placeChild(*c, axis, startOffset(axis, axisOf(c->sizeDelta(), axis)));
            }
        }
        return;
    }
    float pos = axis == 0 ? m_padding.left : m_padding.top;
    float flexMultiplier = 0;
    float surplus = size - m_totalPreferred[axis];
    if (surplus > 0) {
        // With nothing flexible the whole run is aligned as one block; padding is taken off
        // because startOffset adds it again. Otherwise each flexible unit gets an equal part: size
        // 400, preferred 300 and 2 units make 50 each.
        if (m_totalFlexible[axis] == 0) pos = startOffset(axis, m_totalPreferred[axis] - pad);
        else flexMultiplier = surplus / m_totalFlexible[axis];
    }
    float t = 0;
    // Below the preferred total all children shrink by the same fraction: minimum 100, preferred
    // 200 and size 150 give 0.5. Equal totals would divide by zero, and t may stay 0 because
    // minimum and preferred are then the same.
    if (m_totalMin[axis] != m_totalPreferred[axis])
        t = std::clamp((size - m_totalMin[axis]) / (m_totalPreferred[axis] - m_totalMin[axis]), 0.0f, 1.0f);
    for (RectTransform* c : children) {
        float mn, pf, fx;
        childSizes(*c, axis, mn, pf, fx);
        float s = lerp(mn, pf, t) + fx * flexMultiplier;
        if (m_control[axis]) {
            placeChild(*c, axis, pos, s);
        } else {
            // The child keeps its size and is aligned inside its cell: 100 wide in a cell of 150,
            // centred, it moves in by 25.
            float inCell = (s - axisOf(c->sizeDelta(), axis)) * alignmentOnAxis(axis);
            placeChild(*c, axis, pos + inCell);
        }
        // Steps by the cell, not the child's own size, so an uncontrolled child still takes up its
        // full share.
        pos += s + m_spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::configure(const TemplateNode& node) {
    LayoutGroup::configure(node);
    m_spacing = node.number("spacing", m_spacing);
    m_control[0] = node.flag("childControlWidth", m_control[0]);
    m_control[1] = node.flag("childControlHeight", m_control[1]);
    m_expand[0] = node.flag("childForceExpandWidth", m_expand[0]);
    m_expand[1] = node.flag("childForceExpandHeight", m_expand[1]);
}

// ---- grid ----

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    auto n = static_cast<int>(layoutChildren().size());
    int minCols = 1, prefCols = 1;
    if (m_constraint == GridConstraint::FixedColumnCount) {
        minCols = prefCols = m_count;
    } else if (m_constraint == GridConstraint::FixedRowCount) {
        // Rounds up, so 7 children in 3 rows need 3 columns. setConstraintCount keeps the divisor
        // at 1 or more.
        minCols = prefCols = (n + m_count - 1) / m_count;
    } else {
        // Prefers a block close to square: 10 children ask for 4 columns, while the minimum
        // remains one.
        prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    auto width = [&](int cols) {
        // Gaps lie only between columns: 3 cells of 100 with spacing 10 take 320. The max covers
        // zero columns, where the formula would give minus one gap.
        return m_padding.horizontal() + std::max(0.0f, (m_cell.x + m_spacing.x) * static_cast<float>(cols) - m_spacing.x);
    };
    // A flexible value of -1 means none is given, so gather passes over it.
    setTotals(0, width(minCols), width(prefCols), -1);
}

int GridLayoutGroup::columnsThatFit() const {
    float step = m_cell.x + m_spacing.x;
    // A step of zero or less sets no limit and could not be divided by; INT_MAX stands for that.
    if (step <= 0) return INT_MAX;
    float width = self().size().x;
    // One gap is added because the last column has none after it: width 320, cell 100 and spacing
    // 10 give 330 / 110 = 3. The small extra keeps rounding from losing a column that fits
    // exactly.
    return std::max(1, static_cast<int>(std::floor((width - m_padding.horizontal() + m_spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    auto n = static_cast<int>(layoutChildren().size());
    int rows;
    if (m_constraint == GridConstraint::FixedColumnCount) rows = (n + m_count - 1) / m_count;
    else if (m_constraint == GridConstraint::FixedRowCount) rows = m_count;
    else {
        int cols = columnsThatFit();
        // The INT_MAX case is split off because adding n to it would overflow. With 3 columns, 10
        // children take 4 rows.
        rows = cols == INT_MAX ? 1 : (n + cols - 1) / cols;
    }
    float h = m_padding.vertical() + std::max(0.0f, (m_cell.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y);
    setTotals(1, h, h, -1);
}

void GridLayoutGroup::setLayout(int axis) {
    auto children = layoutChildren();
    if (axis == 0) { // sizes first; places follow on the vertical pass, when both sizes are known
        for (RectTransform* c : children) {
            c->setAnchorMin({0, 1});
            c->setAnchorMax({0, 1});
            c->setSizeDelta(m_cell);
        }
        return;
    }
    auto n = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1.
    if (n == 0) return;
    Vec2 size = self().size();
    int countX = 1, countY = 1;
    if (m_constraint == GridConstraint::FixedColumnCount) {
        countX = m_count;
        countY = (n + countX - 1) / countX;
    } else if (m_constraint == GridConstraint::FixedRowCount) {
        countY = m_count;
        countX = (n + countY - 1) / countY;
    } else {
        countX = columnsThatFit();
        float stepY = m_cell.y + m_spacing.y;
        countY = stepY <= 0 ? INT_MAX
                            : std::max(1, static_cast<int>(std::floor(
                                              (size.y - m_padding.vertical() + m_spacing.y + 0.001f) / stepY)));
    }
    // perMain is how many cells fit before wrapping, while actualX and actualY are held to what
    // the children need. With room for 5 columns and 2 children, perMain stays 5 but actualX is 2,
    // so alignment centres two cells, not five.
    int perMain, actualX, actualY;
    if (m_axis == GridAxis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
    }
    Vec2 required{static_cast<float>(actualX) * m_cell.x + static_cast<float>(actualX - 1) * m_spacing.x,
                  static_cast<float>(actualY) * m_cell.y + static_cast<float>(actualY - 1) * m_spacing.y};
    Vec2 start{startOffset(0, required.x), startOffset(1, required.y)};
    // Depends on the order of GridCorner: odd values are on the right, values from 2 up are at the
    // bottom. LowerLeft is 2, giving cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(m_corner) % 2, cornerY = static_cast<int>(m_corner) / 2;
    for (int i = 0; i < n; ++i) {
        int x, y;
        // With perMain 3, child 5 lands at column 2, row 1 when filling rows, and at column 1, row
        // 2 when filling columns.
        if (m_axis == GridAxis::Horizontal) {
            x = i % perMain;
            y = i / perMain;
        } else {
            x = i / perMain;
            y = i % perMain;
        }
        // Mirrors the index to fill from the far side: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& c = *children[static_cast<std::size_t>(i)];
        placeChild(c, 0, start.x + (m_cell.x + m_spacing.x) * static_cast<float>(x), m_cell.x);
        placeChild(c, 1, start.y + (m_cell.y + m_spacing.y) * static_cast<float>(y), m_cell.y);
    }
}

void GridLayoutGroup::configure(const TemplateNode& node) {
    LayoutGroup::configure(node);
    m_cell = node.vec2("cellSize", m_cell);
    m_spacing = node.vec2("spacing", m_spacing);
    // These name lists follow the order of the enumerators in the header; change both together.
    readEnum(node, "startCorner", {"upperLeft", "upperRight", "lowerLeft", "lowerRight"}, m_corner);
    readEnum(node, "startAxis", {"horizontal", "vertical"}, m_axis);
    readEnum(node, "constraint", {"flexible", "fixedColumnCount", "fixedRowCount"}, m_constraint);
    // Goes through the setter so that a count below 1 becomes 1, since the grid divides by it.
    setConstraintCount(node.integer("constraintCount", m_count));
}

// ---- fitter ----

void ContentSizeFitter::setLayout(int axis) {
    FitMode m = m_fit[axis];
    if (m == FitMode::Unconstrained) return;
    RectTransform& rt = *RectTransform::of(gameObject());
    // The sources are those on the fitter's own object, including a group there whose totals
    // calculate has just stored. A group preferring 160 makes the object 160 under PreferredSize.
    LayoutValues v = LayoutUtility::values(rt, axis);
    float size = m == FitMode::MinSize ? v.min : v.preferred;
    rt.setSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

ContentSizeFitter::~ContentSizeFitter() {
    if (m_counted) std::erase(controllers(), this);
}

void ContentSizeFitter::onCreate() {
    RectTransform::of(gameObject());
    LayoutRebuilder::ensureFrameHook();
    // Being listed in its own right lets a fitter be laid out on an object that has no group, such
    // as a lone text.
    if (!m_counted) controllers().push_back(this);
    m_counted = true;
}

void ContentSizeFitter::configure(const TemplateNode& node) {
    readEnum(node, "horizontalFit", {"unconstrained", "minSize", "preferredSize"}, m_fit[0]);
    readEnum(node, "verticalFit", {"unconstrained", "minSize", "preferredSize"}, m_fit[1]);
}

// A size left negative counts as not given, so another source on the object can still supply it.
void LayoutElement::configure(const TemplateNode& node) {
    m_ignore = node.flag("ignoreLayout", m_ignore);
    m_minW = node.number("minWidth", m_minW);
    m_minH = node.number("minHeight", m_minH);
    m_prefW = node.number("preferredWidth", m_prefW);
    m_prefH = node.number("preferredHeight", m_prefH);
    m_flexW = node.number("flexibleWidth", m_flexW);
    m_flexH = node.number("flexibleHeight", m_flexH);
    m_priority = node.integer("layoutPriority", m_priority);
}

// ---- the pass ----

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& rt) { rebuild(&rt.gameObject()); }

// If the epoch is 7 and a pass raises it to 9, nothing is recorded as settled and the next call
// lays out again. If it is still 9 after that, 9 is recorded and later calls return at once until
// something bumps it.
void LayoutRebuilder::rebuildAll() {
    // Nothing that a layout reads has changed since a pass that itself changed
    // nothing: the layout stands as it is.
    static std::uint64_t settled = ~std::uint64_t{0};
    if (LayoutEpoch::value == settled) return;
    const std::uint64_t before = LayoutEpoch::value;
    if (!controllers().empty()) rebuild(nullptr);
    // A pass that moved something runs once more, until the layout is still
    // (nested fitters and groups may need two).
    settled = LayoutEpoch::value == before ? before : ~std::uint64_t{0};
}

void LayoutRebuilder::ensureFrameHook() {
    // Every new group or fitter calls this, so a live hook is left alone. An id the engine no
    // longer knows, as after a reset, leads to a new hook.
    if (hookId != 0 && Engine::hasHook(hookId)) return;
    hookId = Engine::addHook(FramePhase::Animate, [] { rebuildAll(); });
}

} // namespace engine
