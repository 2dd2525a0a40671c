#pragma once
// A recycling list set up on its template: one cell template, one cell size
// and a count. Screens that fill it from their own data remove its count and
// cell callbacks (by the ids below) and add their own:
//   list->fCellNumber.remove(list->cellNumberHandler());
//   list->fcellAtIndex.remove(list->cellAtIndexHandler());
//   list->fCellNumber += [this] { return rows(); };
//   list->fcellAtIndex += [this](TabviewView* v, int i) { ... v->dequeueCell() ... };
//   list->reloadData();
#include <string>

#include "engine/math.h"
#include "framework/widgets/TabviewView.h"

namespace zorv::UI {

class ScrollList : public TabviewView {
public:
    std::string mCellItem; // the cell template's resource path
    engine::Vec2 mCellItemSize{100, 100};
    int mCellItemNum = 0;

    int cellNumber() const { return mCellItemNum; }
    engine::Vec2 cellSize(int /*idx*/) const { return mCellItemSize; }
    // A parked cell, or a new instance of the cell template.
    engine::GameObject* tabCellAtIndex(TabviewView* tabview, int idx);

    // The ids of its own three callbacks in fCellNumber, fCellSize and fcellAtIndex.
    int cellNumberHandler() const { return m_cellNumberId; }
    int cellSizeHandler() const { return m_cellSizeId; }
    int cellAtIndexHandler() const { return m_cellAtIndexId; }

    void onCreate() override;
    void configure(const engine::TemplateNode& node) override;

private:
    int m_cellNumberId = 0;
    int m_cellSizeId = 0;
    int m_cellAtIndexId = 0;
};

} // namespace zorv::UI
