// The cage timer, gift boxes, taps on the cage button and per-frame gold.
#include <any>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "framework/bus/DataBundle.h"
#include "tests/game/MergeFixture.h"

namespace gametest {
namespace {

using zorv::TimeCounter;
using zorv::Common::Prop_type_catCageSpeedup;

using CageProduction = MergeTest;

// One speed setting with the frames, counted from 1, at which the first two cages must land.
struct CageFrames {
    const char* name;
    float dt;
    int speedLevel;
    bool booster;  // cage booster (value 2) running
    int goldTimes; // advert gold multiplier
    int first;     // frames at which the first two cages land
    int second;
};

class CageTimerFrames : public MergeTest, public ::testing::WithParamInterface<CageFrames> {};

TEST_P(CageTimerFrames, CagesLandAtTheFramesTheCageSpeedGives) {
    const CageFrames& c = GetParam();
    PlayerData::setCurCatCageSpeedUpTimes(c.speedLevel);
    if (c.booster) PlayerData::addPropBufExistTime(Prop_type_catCageSpeedup, 600);
    PlayerData::m_catProductTimes = c.goldTimes;
    // 600 seconds outlast every run in the table, so the multiplier cannot end midway.
    PlayerData::m_remainTime = c.goldTimes > 1 ? 600 : 0;
    build();
    // The whole list is compared, so a cage landing early or an additional one fails as well.
    EXPECT_EQ(run(c.second, c.dt), (std::vector<int>{c.first, c.second}));
    EXPECT_EQ(cagesOnBoard(), 2);
}

// A cage takes 10 timer seconds, and the factors multiply. With everything on, a frame adds 0.5 *
// 1.9 * 2 * 2 = 3.8, so the third frame reaches 11.4. What goes past the period is dropped: at
// level 9 with quarter frames of 0.475 the second cage needs 22 more frames and lands at 44, where
// carrying the excess over would give 43.
INSTANTIATE_TEST_SUITE_P(
    Speeds, CageTimerFrames,
    ::testing::Values(CageFrames{"level0_half", 0.5f, 0, false, 1, 20, 40},
                      CageFrames{"level0_quarter", 0.25f, 0, false, 1, 40, 80},
                      // 1.9 per second of frame time: 10 / 1.9 = 5.26 s, the frame after 5.25 s
                      CageFrames{"level9_half", 0.5f, 9, false, 1, 11, 22},
                      CageFrames{"level9_quarter", 0.25f, 9, false, 1, 22, 44},
                      CageFrames{"booster", 0.5f, 0, true, 1, 10, 20},
                      CageFrames{"goldMultiplier", 0.5f, 0, false, 2, 10, 20},
                      CageFrames{"everything", 0.5f, 9, true, 2, 3, 6}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CageProduction, CageHoldsTheCageLevelClosedInTheDrawnEmptySlot) {
    PlayerData::setCurCatCageCatId(3);
    placeCat(1, 0);
    build();
    const int before = flushes();
    // Draws are used in the order they are pushed, the gift draw before the slot draw. Slot 1 is
    // taken, so the empty list is 0, 2, 3, 4 and so on, and index 3 means slot 4.
    m_dice->pushInt(50); // no gift
    m_dice->pushInt(3);  // the fourth empty slot: list index 4
    EXPECT_TRUE(m_manager->AddCatCageToRackRandom());
    EXPECT_EQ(slot(4).m_catId, 3);
    EXPECT_FALSE(slot(4).m_Opened);
    EXPECT_FALSE(slot(4).m_isGift);
    EXPECT_EQ(flushes(), before + 1);
}

TEST_F(CageProduction, CageLevelMissingFromTheCatTableIsLoggedAndPlacesNothing) {
    PlayerData::setCurCatCageCatId(77);
    build();
    engine::LogCapture log;
    EXPECT_FALSE(m_manager->AddCatCageToRackRandom());
    EXPECT_TRUE(log.contains("77"));
    // All 20 slots of the fixture's board are still empty, so the failed call left nothing half
    // placed.
    EXPECT_EQ(PlayerData::getEmptyCatRackNum(), 20);
}

// Highest cat opened so far, the number drawn, and whether a gift box must come of it.
struct GiftDraw {
    int highestCat;
    int draw;
    bool gift;
};

class GiftChance : public MergeTest, public ::testing::WithParamInterface<GiftDraw> {};

TEST_P(GiftChance, GiftBoxByDrawAndHighestCat) {
    PlayerData::setCurOpenedCatId(GetParam().highestCat);
    build();
    m_dice->pushInt(GetParam().draw);
    ASSERT_TRUE(m_manager->AddCatCageToRackRandom());
    EXPECT_EQ(slot(0).m_isGift, GetParam().gift);
    // A gift box carries no cat, so its m_catId is -1 like that of an empty slot; m_isGift tells
    // the two apart.
    EXPECT_EQ(slot(0).m_catId, GetParam().gift ? -1 : 0);
}

// The rows sit at the edges of the steps. With highest cat 6 even a draw of 1 gives no gift. From
// 7 a draw of 15 still does and 16 does not; from 10 the last winning draw is 8, from 15 it is 5
// and from 20 it is 3.
INSTANTIATE_TEST_SUITE_P(Rates, GiftChance,
                         ::testing::Values(GiftDraw{6, 1, false}, GiftDraw{7, 15, true}, GiftDraw{7, 16, false},
                                           GiftDraw{9, 15, true}, GiftDraw{10, 8, true}, GiftDraw{14, 9, false},
                                           GiftDraw{15, 5, true}, GiftDraw{19, 6, false}, GiftDraw{20, 3, true},
                                           GiftDraw{30, 4, false}));

TEST_F(CageProduction, FullBoardStopsTheTimerUntilAMergeRestartsIt) {
    makeBoard(2);
    build();
    // The second cage fills the board of two at frame 40, and the timer stops with it.
    EXPECT_EQ(run(40, 0.5f), (std::vector<int>{20, 40}));
    TimeCounter& timer = *m_manager->timeCounter();
    EXPECT_EQ(timer.getState(), TimeCounter::Time_State_none);
    const float frozen = m_manager->getCageCreatePregress();
    EXPECT_TRUE(run(40, 0.5f).empty());
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), frozen);

