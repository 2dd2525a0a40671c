/*
 * Supplies the recycling list with a cell count, size and cell from three template values.
 * onCreate runs the base setup, then registers a handler for each and keeps the ids for later
 * removal. A cell request takes a parked cell before it instantiates the template.
 */
#include "framework/widgets/ScrollList.h"

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/template.h"

namespace zorv::UI {

engine::GameObject* ScrollList::tabCellAtIndex(TabviewView* /*tabview*/, int /*idx*/) {
    if (engine::GameObject* parked = dequeueCell()) return parked;
    if (mCellItem.empty()) {
        engine::Log::error(gameObject().pathFromRoot() + ": the list has no cell template");
        return nullptr;
    }
    return engine::Resources::instantiate(mCellItem);
}

void ScrollList::onCreate() {
    TabviewView::onCreate();
    engine::Handle<ScrollList> self(this);
    m_cellNumberId = fCellNumber.add([self] {
        ScrollList* s = self.get();
        return s ? s->cellNumber() : 0;
    });
    m_cellSizeId = fCellSize.add([self](int idx) {
        ScrollList* s = self.get();
        return s ? s->cellSize(idx) : engine::Vec2{};
    });
    // All handlers run and the last result wins, so beside a screen's own handler this one would
    // still dequeue or instantiate a cell, which then goes unplaced.
    m_cellAtIndexId = fcellAtIndex.add([self](TabviewView* tabview, int idx) {
        ScrollList* s = self.get();
        return s ? s->tabCellAtIndex(tabview, idx) : nullptr;
    });
}

void ScrollList::configure(const engine::TemplateNode& node) {
    TabviewView::configure(node);
    mCellItem = node.str("cellItem", mCellItem);
    mCellItemSize = node.vec2("cellItemSize", mCellItemSize);
    mCellItemNum = node.integer("cellItemNum", mCellItemNum);
}

} // namespace zorv::UI
