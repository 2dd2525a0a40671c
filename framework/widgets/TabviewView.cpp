/*
 * Recycles cells as the content moves. A scroll event, setOffSet or reloadData leads to
 * updateCells, which compares the content's offset with the previous one and runs forward or
 * backward. Both first park cells that left the view, then place missing ones through
 * fcellAtIndex, so its handlers can reuse the cells just parked by calling dequeueCell. mCellList
 * holds the placed cells by index and unUseItem queues the parked ones; a cell moves between them
 * through park and place. Presses are matched against placed cells, and a scroll before the
 * release cancels the tap.
 */
#include "framework/widgets/TabviewView.h"

#include <cmath>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_template.h"

namespace zorv::UI {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

void TabviewView::onCreate() {
    mRectTransform = RectTransform::of(gameObject());
    mScrollRect = gameObject().getComponent<engine::ScrollRect>();
    if (engine::ScrollRect* scroll = mScrollRect.get()) {
        // Listeners registered earlier are dropped here, so other code that wants this event must
        // subscribe after onCreate.
        scroll->onValueChanged().removeAllListeners();
        engine::Handle<TabviewView> self(this);
        scroll->onValueChanged().addListener([self](Vec2) {
            if (TabviewView* t = self.get()) t->OnValueChanged();
        });
    } else {
        engine::Log::error(gameObject().pathFromRoot() + ": a recycling list needs a scroll area on its object");
    }
    const Vec2 size = mRectTransform->size();
    mTabViewWidth = size.x;
    mTabViewHeight = size.y;
    // The pivot puts the content's local origin on the edge where cell 0 starts, which place
    // relies on. It is chosen once, from the arrangement set by now.
    if (RectTransform* c = content()) c->setPivot(horizontal() ? Vec2{0, 0.5f} : Vec2{0, 1});
    mContentOffset = 0;
}

// Records the count without placing anything; cells appear with the next reloadData, setOffSet or
// scroll event.
void TabviewView::onStart() { mCellNum = fCellNumber ? fCellNumber() : 0; }

RectTransform* TabviewView::content() const {
    engine::ScrollRect* scroll = mScrollRect.get();
    return scroll ? scroll->content() : nullptr;
}

TabviewView::Layout TabviewView::layout() const {
    Layout l;
    l.start.reserve(static_cast<std::size_t>(mCellNum));
    l.size.reserve(static_cast<std::size_t>(mCellNum));
    float at = 0;
    // Sizes are asked for every index on each update, so fCellSize handlers should stay cheap.
    // Vertical heights 100, 50 and 80 give starts 0, 100 and 150.
    for (int i = 0; i < mCellNum; ++i) {
        const Vec2 s = fCellSize ? fCellSize(i) : Vec2{};
        l.start.push_back(at);
        l.size.push_back(s);
        at += horizontal() ? s.x : s.y;
    }
    return l;
}

void TabviewView::reloadData() {
    mContentOffset = 0;
    mCellNum = fCellNumber ? fCellNumber() : 0;
    RectTransform* c = content();
    if (!c) return;
    // The total is the last start plus the last length, so at least one cell is needed. An empty
    // list leaves the content's size as it was.
    if (mCellNum >= 1) {
        const Layout l = layout();
        const float total = l.start.back() + l.length(mCellNum - 1, horizontal());
        const Vec2 d = c->sizeDelta();
        c->setSizeDelta(horizontal() ? Vec2{total - mRectTransform->size().x, d.y} : Vec2{d.x, total});
    }
    for (auto& [idx, cell] : mCellList)
        if (GameObject* o = cell.get()) GameObject::destroy(o);
    GameObject& holder = c->gameObject();
    while (holder.childCount() > 0) GameObject::destroy(holder.child(0)); // detaches at once
    // Parked cells were children of the content and are destroyed by now, so their handles must go
    // too. The empty mCellList then sends updateCells forward from index 0.
    unUseItem.clear();
    mCellList.clear();
    updateCells();
}

GameObject* TabviewView::dequeueCell() {
    // Handles whose cell was destroyed while parked are discarded on the way to a live one.
    while (!unUseItem.empty()) {
        engine::Handle<GameObject> cell = unUseItem.front();
        unUseItem.pop_front();
        if (cell) return cell.get();
    }
    return nullptr;
}

GameObject* TabviewView::getCellAtIdx(int idx) const {
    auto it = mCellList.find(idx);
    return it == mCellList.end() ? nullptr : it->second.get();
}

void TabviewView::setOffSet(float oft) {
    RectTransform* c = content();
    if (!c) return;
    Vec2 p = c->anchoredPosition();
    (arrangement == Horizontal ? p.x : p.y) = oft;
    c->setAnchoredPosition(p);
    updateCells();
}

void TabviewView::disAbleScroll() {
    if (engine::ScrollRect* s = mScrollRect.get()) s->setEnabled(false);
}

void TabviewView::activeScroll() {
    if (engine::ScrollRect* s = mScrollRect.get()) s->setEnabled(true);
}

bool TabviewView::isScrollEnable() const {
    engine::ScrollRect* s = mScrollRect.get();
    return s && s->enabled();
}

void TabviewView::updateCells() {
    if (mCellNum <= 0) return;
    RectTransform* c = content();
    if (!c) return;
    std::erase_if(mCellList, [](const auto& entry) { return !entry.second; }); // destroyed by someone else
    const Vec2 anchored = c->anchoredPosition();
    const float offset = horizontal() ? anchored.x : anchored.y;
    // Toward higher indices: the content moved left (horizontal) or up (vertical), or nothing is placed.
    const bool toHigher =
        mCellList.empty() || (horizontal() ? offset <= mContentOffset : offset >= mContentOffset);
    // Stored after the comparison, which needs the previous offset. In a vertical list 200 to 260
    // goes forward, 260 to 200 backward; an unchanged offset counts as forward.
    mContentOffset = offset;
    const Layout l = layout();
    if (toHigher)
        forward(offset, l);
    else
        backward(offset, l);
}

void TabviewView::forward(float offset, const Layout& l) {
    const bool h = horizontal();
    int highest = 0;
    for (int idx : placedIndices()) {
        // Kept even when this cell is parked below, so placing resumes at the old end of the range
        // instead of at 0.
        highest = idx;
        const Vec3 p = getCellAtIdx(idx)->transform().localPosition();
        // Vertical example with cells 100 high, a view of 250 and offset 120: cell 0 has its
        // middle at -50, and 120 - 50 - 50 = 20 is above 0, so it is parked. Cell 3 starts at 300,
        // and 300 - 120 = 180 fits within 250, so it is placed; cell 4 gives 280 and waits.
        const float half = l.length(idx, h) / 2;
        if (h ? offset + p.x + half <= 0 : offset + p.y - half > 0) park(idx);
    }
    const Vec2 view = mRectTransform->size();
    for (int i = highest; i < mCellNum; ++i) {
        if (mCellList.contains(i)) continue;
        const float start = l.start[static_cast<std::size_t>(i)];
        if (h ? start + offset <= view.x : start - offset <= view.y) place(i, l);
    }
}

void TabviewView::backward(float offset, const Layout& l) {
    const bool h = horizontal();
    const Vec2 view = mRectTransform->size();
    int lowest = mCellNum - 1;
    const std::vector<int> placed = placedIndices();
    // Mirrors forward from the high end. With the same cells and view at offset 50, cell 3 gives
    // 50 - 350 + 50 + 250 = 0 and is parked, while cell 0 ends at 100, past the offset, and is
    // placed.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const int idx = *it;
        lowest = idx;
        const Vec3 p = getCellAtIdx(idx)->transform().localPosition();
        const float half = l.length(idx, h) / 2;
        if (h ? offset + p.x - half > view.x : offset + p.y + half + view.y <= 0) park(idx);
    }
    for (int i = lowest; i >= 0; --i) {
        if (mCellList.contains(i)) continue;
        const float end = l.start[static_cast<std::size_t>(i)] + l.length(i, h);
        if (h ? end + offset >= 0 : offset - end <= 0) place(i, l);
    }
}

