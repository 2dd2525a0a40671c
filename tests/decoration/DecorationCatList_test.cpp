// The cat list: tabs per furniture piece of the room, pages of nine cats,
// and the seat choice (first seat, else the last, never a middle one; a
// seated cat stands up), with love then earned by the seated cat.
#include <gtest/gtest.h>

#include "tests/decoration/DecoScreenFixture.h"
#include "tests/support/NodeList.h"

namespace decoscreentest {
namespace {

using Seats = DecoScreenTest;

// Checks the shipped template against the paths used here, so a renamed node is reported by its
// path instead of showing up as a null in a later test.
TEST_F(Seats, TheListsNodesResolve) {
    DecorationMainView& v = openScreen();
    ASSERT_NE(v.catList().m_content.get(), nullptr);
    testsupport::expectNodes(v.catList().m_catListPanel.get(), {"btn_left", "btn_right", "btn_close"}, "the cat list");
    for (int i = 0; i < DecorationMainView::PAGE_CAT_NUM; ++i)
        testsupport::expectNodes(cell(v, i),
                                 {"img_icon", "txt_name", "img_namebg/suo", "img_indoor", "img_travel", "img_comingsoon"},
                                 "cell " + std::to_string(i));
}

TEST_F(Seats, OwnedPiecesTabsComeFirstAndTheSelectedTabIsMarked) {
    own(kSmallSofa);
    own(kCatTree);
    DecorationMainView& v = openScreen();
    v.initCatListPanel(-1);
    frame();
    // Living-room furniture in table order: cat tree 2, sofa 4, small sofa 5 (all owned): reverse order.
    ASSERT_EQ(v.catList().m_content->childCount(), 3u);
    std::vector<int> order;
    for (std::size_t i = 0; i < 3; ++i)
        order.push_back(v.catList().m_content->child(i)->getComponent<FurnitureSelectItem>()->m_furnitureId);
    EXPECT_EQ(order, (std::vector<int>{kSmallSofa, kSofa, kCatTree}));
    // -1 picks the first owned piece in table order.
    EXPECT_EQ(v.catList().m_catListFurId, kCatTree);
    // room_bg_13 is the selected tab's picture and room_bg_14 the picture of the others, so the
    // loop also proves that just one tab is marked.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject* tab = v.catList().m_content->child(i);
        const bool sel = tab->getComponent<FurnitureSelectItem>()->m_furnitureId == kCatTree;
        EXPECT_EQ(spriteOf(tab->find("btn_select")),
                  sel ? "ui/common/decorationView/room_bg_13" : "ui/common/decorationView/room_bg_14");
    }
    // Child 1 is the sofa by the order checked above. The click must not reorder the tabs, because
    // the same child is read again afterwards.
    click(v.catList().m_content->child(1)->find("btn_select")); // the sofa's tab
    EXPECT_EQ(v.catList().m_catListFurId, kSofa);
    EXPECT_EQ(spriteOf(v.catList().m_content->child(1)->find("btn_select")), "ui/common/decorationView/room_bg_13");
}

// Two builds in a row must still leave three tabs; a rebuild that only added its tabs would leave
// six. The sofa is second in table order (2, 4, 5) but has to come first as the only owned piece.
TEST_F(Seats, AnUnownedPiecesTabIsLockedAndRebuildsDoNotPileUp) {
    DecorationMainView& v = openScreen();
    v.initCatListPanel(-1);
    v.initCatListPanel(kSofa);
    frame();
    ASSERT_EQ(v.catList().m_content->childCount(), 3u);
    engine::GameObject* first = v.catList().m_content->child(0);
    EXPECT_EQ(first->getComponent<FurnitureSelectItem>()->m_furnitureId, kSofa);
    EXPECT_TRUE(interactable(first->find("btn_select")));
    EXPECT_FALSE(first->find("img_lock")->activeSelf());
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(interactable(v.catList().m_content->child(i)->find("btn_select")));
        EXPECT_TRUE(v.catList().m_content->child(i)->find("img_lock")->activeSelf());
    }
}