    // Both cages hold cat 0 and have to be open to merge. Setting the flags directly avoids the
    // side effects of opening them.
    slot(0).m_Opened = slot(1).m_Opened = true;
    m_manager->CheckCompound(&slot(0), &slot(1));
    EXPECT_EQ(slot(1).m_catId, 1);
    EXPECT_EQ(timer.getState(), TimeCounter::Time_State_start);
    // The merge frees slot 0 and the timer starts from zero, so the next cage takes the full 20
    // frames.
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0);
    EXPECT_EQ(run(20, 0.5f), (std::vector<int>{20}));
}

TEST_F(CageProduction, BoardFullAtStartFreezesTheCarriedProgress) {
    makeBoard(2);
    placeCat(0, 0);
    placeCat(1, 0);
    // 4 carried seconds of 10 are the progress of 0.4 that must stay visible while the board is
    // full.
    ICatCompoundManager::m_lastTimeCounterTime = 4;
    build();
    EXPECT_EQ(m_manager->timeCounter()->getState(), TimeCounter::Time_State_none);
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0.4f);
    run(10, 0.5f);
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0.4f);
    m_manager->CheckCompound(&slot(0), &slot(1));
    // The restart after the merge does not go on from the carried 4 seconds but begins a new cage.
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0);
}

// Seconds carried over from an earlier manager, and the frame of half a second at which the first
// cage must then land.
struct Carried {
    float seconds;
    int firstCage;
};

class CarriedProgress : public MergeTest, public ::testing::WithParamInterface<Carried> {};

// Progress at or past the period (taps on a full board before a mode switch)
// begins a fresh cage instead of leaving a finished timer that never restarts.
TEST_P(CarriedProgress, NewManagerGoesOnFromTheCarriedProgress) {
    // Has to be in place before build(), which reads it once for the new timer.
    ICatCompoundManager::m_lastTimeCounterTime = GetParam().seconds;
    build();
    EXPECT_EQ(run(GetParam().firstCage, 0.5f), (std::vector<int>{GetParam().firstCage}));
}