// Returns a copy because park erases from mCellList during the callers' loops. Indices at or
// beyond mCellNum are left out, as the layout has no entry for them.
std::vector<int> TabviewView::placedIndices() const {
    std::vector<int> out;
    for (const auto& [idx, cell] : mCellList)
        if (idx < mCellNum) out.push_back(idx);
    return out;
}

void TabviewView::park(int idx) {
    auto it = mCellList.find(idx);
    if (it == mCellList.end()) return;
    if (GameObject* cell = it->second.get()) {
        // The cell is moved away but stays a child of the content, which is how reloadData finds
        // and destroys it.
        cell->transform().setLocalPosition(kParked);
        unUseItem.push_back(it->second);
    }
    mCellList.erase(it);
}

void TabviewView::place(int idx, const Layout& l) {
    RectTransform* c = content();
    // The handler runs before the cell is parented and positioned. If it returns null, the index
    // stays out of mCellList and a later update that reaches it asks again.
    GameObject* cell = fcellAtIndex ? fcellAtIndex(this, idx) : nullptr;
    if (!c || !cell) return;
    const Vec2 size = l.size[static_cast<std::size_t>(idx)];
    const float start = l.start[static_cast<std::size_t>(idx)];
    cell->setParent(&c->gameObject(), false);
    const float z = cell->transform().localPosition().z;
    // The position is the cell's middle, as the half-size tests elsewhere assume: a vertical cell
    // starting at 200 and 100 high gets y = -250.
    cell->transform().setLocalPosition(horizontal() ? Vec3{start + size.x / 2, -mTabViewHeight / 2, z}
                                                    : Vec3{size.x / 2, -(start + size.y / 2), z});
    mCellList[idx] = cell;
}

