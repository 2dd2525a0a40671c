// The recycling list: which rows are placed where for a scroll position, how
// parked rows come back, and which presses count as taps.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/scroll_rect.h"
#include "framework/widgets/ScrollList.h"
#include "tests/framework/ui/screen_fixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using zorv::UI::ScrollList;
using zorv::UI::TabviewView;

namespace {

class RecyclingList : public test::ScreenTest {
protected:
    void open(const char* templ) {
        root = engine::Resources::instantiate(templ);
        ASSERT_NE(root, nullptr);
        list = root->find("Canvas/scrollView")->getComponent<ScrollList>();
        ASSERT_NE(list, nullptr);
        content = list->mScrollRect->content();
        // The way screens fill a list from their own data.
        list->fcellAtIndex.remove(list->cellAtIndexHandler());
        list->fcellAtIndex += [this](TabviewView* v, int idx) {
            asked.push_back(idx);
            GameObject* cell = v->dequeueCell();
            if (cell) reused.push_back(idx);
            return cell ? cell : engine::Resources::instantiate("Prefab/ui/Cell");
        };
    }
    std::set<int> placed() const {
        std::set<int> out;
        for (auto& [idx, cell] : list->mCellList) out.insert(idx);
        return out;
    }
    static std::set<int> range(int lo, int hi) {
        std::set<int> out;
        for (int i = lo; i <= hi; ++i) out.insert(i);
        return out;
    }
    Vec3 at(int idx) const { return list->getCellAtIdx(idx)->transform().localPosition(); }
    // Scrolls the way a drag would: the scroll area reports the move.
    void scrollTo(float offset) {
        Vec2 p = content->anchoredPosition();
        (list->horizontal() ? p.x : p.y) = offset;
        content->setAnchoredPosition(p);
        driver.step();
    }