// With nine cells to a page, ten cats leave cat 9 alone in cell 0 of the second page. Cells 1 to 8
// have no cat there and must turn into disabled coming-soon cells.
TEST_F(Seats, TenCatsMakeTwoPagesAndPagingBackRestoresTheCells) {
    listCats(kSofa, 10);
    DecorationMainView& v = openScreen();
    v.initCatListPanel(kSofa);
    engine::GameObject* left = v.catList().m_catListPanel->find("btn_left");
    engine::GameObject* right = v.catList().m_catListPanel->find("btn_right");
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    click(right);
    EXPECT_EQ(v.catList().m_catListPage, 1);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    EXPECT_TRUE(cell(v, 0)->find("img_icon")->activeSelf());
    EXPECT_TRUE(interactable(cell(v, 0)));
    for (int i = 1; i < 9; ++i) {
        EXPECT_TRUE(cell(v, i)->find("img_comingsoon")->activeSelf()) << i;
        EXPECT_FALSE(cell(v, i)->find("img_icon")->activeSelf()) << i;
        EXPECT_FALSE(interactable(cell(v, i))) << i;
        EXPECT_EQ(spriteOf(cell(v, i)), "ui/common/decorationView/room_bg_02");
    }
    click(left);
    EXPECT_EQ(v.catList().m_catListPage, 0);
    // The cells are reused between pages, so paging back has to undo each change the empty ones
    // got: mark off, icon and name on, button enabled, and the "catspine" node present again.
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(cell(v, i)->find("img_comingsoon")->activeSelf()) << i;
        EXPECT_TRUE(cell(v, i)->find("img_icon")->activeSelf()) << i;
        EXPECT_TRUE(cell(v, i)->find("txt_name")->activeSelf()) << i;
        EXPECT_TRUE(interactable(cell(v, i))) << i;
        EXPECT_NE(cell(v, i)->find("img_icon/catspine"), nullptr) << i;
    }
}

// The boundary case: nine cats fill one page exactly. A page count taken as 9 / 9 + 1 = 2 would
// offer an empty second page.
TEST_F(Seats, NineCatsShowNoRightButton) {
    listCats(kSofa, 9);
    DecorationMainView& v = openScreen();
    v.initCatListPanel(kSofa);
    EXPECT_FALSE(v.catList().m_catListPanel->find("btn_right")->activeSelf());
    EXPECT_FALSE(v.catList().m_catListPanel->find("btn_left")->activeSelf());
}

TEST_F(Seats, UnreachedCatsShowTheirShadowAndTravellingCatsCannotBeChosen) {
    // Cat 3 is the last one reached, so cat 4 is the first shadow. The travelling cat is 2, a
    // reached one, so the two reasons for refusing a cat are tested apart.
    PlayerDataBase::setCurOpenedCatId(3);
    PlayerData::initTravel();
    PlayerData::m_playerPlaceDic[0].m_isTraveling = true;
    PlayerData::m_playerPlaceDic[0].m_catId = 2;
    DecorationMainView& v = openScreen();
    v.initCatListPanel(kSofa);
    engine::GameObject* shadow = cell(v, 4);
    EXPECT_FALSE(interactable(shadow));
    EXPECT_FALSE(shadow->find("txt_name")->activeSelf());
    EXPECT_TRUE(shadow->find("img_namebg/suo")->activeSelf());
    EXPECT_NE(spriteOf(shadow->find("img_icon")).find("/catShadow/"), std::string::npos);
    EXPECT_EQ(shadow->find("img_icon/catspine"), nullptr);
    engine::GameObject* away = cell(v, 2);
    EXPECT_TRUE(away->find("img_travel")->activeSelf());
    EXPECT_FALSE(interactable(away));
    // Stray calls must not seat either of them.
    v.chooseCat(kSofa, 2, 2);
    v.chooseCat(kSofa, 4, 4);
    // An empty seat is stored as -1, and the sofa has three seats.
    EXPECT_EQ(owned(kSofa).m_catIds, (std::vector<int>{-1, -1, -1}));
}

// The ids of the fixture's living-room pieces, for the table below.
constexpr int kCatTreeId = 2, kSofaId = 4, kSmallSofaId = 5;

// One row of the table: the cats tapped in order, the seats that must result, with -1 for an empty
// one, and the cats whose taps must send an event.
struct SeatCase {
    const char* name;
    int piece;
    std::vector<int> taps;
    std::vector<int> seats;
    std::vector<int> reported; // standing up is not reported; a tap that changed nothing is
};

class SeatChoice : public DecoScreenTest, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SeatChoice, FillsTheFirstThenTheLastSeat) {
    const SeatCase& c = GetParam();
    // SetUp already gave the player the sofa, so only the other pieces are added.
    if (c.piece != kSofa) own(c.piece);
    DecorationMainView& v = openScreen();
    v.initCatListPanel(c.piece);
    // The first page lists the cats from 0 up, so the cat's id serves as the cell position.
    for (int cat : c.taps) click(cell(v, cat));
    EXPECT_EQ(owned(c.piece).m_catIds, c.seats);
    std::vector<std::string> expected;
    for (int cat : c.reported) expected.push_back("chose_cat_" + std::to_string(cat) + "|param,1");
    std::vector<std::string> got;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; events of other kinds are left out of the comparison.
    for (const std::string& e : analytics())
        if (e.rfind("chose_cat_", 0) == 0) got.push_back(e);
    EXPECT_EQ(got, expected);
}

