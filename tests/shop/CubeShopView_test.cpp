/*
 * Tests the cube shop dialog through its widgets and the player data behind it. Most cases put a
 * selection into PlayerData or queue draws, open the dialog, tap or move the test clock, then read
 * back labels, buttons, cubes and the saved offers. The selection, its roll time and the day's
 * video count are static PlayerData that dialog and checks share, so starting values go in before
 * openCubeShop. Queued draws must be in place before the frame or video that triggers a roll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "tests/shop/ShopsFixture.h"

namespace shopstest {
namespace {

class CubeShopTest : public ShopsTest {
protected:
    void SetUp() override {
        ShopsTest::SetUp();
        PlayerData::m_lastCubeShopTime = engine::DateTime::minValue(); // a new game: the first opening rolls
    }
    // Draws are used up in order, one per offer. Each is an index into the candidate rows still
    // unpicked, not a row id.
    void dice(std::initializer_list<int> values) {
        for (int v : values) m_dice->pushInt(v);
    }
    // A fixed selection, rolled just now: boosters 0 (prop 100, 20 cubes) and
    // 1 (prop 101, 30), skin row 10 (skin 40, 120) and booster 3 (prop 105, 50).
    void standingSelection() {
        // Writing the list directly skips the roll, so skin row 10 can stand here although the
        // player was not given the sofa. The time must be set with it, or the minimum value from
        // SetUp would make the opening roll over this list.
        PlayerData::m_cubeShopItemList = {{0, false}, {1, false}, {10, false}, {3, false}};
        PlayerData::m_lastCubeShopTime = m_clock->now();
    }
    static std::vector<int> offerIds() {
        std::vector<int> ids;
        for (const PlayerCubeItemData& d : PlayerData::m_cubeShopItemList) ids.push_back(d.m_id);
        return ids;
    }
};

TEST_F(CubeShopTest, EveryNodeTheCubeShopUsesResolves) {
    // Capture starts before the dialog opens, so errors logged while it loads count too.
    engine::LogCapture logs;
    CubeShopView* view = openCubeShop();
    ASSERT_NE(view, nullptr);
    for (const char* path : {"btn_close", "btn_ad", "txt_refresh", "txt_num", "txt_tips", "itemPanel"})
        EXPECT_NE(node(view, path), nullptr) << path;
    ASSERT_EQ(node(view, "itemPanel")->childCount(), static_cast<std::size_t>(CubeShopView::ITEM_MAX));
    for (std::size_t i = 0; i < CubeShopView::ITEM_MAX; ++i)
        for (const char* path : {"img_icon", "txt_name", "txt1", "txt_num", "txt_tip", "txt_time", "btn_buy",
                                 "btn_buy/Image", "btn_buy/Text", "btn_use", "btn_use/Text"})
            EXPECT_NE(offer(view, i)->find(path), nullptr) << i << " " << path;
    EXPECT_EQ(text(view, "txt_refresh"), "Refreshes today: 0/5");
    EXPECT_EQ(text(view, "txt_tips"), "Refreshes in 48:00:00");
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
}

// One roll: what the player owns, the draws fed in and the rows that must come out. A skin is a
// candidate when its furniture is owned and the skin itself is not. Boosters fill the places that
// skins leave.
struct RollCase {
    const char* name;
    bool sofa;                    // the player owns the sofa (skins 40, 41)
    std::vector<int> ownedSkins;
    std::vector<int> dice;
    std::vector<int> offers;      // cube-shop row ids, in offer order
};

class CubeShopRolls : public CubeShopTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(CubeShopRolls, SkinsTheFurnitureLacksComeFirstThenBoosters) {
    const RollCase& c = GetParam();
    if (c.sofa) ownSofa();
    PlayerData::m_playerSkins = c.ownedSkins;
    for (int v : c.dice) m_dice->pushInt(v);
    CubeShopView* view = openCubeShop();
    // The view's list and the saved list must agree, since later purchases are recorded in the
    // saved one by offer index.
    EXPECT_EQ(view->dataList, c.offers);
    EXPECT_EQ(offerIds(), c.offers);
    for (const PlayerCubeItemData& d : PlayerData::m_cubeShopItemList) EXPECT_FALSE(d.m_hasBuy);
    EXPECT_EQ(PlayerData::m_lastCubeShopTime, m_clock->now());
}

// A picked row leaves its pool and the rest keep their order. In NoFurniture the boosters 0 to 4
// are drawn with 4, 0, 1, 0: index 4 is row 4, index 0 is row 0, index 1 of the remaining 1, 2, 3
// is row 2, index 0 of 1, 3 is row 1. In TwoSkinsMissing draw 1 takes row 11 from 10 and 11, draw
// 0 takes row 10, and the two 3s take boosters 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Rolls, CubeShopRolls,
    ::testing::Values(RollCase{"NoFurniture", false, {}, {4, 0, 1, 0}, {4, 0, 2, 1}},
                      RollCase{"EverySkinOwned", true, {40, 41}, {4, 0, 1, 0}, {4, 0, 2, 1}},
                      RollCase{"OneSkinMissing", true, {40}, {0, 1, 1, 0}, {11, 1, 2, 0}},
                      RollCase{"TwoSkinsMissing", true, {}, {1, 0, 3, 3}, {11, 10, 3, 4}},
                      RollCase{"SkinOfNoOwnedPieceIsNeverOffered", false, {40, 41}, {0, 0, 0, 0}, {0, 1, 2, 3}}),
    [](const auto& p) { return std::string(p.param.name); });

// Covers both sides of the deadline: at 47 hours the offers stand with an hour left, and two
// half-hour steps later the open dialog rolls by itself, without being reopened.
TEST_F(CubeShopTest, TheSelectionStandsFortyEightHoursThenRollsWhileOpen) {
    standingSelection();
    m_clock->advance(47 * 3600.0);
    CubeShopView* view = openCubeShop();
    EXPECT_EQ(offerIds(), (std::vector<int>{0, 1, 10, 3}));
    EXPECT_EQ(text(view, "txt_tips"), "Refreshes in 01:00:00");
    m_clock->advance(1800);
    frame();
    EXPECT_EQ(text(view, "txt_tips"), "Refreshes in 00:30:00");
    // Queued before the clock reaches 48 hours, because the next frame rolls. Draws 3, 2, 1, 0
    // over a shrinking booster pool happen to give the same row ids.
    dice({3, 2, 1, 0});
    m_clock->advance(1800);
    frame();
    EXPECT_EQ(offerIds(), (std::vector<int>{3, 2, 1, 0}));
    frame();
    EXPECT_EQ(text(view, "txt_tips"), "Refreshes in 48:00:00");
}

TEST_F(CubeShopTest, BoostersStayOnSaleWhileTheCubesLast) {
    standingSelection();
    // 45 cubes pay for two boosters at 20 and leave 5, too few for a third. The 50-cube offer is
    // out of reach from the start, so both button sprites show at once.
    PlayerData::setChuck(45);
    CubeShopView* view = openCubeShop();
    engine::GameObject* o = offer(view, 0);
    EXPECT_EQ(textOf(o, "txt_name"), "Prop 100");
    EXPECT_EQ(textOf(o, "btn_buy/Text"), "20");
    EXPECT_EQ(spriteOf(o, "btn_buy/Image"), "ui/common/ex_tb_01");
    EXPECT_FALSE(canTap(offer(view, 3), "btn_buy")); // 50 cubes
    EXPECT_EQ(spriteOf(offer(view, 3), "btn_buy/Image"), "ui/common/ex_tb_02");
    tapOn(o, "btn_buy");
    EXPECT_EQ(PlayerData::Chuck(), 25);
    EXPECT_EQ(PlayerData::getPropNum(100), 1);
    EXPECT_EQ(textOf(o, "txt_num"), "1");
    EXPECT_EQ(text(view, "txt_num"), "25");
    EXPECT_TRUE(canTap(o, "btn_buy")); // bought, still on sale
    tapOn(o, "btn_buy");
    EXPECT_EQ(PlayerData::Chuck(), 5);
    EXPECT_EQ(PlayerData::getPropNum(100), 2);
    EXPECT_FALSE(canTap(o, "btn_buy"));
    EXPECT_EQ(spriteOf(o, "btn_buy/Image"), "ui/common/ex_tb_02");
}

TEST_F(CubeShopTest, ATapAfterTheCubesWentBuysNothing) {
    standingSelection();
    PlayerData::setChuck(200);
    CubeShopView* view = openCubeShop();
    PlayerData::setChuck(10); // spent elsewhere while the shop stood
    // Invokes the handler directly, because the buttons were drawn while 200 cubes were there. The
    // handler has to compare the price with the current 10 cubes itself, for the booster at 20 and
    // the skin at 120 alike.
    for (std::size_t i : {0u, 2u}) offer(view, i)->find("btn_buy")->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_EQ(PlayerData::Chuck(), 10);
    EXPECT_EQ(PlayerData::getPropNum(100), 0);
    EXPECT_FALSE(PlayerData::checkDecorationSkin(40));
    EXPECT_FALSE(PlayerData::m_cubeShopItemList[2].m_hasBuy);
}

TEST_F(CubeShopTest, ASkinSellsOncePerSelection) {
    standingSelection();
    PlayerData::setChuck(150);
    CubeShopView* view = openCubeShop();
    engine::GameObject* o = offer(view, 2);
    EXPECT_EQ(textOf(o, "txt_name"), "Skin 40");
    EXPECT_EQ(spriteOf(o, "img_icon"), zorv::Global::DECORATION_BIG_PATH + "skin_40");
    // The count, timer and use widgets belong to boosters, so a skin offer must hide them.
    for (const char* path : {"txt_tip", "txt_time", "txt1", "txt_num", "btn_use"}) EXPECT_FALSE(shownOf(o, path));
    tapOn(o, "btn_buy");
    EXPECT_EQ(PlayerData::Chuck(), 30);
    EXPECT_TRUE(PlayerData::checkDecorationSkin(40));
    EXPECT_TRUE(PlayerData::m_cubeShopItemList[2].m_hasBuy);
    EXPECT_EQ(textOf(o, "btn_buy/Text"), zorv::Common::GameData::getMsgByKey("key_soldout"));
    EXPECT_FALSE(canTap(o, "btn_buy"));
    // 30 cubes are left after paying 120 out of 150. Raising them to 500 rules out the price as
    // the reason the second tap buys nothing.
    PlayerData::setChuck(500);
    tapOn(o, "btn_buy");
    EXPECT_EQ(PlayerData::Chuck(), 500);
}

TEST_F(CubeShopTest, ABoosterUsedHereStartsItsClock) {
    standingSelection();
    PlayerData::addProp(100, 1);
    CubeShopView* view = openCubeShop();
    engine::GameObject* o = offer(view, 0);
    EXPECT_EQ(textOf(o, "txt_tip"), msg("key_stay"));
    ASSERT_TRUE(canTap(o, "btn_use"));
    tapOn(o, "btn_use");
    // Using prop 100 starts the double-gold timer at 300 seconds. The tip changes from the
    // key_stay text to the key_remain text, and the use button stays greyed while the timer runs.
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 300);
    EXPECT_EQ(textOf(o, "txt_tip"), msg("key_remain"));
    EXPECT_EQ(textOf(o, "btn_use/Text"), msg("key_using"));
    EXPECT_FALSE(canTap(o, "btn_use"));
    // The journey booster has no clock to show.
    EXPECT_FALSE(shownOf(offer(view, 3), "txt_tip"));
    EXPECT_FALSE(shownOf(offer(view, 3), "btn_use"));
    EXPECT_EQ(textOf(offer(view, 3), "txt_time"), "");
}

TEST_F(CubeShopTest, FiveVideoReRollsADayEachRestartingTheCountdown) {
    standingSelection();
    // Ten hours in, 38 would be left, so reading 48:00:00 after a video proves that the re-roll
    // restarted the countdown.
    m_clock->advance(10 * 3600.0);
    CubeShopView* view = openCubeShop();
    for (int n = 1; n <= 5; ++n) {
        // The first draw differs per round: 1, 2, 3, 4, then 0. Only the fifth round draws all
        // zeros, which is why the offers end as rows 0, 1, 2, 3.
        dice({n % 5, 0, 0, 0});
        tap(view, "btn_ad");
        ads->finishVideo();
        frame();
        EXPECT_EQ(PlayerData::m_cubeshopRefreshNum, n);
        EXPECT_EQ(text(view, "txt_refresh"), "Refreshes today: " + std::to_string(n) + "/5");
        EXPECT_EQ(text(view, "txt_tips"), "Refreshes in 48:00:00");
        // The callback must be empty after each video, so that a later one cannot run an old
        // re-roll again.
        EXPECT_FALSE(static_cast<bool>(zorv::AdsScript::mVideoCallback));
    }
    EXPECT_EQ(offerIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(interactable(view, "btn_ad"));
    const int shows = ads->showCount();
    tap(view, "btn_ad");
    EXPECT_EQ(ads->showCount(), shows);
}

class CubeShopVideoFails : public CubeShopTest, public ::testing::WithParamInterface<dialogtest::VideoFailCase> {};

TEST_P(CubeShopVideoFails, NothingIsRolledOrCounted) {
    standingSelection();
    CubeShopView* view = openCubeShop();
    ads->m_outcome = GetParam().outcome;
    ads->setAvailable(GetParam().available);
    // If a roll happened by mistake, the first draw of 4 would bring in booster row 4, which the
    // standing selection lacks.
    dice({4, 4, 4, 4});
    tap(view, "btn_ad");
    ads->finishVideo();
    wait(0.2f);
    EXPECT_EQ(PlayerData::m_cubeshopRefreshNum, 0);
    EXPECT_EQ(offerIds(), (std::vector<int>{0, 1, 10, 3}));
    // The warning dialog is expected only for the failures whose case asks for a message.
    EXPECT_EQ(engine::GameObject::findGlobal("WaringView(Clone)") != nullptr, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Videos, CubeShopVideoFails, ::testing::ValuesIn(dialogtest::videoFailures()),
                         dialogtest::videoFailName);

TEST_F(CubeShopTest, ASkinWonElsewhereAfterTheRollIsNotSoldAgain) {
    standingSelection();
    PlayerData::setChuck(500);
    PlayerData::addDecorationSkin(40); // from a journey's box, say
    CubeShopView* view = openCubeShop();
    engine::GameObject* o = offer(view, 2);
    // m_hasBuy is still false in this selection, so the sold-out label has to come from the skin
    // being owned.
    EXPECT_EQ(textOf(o, "btn_buy/Text"), zorv::Common::GameData::getMsgByKey("key_soldout"));
    EXPECT_FALSE(canTap(o, "btn_buy"));
    // Calls the purchase directly with offer index 2. With 500 cubes the price of 120 is no
    // obstacle, so ownership alone must stop it.
    view->buySkin(2); // a tap that slips through
    EXPECT_EQ(PlayerData::Chuck(), 500);
}

TEST_F(CubeShopTest, TwoRowsOfOneSkinAreNeverBothOffered) {
    ownSofa();
    // With row 11 pointing elsewhere, rows 10 and 13 are the only ones selling a skin of the sofa,
    // and both sell skin 40. Picking one has to drop the other from the pool, leaving three places
    // for boosters.
    GameData::m_cubeShopData.find(11)->m_rewardId = 42; // the sofa's skin 41 is not sold
    addCubeRow(13, ITEM_SKIN, 40, 60);  // skin 40 a second time, cheaper
    dice({0, 0, 0, 0, 0, 0});
    openCubeShop();
    int skinOffers = 0;
    for (const PlayerCubeItemData& d : PlayerData::m_cubeShopItemList)
        skinOffers += GameData::m_cubeShopData.find(d.m_id)->m_rewardType == ITEM_SKIN;
    EXPECT_EQ(skinOffers, 1);
}

TEST_F(CubeShopTest, ATableThatCannotFillFourOffersKeepsTheOldOnes) {
    standingSelection();
    // At 49 hours a roll is due. The rebuilt table has three boosters and a skin whose sofa is not
    // owned, so only three candidates exist for four offers. It keeps the old ids so that those
    // offers can still be drawn.
    m_clock->advance(49 * 3600.0);
    GameData::m_cubeShopData.clear();
    addCubeRow(0, ITEM_DAOJU, 100, 20);
    addCubeRow(1, ITEM_DAOJU, 101, 30);
    addCubeRow(10, ITEM_SKIN, 40, 120);
    addCubeRow(3, ITEM_DAOJU, 105, 50);
    engine::LogCapture logs;
    CubeShopView* view = openCubeShop();
    wait(0.5f);
    EXPECT_EQ(offerIds(), (std::vector<int>{0, 1, 10, 3}));
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 1u); // tried once, not every frame
    // The failed roll restarts the countdown as well. Left overdue, it would be tried again on the
    // following frames and log an error each time.
    EXPECT_EQ(text(view, "txt_tips"), "Refreshes in 48:00:00");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(offer(view, i)->activeSelf()) << i;
}

TEST_F(CubeShopTest, AnOfferWhoseRowIsGoneIsHidden) {
    // Offer 1 names row 77, which the table lacks, and offers 2 and 3 have no entry in the list at
    // all. Both kinds must be hidden, while offer 0 stays.
    PlayerData::m_cubeShopItemList = {{0, false}, {77, false}};
    PlayerData::m_lastCubeShopTime = m_clock->now();
    CubeShopView* view = openCubeShop();
    EXPECT_TRUE(offer(view, 0)->activeSelf());
    for (std::size_t i : {1u, 2u, 3u}) EXPECT_FALSE(offer(view, i)->activeSelf()) << i;
}

} // namespace
} // namespace shopstest