// 4 s carried leave 6 s, or 12 frames, and 9.5 s leave a single frame. 10 and 12.5 both start
// afresh and need all 20.
INSTANTIATE_TEST_SUITE_P(Seconds, CarriedProgress,
                         ::testing::Values(Carried{0, 20}, Carried{4, 12}, Carried{9.5f, 1}, Carried{10, 20},
                                           Carried{12.5f, 20}),
                         [](const auto& row) {
                             // Test names may not contain a dot, so the seconds are written in
                             // tenths: 9.5 becomes tenths95.
                             return "tenths" + std::to_string(static_cast<int>(row.param.seconds * 10));
                         });

TEST_F(CageProduction, TapsAddSecondsAndManyTapsInOneFrameCompleteOneCage) {
    build();
    // Each tap is worth one second, so ten of them fill the period and the progress reads 1.0.
    for (int i = 0; i < 10; ++i) m_manager->addCageCreateStep();
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 1.0f);
    EXPECT_EQ(cagesOnBoard(), 0); // the next frame's advance completes it
    EXPECT_EQ(run(1, 0.5f), (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0);

    for (int i = 0; i < 25; ++i) m_manager->addCageCreateStep();
    // 25 tapped seconds and the frame's 0.5 would be enough for two cages, yet a frame completes
    // one at most.
    EXPECT_EQ(run(1, 0.5f), (std::vector<int>{1}));
    EXPECT_EQ(cagesOnBoard(), 2);
    EXPECT_EQ(run(20, 0.5f), (std::vector<int>{20})); // the 15.5 s beyond the period are gone
}

TEST_F(CageProduction, GoldMultiplierWithThreeSecondsLeftReachesZeroAndEndsAFrameLater) {
    PlayerData::m_catProductTimes = 2;
    PlayerData::m_remainTime = 3;
    build();
    // Six frames use up the 3 seconds at double speed: 6 * 0.5 * 2 = 6 timer seconds, progress
    // 0.6.
    run(6, 0.5f);
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, 0);
    EXPECT_EQ(PlayerData::m_catProductTimes, 2);
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0.6f);
    run(1, 0.5f); // still double speed, then the multiplier ends
    EXPECT_EQ(PlayerData::m_catProductTimes, 1);
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, 0);
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0.7f);
    run(1, 0.5f);
    // Back at single speed, a frame adds 0.5 seconds: 7 becomes 7.5 and the progress 0.75.
    EXPECT_FLOAT_EQ(m_manager->getCageCreatePregress(), 0.75f);
}

TEST_F(CageProduction, AdvertAutoMergeTimerRunsDownToZero) {
    PlayerData::m_autoCompundTime = 1;
    build();
    // Three frames take 1.5 seconds from a timer of 1, which must stop at 0 and not go below it.
    run(3, 0.5f);
    EXPECT_FLOAT_EQ(PlayerData::m_autoCompundTime, 0);
}

// Receives the board's "showProduct" messages.
class ProductProbe : public engine::Component {
public:
    void onCreate() override {
        // The message arrives as a DataBundle pointer inside std::any; any_cast needs exactly that
        // type and throws otherwise. The values are copied out at once, and the defaults -1 and ""
        // make a missing key show up in the checks.
        registerMethod("showProduct", [this](const std::any& arg) {
            auto* bundle = std::any_cast<zorv::DataBundle*>(arg);
            shown.emplace_back(bundle->getValue("rackId", -1), bundle->getValue("addGold", std::string()));
        });
    }
    std::vector<std::pair<int, std::string>> shown;
};

TEST_F(CageProduction, OpenedCatsPayGoldAndTheBoardShowsIt) {
    placeCat(3, 0);        // 2 gold a second, paid every 5 s
    placeCat(5, 1, false); // a closed cage earns nothing
    build();
    // Added to the panel before the first frame, since that is the object which receives the
    // message.
    auto* probe = m_manager->gamePanel()->addComponent<ProductProbe>();
    // Nine frames are 4.5 seconds, just short of the payment; the tenth reaches 5 and pays 2 * 5 =
    // 10.
    run(9, 0.5f);
    EXPECT_TRUE(probe->shown.empty());
    run(1, 0.5f);
    ASSERT_EQ(probe->shown.size(), 1u);
    EXPECT_EQ(probe->shown[0].first, 3);
    EXPECT_EQ(probe->shown[0].second, GameBaseConfig::getNumberWithUnit(10));
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 10);
}