// With three seats, cat 1 takes the first and cat 2 the last; cat 3 finds both taken, so {1, -1,
// 2} stays. In the last row the second tap on cat 1 empties the first seat, giving {-1, -1, 2},
// and cat 3 then takes it: {3, -1, 2}. With one seat, first and last are the same, and a new cat
// replaces the one sitting there.
INSTANTIATE_TEST_SUITE_P(
    Pieces, SeatChoice,
    ::testing::Values(SeatCase{"OneSeatReplaces", kSmallSofaId, {1, 2}, {2}, {1, 2}},
                      SeatCase{"OneSeatStandsUp", kSmallSofaId, {1, 1}, {-1}, {1}},
                      SeatCase{"TwoSeatsThirdChangesNothing", kCatTreeId, {1, 2, 3}, {1, 2}, {1, 2, 3}},
                      SeatCase{"ThreeSeatsNeverTheMiddle", kSofaId, {1, 2, 3}, {1, -1, 2}, {1, 2, 3}},
                      SeatCase{"StandingUpFreesTheSeat", kSofaId, {1, 2, 1, 3}, {3, -1, 2}, {1, 2, 3}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Seats, TheSeatedCatIsMarkedAndEarnsLove) {
    DecorationMainView& v = openScreen();
    v.initCatListPanel(kSofa);
    click(cell(v, 1));
    EXPECT_TRUE(cell(v, 1)->find("img_indoor")->activeSelf());
    EXPECT_FALSE(cell(v, 0)->find("img_indoor")->activeSelf());
    // Back to 0, so that love above 0 after the next call can only come from this seat.
    PlayerData::setLove(0);
    PlayerData::updateDecrationAddLove(5.0f); // cat 1: 2 love a second every 5 s
    EXPECT_GT(PlayerData::Love(), 0);
    // A second tap on the seated cat makes it stand up. The same 5 s must then leave the love
    // exactly as it was, hence the comparison without tolerance.
    click(cell(v, 1));
    EXPECT_FALSE(cell(v, 1)->find("img_indoor")->activeSelf());
    const double before = PlayerData::Love();
    PlayerData::updateDecrationAddLove(5.0f);
    EXPECT_EQ(PlayerData::Love(), before);
}

// The mark depends on the seats of the piece listed, not on whether the cat sits anywhere. Cat 1
// is therefore unmarked in the small sofa's list although it sits on the sofa, and choosing it
// there must not clear the sofa's seat.
TEST_F(Seats, ACatMaySitOnTwoPiecesAndOnlyThisPiecesSeatIsMarked) {
    own(kSmallSofa);
    DecorationMainView& v = openScreen();
    v.initCatListPanel(kSofa);
    click(cell(v, 1));
    v.initCatListPanel(kSmallSofa);
    EXPECT_FALSE(cell(v, 1)->find("img_indoor")->activeSelf());
    click(cell(v, 1));
    EXPECT_EQ(owned(kSofa).m_catIds[0], 1);
    EXPECT_EQ(owned(kSmallSofa).m_catIds[0], 1);
}

TEST_F(Seats, ARecordShorterThanItsPieceGetsItsMissingSeats) {
    // One seat recorded for a piece with three. The record has to grow before the last seat can be
    // filled, and m_timing has to grow with m_catIds because both are indexed by seat.
    owned(kSofa).m_catIds = {-1};
    owned(kSofa).m_timing = {0};
    DecorationMainView& v = openScreen();
    v.initCatListPanel(kSofa);
    click(cell(v, 1));
    click(cell(v, 2));
    EXPECT_EQ(owned(kSofa).m_catIds, (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(owned(kSofa).m_timing.size(), 3u);
}

TEST_F(Seats, AnUnownedOrUnknownPieceSeatsNobody) {
    DecorationMainView& v = openScreen();
    v.initCatListPanel(kCatTree); // listed but not owned
    click(cell(v, 1));
    // 999 serves as an id without a table row. Such a piece has no cats to list, so even cell 0
    // shows the coming-soon mark. The sofa, the only owned piece, is checked because a wrong
    // fallback would seat the cat there.
    v.chooseCat(999, 1, 0);
    v.initCatListPanel(999);
    EXPECT_EQ(owned(kSofa).m_catIds, (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(cell(v, 0)->find("img_comingsoon")->activeSelf());
}

} // namespace
} // namespace decoscreentest
