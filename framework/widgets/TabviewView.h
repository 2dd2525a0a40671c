#pragma once
// A recycling list on a scroll area: lays cells out one after another along
// one axis, asks its data source for the cell of an index only when that
// cell comes into view, parks the cells that leave the view far outside it
// and hands them out again (dequeueCell), and reports presses and taps.
//
// A component on the scroll area's object. Its creation hook takes over the
// scroll area's value-changed event; reloadData rebuilds the list. Placed and
// parked cells are children of the scroll area's content; reloadData destroys
// them all. The content is anchored at the view's top edge (vertical lists:
// pivot (0, 1)) or left edge (horizontal lists: pivot (0, 0.5), zero height).
#include <deque>
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/input/pointer_event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "framework/widgets/TabviewDelegate.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace zorv::UI {

class TabviewView : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::DragHandler {
public:
    enum Arrangement { Horizontal = 0, Vertical = 1, Vertical_Circle = 2, Horizontal_Circle = 3 };

    using tabeCellSize = TabviewDelegate<engine::Vec2(int idx)>;
    using cellNumberCountForTabview = TabviewDelegate<int()>;
    using objectCellAtIdx = TabviewDelegate<engine::GameObject*(TabviewView* tabview, int idx)>;
    using onTabCellTouched = TabviewDelegate<void(engine::GameObject* cell, int idx)>;
    using OnCellStartTouch =
        TabviewDelegate<void(engine::Vec2 worldpoint, engine::Vec2 localpoint, engine::GameObject* cell, int idx)>;
    using OnCellDrag = TabviewDelegate<void(engine::Vec2 worldpoint)>;
    using OnCellEndTouch =
        TabviewDelegate<void(engine::Vec2 worldpoint, engine::Vec2 localpoint, engine::GameObject* cell)>;

    engine::Handle<engine::ScrollRect> mScrollRect;
    engine::Handle<engine::RectTransform> mRectTransform;
    engine::Handle<engine::RectTransform> mTouchedRect;
    engine::Vec3 mScrcScale;
    Arrangement arrangement = Vertical;
    float mTabViewWidth = 0;
    float mTabViewHeight = 0;
    tabeCellSize fCellSize;
    cellNumberCountForTabview fCellNumber;
    objectCellAtIdx fcellAtIndex;
    onTabCellTouched fcellTouched;
    OnCellStartTouch fCellStartTouch;
    OnCellDrag fCellDrag;
    OnCellEndTouch fCellEndTouch;
    int mCellNum = 0;
    std::map<int, engine::Handle<engine::GameObject>> mCellList;
    std::deque<engine::Handle<engine::GameObject>> unUseItem;
    float mContentOffset = 0;
    bool mShowClickEft = true;
    int mPointDownIdx = -1;

    // Rebuilds the list from the data source; the scroll position stays.
    void reloadData();
    // The oldest parked cell, taken off the queue; null when none is parked.
    engine::GameObject* dequeueCell();
    engine::GameObject* getCellAtIdx(int idx) const;
    // Sets the content's position along the axis and updates the cells.
    void setOffSet(float oft);
    void disAbleScroll();
    void activeScroll();
    bool isScrollEnable() const;
    bool horizontal() const { return arrangement == Horizontal || arrangement == Horizontal_Circle; }

    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onCreate() override;
    void onStart() override;
    void configure(const engine::TemplateNode& node) override;

    // Where a parked cell waits.
    static constexpr engine::Vec3 kParked{100000, 100000, 0};

protected:
    // Places and parks cells for the content's current position.
    void updateCells();

private:
    void OnValueChanged();
    // Every cell's start along the axis, P(i), and size, from the data source.
    struct Layout {
        std::vector<float> start;
        std::vector<engine::Vec2> size;
        float length(int idx, bool horizontalAxis) const {
            const engine::Vec2 s = size[static_cast<std::size_t>(idx)];
            return horizontalAxis ? s.x : s.y;
        }
    };
    Layout layout() const;
    engine::RectTransform* content() const;
    std::vector<int> placedIndices() const; // in index order
    void park(int idx);
    void place(int idx, const Layout& l);
    void forward(float offset, const Layout& l);
    void backward(float offset, const Layout& l);
    // The placed cell under a screen point, with the point in its rectangle; -1 when none.
    int cellAt(engine::Vec2 screenPoint, const engine::Camera* camera, engine::Vec2& local) const;
};

} // namespace zorv::UI