TEST_F(CageProduction, GoldMultiplierSpeedsGoldToo) {
    placeCat(0, 0);
    PlayerData::m_catProductTimes = 2;
    PlayerData::m_remainTime = 100;
    build();
    // Five frames count double, 5 * 0.5 * 2 = 5 seconds, so the first payment comes after 2.5
    // seconds of frame time.
    run(5, 0.5f);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 10);
}

TEST_F(CageProduction, CatMissingFromTheTableIsLoggedOnceAndSkipped) {
    placeCat(2, 99);
    build();
    engine::LogCapture log;
    // 20 seconds span several payments, so logging at each one would give a count above 1. Cages
    // that land meanwhile stay closed and add no gold.
    run(40, 0.5f);
    EXPECT_EQ(log.count("cat 99"), 1u);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
}

TEST_F(CageProduction, CageBoosterWithoutItsPropRowKeepsTheSpeedAndIsLoggedOnce) {
    PlayerData::addPropBufExistTime(Prop_type_catCageSpeedup, 600);
    // Cleared after the booster was started: it is still running, but the row that holds its value
    // is gone.
    BaseData::m_props1.clear();
    build();
    engine::LogCapture log;
    // The cage lands at frame 20, as it does at level 0 without a booster, where a value of 2
    // would give frame 10.
    EXPECT_EQ(run(20, 0.5f), std::vector<int>{20});
    EXPECT_EQ(log.count("cage booster"), 1u);
}

TEST_F(CageProduction, GiftBoxFromTheShopLandsOnARandomEmptySlot) {
    makeBoard(1);
    build();
    int placed = 0;
    m_manager->mRandomCageProductSuccess += [&] { ++placed; };
    EXPECT_TRUE(m_manager->AddRewardBoxRandom());
    EXPECT_TRUE(slot(0).m_isGift);
    // The landing event fires for gift boxes too, not just for cages from the timer.
    EXPECT_EQ(placed, 1);
    // The gift took the one slot, which counts as a full board and stops the timer. The two calls
    // below then return false and send no event.
    EXPECT_EQ(m_manager->timeCounter()->getState(), TimeCounter::Time_State_none);
    EXPECT_FALSE(m_manager->AddRewardBoxRandom());
    EXPECT_FALSE(m_manager->AddCatCageToRackRandom());
    EXPECT_EQ(placed, 1);
}

TEST_F(CageProduction, CageOpenedEventReachesItsListeners) {
    build();
    int opened = -1;
    const int id = m_manager->addCageOpenedListener([&](int rackId) { opened = rackId; });
    // Manager and board hand out the same event object, so a listener added through the manager
    // hears what the board sends.
    ASSERT_EQ(m_manager->catProductLogic()->cageOpenedEvent(), m_manager->cageOpenedEvents());
    m_manager->catProductLogic()->cageOpenedEvent()->invoke(7);
    EXPECT_EQ(opened, 7);
    m_manager->removeCageOpenedListener(id);
    m_manager->catProductLogic()->cageOpenedEvent()->invoke(8);
    // Still 7 after the 8 was sent: the id returned on adding is enough to take the listener off
    // again.
    EXPECT_EQ(opened, 7);
}

TEST_F(CageProduction, BackgroundFollowsTheChosenRowAndAMissingRowIsLogged) {
    // Chosen before build(), which applies the background to the panel; the fixture has rows 0 and
    // 1.
    PlayerDataBase::m_curUsedBgIdx = 1;
    build();
    auto* bg = m_manager->gamePanel()->find("bg")->getComponent<engine::Image>();
    EXPECT_EQ(bg->spritePath(), "ui/board/bg1");
    engine::LogCapture log;
    m_manager->setGameBg(9);
    EXPECT_TRUE(log.contains("background 9"));
    // An unknown row leaves the former picture in place instead of an empty one.
    EXPECT_EQ(bg->spritePath(), "ui/board/bg1");
}

} // namespace
} // namespace gametest
