// Rows, columns, grids and size fitters, run by the frame's layout pass.
#include <gtest/gtest.h>

#include "engine/layout_epoch.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using engine::GameObject;
using engine::LayoutElement;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Checks where layout groups and size fitters put their children. A test builds a list, row, grid
// or label under the canvas made in SetUp, then runs layout through a frame step, a forced rebuild
// or a canvas update, and only then reads sizes and positions. Expected rectangles are in the
// parent's space, measured from its centre with y upwards, so a list 120 high has its top edge at
// 60. The last test also watches the layout epoch to tell a still screen from one that was laid
// out again.
class LayoutTest : public test::UiTest {
protected:
    GameObject* root = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        root = canvas("Canvas");
    }
    // The 10 x 10 start size differs from the preferred sizes the tests pass in, so a child that
    // layout never touched shows up in the checks.
    GameObject* item(GameObject* parent, const char* name, float prefW, float prefH) {
        GameObject* o = widget(parent, name, {0, 0}, {10, 10});
        auto* e = o->addComponent<LayoutElement>();
        e->setPreferredWidth(prefW);
        e->setPreferredHeight(prefH);
        return o;
    }
    // The local position is where the pivot sits, and the rect's x and y lead from the pivot to
    // the lower-left corner, so their sum is that corner. With a centred pivot at (0, 15), a 290 x
    // 50 child gives (-145, -10). Scale and rotation are not taken into account.
    static engine::Rect box(GameObject* o) { // in the parent's space, lower-left corner
        RectTransform* rt = RectTransform::of(*o);
        Vec2 p = o->transform().localPosition().xy();
        engine::Rect r = rt->rect();
        return {p.x + r.x, p.y + r.y, r.width, r.height};
    }
};

TEST_F(LayoutTest, VerticalGroupWithFitterStacksChildrenAndGrowsToThem) {
    GameObject* list = widget(root, "list", {0, 0}, {300, 10});
    auto* group = list->addComponent<engine::VerticalLayoutGroup>();
    group->setSpacing(10);
    // The third value is the top padding and the fourth the bottom one; the two side values of 5
    // leave 300 - 10 = 290 for the children's width.
    group->setPadding({5, 5, 20, 10});
    group->setChildForceExpandHeight(false);
    list->addComponent<engine::ContentSizeFitter>()->setVerticalFit(engine::FitMode::PreferredSize);
    GameObject* a = item(list, "a", 100, 50);
    GameObject* b = item(list, "b", 100, 30);
    GameObject* hidden = item(list, "hidden", 100, 500);
    // An inactive child must add neither its height nor a gap; counted, it would make the list 120
    // + 500 + 10 = 630 high.
    hidden->setActive(false);
    driver.step();

    EXPECT_FLOAT_EQ(RectTransform::of(*list)->rect().height, 20 + 50 + 10 + 30 + 10);
    // The list is 120 high around its centre: the top edge at 60.
    EXPECT_EQ(box(a), (engine::Rect{-145, 60 - 20 - 50, 290, 50}));
    // The 80 is top padding 20, child a's 50 and the spacing of 10, so b spans from -20 down to
    // -50.
    EXPECT_EQ(box(b), (engine::Rect{-145, 60 - 80 - 30, 290, 30}));
}

TEST_F(LayoutTest, HorizontalGroupSharesExtraSpaceByFlexibleWeights) {
    GameObject* row = widget(root, "row", {0, 0}, {400, 100});
    auto* group = row->addComponent<engine::HorizontalLayoutGroup>();
    group->setChildForceExpandWidth(false);
    GameObject* a = item(row, "a", 100, 20);
    GameObject* b = item(row, "b", 100, 20);
    // The preferred widths use 200 of the 400. Only b has a weight, so it takes the whole
    // remaining 200 and becomes 300 wide, starting at -200 + 100 = -100.
    b->getComponent<LayoutElement>()->setFlexibleWidth(1);
    engine::LayoutRebuilder::forceRebuildLayoutImmediate(*RectTransform::of(*row));
    EXPECT_FLOAT_EQ(RectTransform::of(*a)->rect().width, 100);
    EXPECT_FLOAT_EQ(RectTransform::of(*b)->rect().width, 300);
    EXPECT_FLOAT_EQ(box(b).x, -100);
    EXPECT_FLOAT_EQ(RectTransform::of(*a)->rect().height, 100); // the cross axis expands by default
}