int TabviewView::cellAt(Vec2 screenPoint, const engine::Camera* camera, Vec2& local) const {
    for (const auto& [idx, cell] : mCellList) {
        GameObject* o = cell.get();
        RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
        Vec2 p;
        if (!rt || !rt->screenPointToLocal(screenPoint, camera, p)) continue;
        const Vec2 size = rt->size();
        if (std::abs(p.x) <= size.x / 2 && std::abs(p.y) <= size.y / 2) {
            local = p;
            return idx;
        }
    }
    return -1;
}

void TabviewView::onPointerDown(engine::PointerEventData& data) {
    mPointDownIdx = -1;
    Vec2 local;
    const int idx = cellAt(data.position, data.pointerPressRaycast.eventCamera, local);
    if (idx < 0) return;
    GameObject* cell = getCellAtIdx(idx);
    mPointDownIdx = idx;
    mTouchedRect = cell->getComponent<RectTransform>();
    mScrcScale = cell->transform().localScale();
    if (mShowClickEft) cell->transform().setLocalScale(mScrcScale * 0.9f);
    if (fCellStartTouch) fCellStartTouch(data.position, local, cell, idx);
}

void TabviewView::onDrag(engine::PointerEventData& data) {
    if (fCellDrag) fCellDrag(data.position);
}

void TabviewView::onPointerUp(engine::PointerEventData& data) {
    // A disabled scroll area is switched back on at release, so disAbleScroll called during a
    // touch lasts no longer than that touch.
    if (engine::ScrollRect* s = mScrollRect.get(); s && !s->enabled()) s->setEnabled(true);
    if (mShowClickEft && mTouchedRect) {
        mTouchedRect->transform().setLocalScale(mScrcScale);
        mTouchedRect.reset();
    }
    Vec2 local;
    // Looks up the press position, not the release position. A tap therefore needs the same cell
    // still under the point where the press began, and no scroll in between.
    const int idx = cellAt(data.pressPosition, data.pressEventCamera, local);
    GameObject* cell = idx >= 0 ? getCellAtIdx(idx) : nullptr;
    if (fCellEndTouch) fCellEndTouch(data.position, local, cell);
    if (mPointDownIdx != -1 && mPointDownIdx == idx && fcellTouched) fcellTouched(cell, idx);
}

void TabviewView::OnValueChanged() {
    updateCells();
    mPointDownIdx = -1; // a press that became a scroll is no tap
}

void TabviewView::configure(const engine::TemplateNode& node) {
    engine::readEnum(node, "arrangement", {"horizontal", "vertical", "verticalCircle", "horizontalCircle"},
                     arrangement);
    mShowClickEft = node.flag("showClickEft", mShowClickEft);
}

} // namespace zorv::UI