    GameObject* root = nullptr;
    ScrollList* list = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<int> asked, reused;
};

TEST_F(RecyclingList, ReloadAtTheTopPlacesTheRowsThatStartInView) {
    open("Prefab/ui/ListView");
    list->reloadData();
    EXPECT_EQ(placed(), range(0, 4)); // row 4 starts at 400: still in
    EXPECT_EQ(content->sizeDelta().y, 10000);
    EXPECT_EQ(at(0), (Vec3{200, -50, 0}));
    EXPECT_EQ(at(4), (Vec3{200, -450, 0}));
    EXPECT_EQ(content->pivot(), (Vec2{0, 1}));
}

TEST_F(RecyclingList, ScrollingDownParksTheTopRowAndReusesIt) {
    open("Prefab/ui/ListView");
    list->reloadData();
    GameObject* row0 = list->getCellAtIdx(0);
    scrollTo(150);
    EXPECT_EQ(placed(), range(1, 5));
    EXPECT_EQ(list->getCellAtIdx(5), row0); // the parked row came back as row 5
    EXPECT_EQ(reused, std::vector<int>{5});
    EXPECT_EQ(at(5), (Vec3{200, -550, 0}));
}

TEST_F(RecyclingList, ScrollingBackUpRecreatesRowsDownwardAtTheirStarts) {
    open("Prefab/ui/ListView");
    list->reloadData();
    scrollTo(250); // rows 2..6
    EXPECT_EQ(placed(), range(2, 6));
    asked.clear();
    scrollTo(0);
    EXPECT_EQ(asked, (std::vector<int>{1, 0}));
    EXPECT_EQ(placed(), range(0, 3)); // row 4 starts at the bottom edge: parked on the way up
    EXPECT_EQ(at(1), (Vec3{200, -150, 0}));
    EXPECT_EQ(at(0), (Vec3{200, -50, 0}));
}

TEST_F(RecyclingList, AFastScrollCreatesTheRowsInBetweenAndTheNextUpdateParksThem) {
    open("Prefab/ui/ListView");
    list->reloadData();
    asked.clear();
    scrollTo(2000);
    EXPECT_EQ(placed(), range(4, 24)); // from the last row placed up to the last one starting in view
    EXPECT_EQ(asked.front(), 4); // parked and made again at once
    EXPECT_EQ(at(10), (Vec3{200, -1050, 0}));
    list->setOffSet(2000);
    EXPECT_EQ(placed(), range(19, 24)); // row 19 ends at the view's top edge
    for (auto& cell : list->unUseItem) EXPECT_EQ(cell->transform().localPosition(), TabviewView::kParked);
}

TEST_F(RecyclingList, ReloadWithNoRowsDestroysEveryCellAndKeepsTheSize) {
    open("Prefab/ui/ListView");
    list->reloadData();
    scrollTo(2000);
    list->setOffSet(2000);
    ASSERT_FALSE(list->unUseItem.empty());
    list->mCellItemNum = 0;
    list->reloadData();
    EXPECT_EQ(content->gameObject().childCount(), 0u);
    EXPECT_TRUE(list->mCellList.empty());
    EXPECT_TRUE(list->unUseItem.empty());
    EXPECT_EQ(content->sizeDelta().y, 10000);
}

TEST_F(RecyclingList, AHorizontalListLaysCellsOutLeftToRight) {
    open("Prefab/ui/HListView");
    list->reloadData();
    EXPECT_EQ(placed(), range(0, 4));
    EXPECT_EQ(at(0), (Vec3{50, -100, 0}));
    EXPECT_EQ(content->size().x, 2000);
    scrollTo(-150); // the content moves left
    EXPECT_EQ(placed(), range(1, 5));
    scrollTo(0);
    EXPECT_EQ(placed(), range(0, 4));
}

TEST_F(RecyclingList, TheTemplatesOwnCallbacksGiveCellsOfTheTemplate) {
    root = engine::Resources::instantiate("Prefab/ui/ListView");
    list = root->find("Canvas/scrollView")->getComponent<ScrollList>();
    list->reloadData();
    EXPECT_EQ(list->mCellList.size(), 5u);
    EXPECT_EQ(list->getCellAtIdx(0)->name(), "Cell(Clone)");
    EXPECT_EQ(list->cellSize(7), (Vec2{400, 100}));
}

// Taps on rows: the list is centred, so row i is at screen (360, 790 - 100 i).
class ListTaps : public RecyclingList {
protected:
    void SetUp() override {
        RecyclingList::SetUp();
        eventSystem();
        open("Prefab/ui/ListView");
        list->reloadData();
        list->fcellTouched += [this](GameObject*, int idx) { taps.push_back(idx); };
        list->fCellStartTouch += [this](Vec2, Vec2, GameObject*, int idx) { starts.push_back(idx); };
    }
    std::vector<int> taps, starts;
};

TEST_F(ListTaps, ATapReportsTheRowAndRestoresItsScale) {
    engine::Input::pressFinger(0, {360, 690});
    driver.step();
    EXPECT_EQ(starts, std::vector<int>{1});
    EXPECT_FLOAT_EQ(list->getCellAtIdx(1)->transform().localScale().x, 0.9f);
    engine::Input::releaseFinger(0, {360, 690});
    driver.step();
    EXPECT_EQ(taps, std::vector<int>{1});
    EXPECT_FLOAT_EQ(list->getCellAtIdx(1)->transform().localScale().x, 1);
}

TEST_F(ListTaps, APressThatBecomesAScrollIsNoTap) {
    engine::Input::pressFinger(0, {360, 690});
    driver.step();
    engine::Input::moveFinger(0, {360, 720});
    driver.step();
    engine::Input::moveFinger(0, {360, 760});
    driver.step();
    engine::Input::releaseFinger(0, {360, 760});
    driver.step();
    EXPECT_GT(content->anchoredPosition().y, 0);
    EXPECT_TRUE(taps.empty());
}

TEST_F(ListTaps, ATapCountsTheRowUnderThePressWhereverTheReleaseIs) {
    list->disAbleScroll(); // the content stays put while the finger moves
    engine::Input::pressFinger(0, {360, 690});
    driver.step();
    engine::Input::moveFinger(0, {360, 480});
    driver.step();
    engine::Input::releaseFinger(0, {360, 480});
    driver.step();
    EXPECT_EQ(taps, std::vector<int>{1});
    EXPECT_TRUE(list->isScrollEnable()); // a release switches scrolling back on
}

TEST_F(ListTaps, WithoutTheClickEffectAPressedRowKeepsItsScale) {
    list->mShowClickEft = false;
    engine::Input::pressFinger(0, {360, 590});
    driver.step();
    EXPECT_FLOAT_EQ(list->getCellAtIdx(2)->transform().localScale().x, 1);
    engine::Input::releaseFinger(0, {360, 590});
    driver.step();
    EXPECT_EQ(taps, std::vector<int>{2});
}

} // namespace