TEST_F(LayoutTest, RowWithoutFlexibleChildrenFollowsTheAlignment) {
    GameObject* row = widget(root, "row", {0, 0}, {400, 100});
    auto* group = row->addComponent<engine::HorizontalLayoutGroup>();
    group->setChildForceExpandWidth(false);
    // With neither axis expanding, the child keeps its preferred 100 x 20 and the alignment alone
    // decides its place.
    group->setChildForceExpandHeight(false);
    group->setChildAlignment(engine::TextAnchor::MiddleCenter);
    GameObject* a = item(row, "a", 100, 20);
    engine::Canvas::forceUpdateCanvases();
    EXPECT_EQ(box(a), (engine::Rect{-50, -10, 100, 20}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    GameObject* grid = widget(root, "grid", {0, 0}, {330, 400});
    auto* g = grid->addComponent<engine::GridLayoutGroup>();
    // Three cells and two gaps need 3 * 100 + 2 * 10 = 320 of the 330; a fourth would need 430.
    // The cells' own 1 x 1 size is replaced by this one.
    g->setCellSize({100, 50});
    g->setSpacing({10, 5});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(widget(grid, "cell", {0, 0}, {1, 1}));
    driver.step();
    // Three columns fit in 330; the grid's top-left is (-165, 200).
    EXPECT_EQ(box(cells[0]), (engine::Rect{-165, 150, 100, 50}));
    EXPECT_EQ(box(cells[2]), (engine::Rect{55, 150, 100, 50}));
    EXPECT_EQ(box(cells[3]), (engine::Rect{-165, 95, 100, 50}));
    g->setStartCorner(engine::GridCorner::UpperRight);
    driver.step();
    // The start corner reverses the column order inside the 320-wide block, which still begins at
    // the left edge: -165 + 2 * 110 = 55, not 165 - 100 = 65.
    EXPECT_FLOAT_EQ(box(cells[0]).x, 55);
    g->setConstraint(engine::GridConstraint::FixedColumnCount);
    // Five cells in two columns make three rows, which gives the fitter 160 to grow to.
    g->setConstraintCount(2);
    g->setStartCorner(engine::GridCorner::UpperLeft);
    grid->addComponent<engine::ContentSizeFitter>()->setVerticalFit(engine::FitMode::PreferredSize);
    driver.step();
    EXPECT_FLOAT_EQ(RectTransform::of(*grid)->rect().height, 3 * 50 + 2 * 5);
}

TEST_F(LayoutTest, FitterSizesATextToItsPreferredSize) {
    GameObject* label = widget(root, "label", {0, 0}, {10, 10});
    auto* text = label->addComponent<engine::Text>();
    text->setFontSize(20);
    text->setText("<color=#ffffff>hello</color>");
    auto* fit = label->addComponent<engine::ContentSizeFitter>();
    fit->setHorizontalFit(engine::FitMode::PreferredSize);
    fit->setVerticalFit(engine::FitMode::PreferredSize);
    driver.step();
    // Five Latin letters at half the font size of 20 are 50 wide, and a line is 1.2 * 20 = 24
    // high; the colour tag adds nothing.
    EXPECT_EQ(RectTransform::of(*label)->rect().width, 50);
    EXPECT_EQ(RectTransform::of(*label)->rect().height, 24);
}

} // namespace

// The pass runs only when something it reads changed, and then until still.
TEST_F(LayoutTest, RunsAgainOnlyAfterAChangeAndPutsMovedChildrenBack) {
    GameObject* list = widget(root, "list", {0, 0}, {300, 10});
    list->addComponent<engine::VerticalLayoutGroup>()->setChildForceExpandHeight(false);
    list->addComponent<engine::ContentSizeFitter>()->setVerticalFit(engine::FitMode::PreferredSize);
    GameObject* a = item(list, "a", 100, 50);
    GameObject* b = item(list, "b", 100, 30);
    // Several frames let the layout settle, so that the placement and the epoch recorded below
    // belong to a still screen.
    driver.step(3);
    const engine::Rect placedB = box(b);

    // Still frames do no layout; a move behind the layout's back is a change,
    // and the group puts the child back.
    const std::uint64_t still = engine::LayoutEpoch::value;
    driver.step(2);
    EXPECT_EQ(engine::LayoutEpoch::value, still) << "a still screen laid out again";

    RectTransform::of(*b)->setAnchoredPosition({40, 40});
    driver.step();
    EXPECT_EQ(box(b), placedB);

    // A child that grows moves the one below it and the fitted list.
    a->getComponent<LayoutElement>()->setPreferredHeight(80);
    driver.step();
    EXPECT_FLOAT_EQ(RectTransform::of(*list)->rect().height, 110);
    // The list goes from 80 to 110 high, so its top rises from 40 to 55 while a takes 30 more: b's
    // lower edge goes from -40 to 55 - 80 - 30 = -55.
    EXPECT_FLOAT_EQ(box(b).y, placedB.y - 30 + 15); // the list grew 30 around its centre
}
