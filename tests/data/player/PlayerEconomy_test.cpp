/*
 * Checks how time, boosters, accessories, props and rewards change the player's gold and other
 * holdings. Many tests lay out a small board with makeBoard and placeCat, change the static
 * PlayerData and compare the outcome with amounts worked out by hand. Gold is built from a cat's
 * speed, the seconds, the accessory bonus and the booster factors, and the tests pin down where
 * the payout, the time away and the shown rate combine these differently. Side effects are seen
 * through BroadcastRecorder, hostCalls and callbacks set in PlayerSeams. The expected values count
 * on a fresh state for each test, with 0 gold and 800 love.
 */
#include <cmath>

#include "framework/bus/BroadcastRecorder.h"
#include "tests/data/player/PlayerFixture.h"

namespace playertest {
namespace {

using PlayerEconomy = PlayerTest;

TEST_F(PlayerEconomy, SlotPaysTheWholeCollectedTimeOnceItsIntervalIsReached) {
    makeBoard(1);
    placeCat(0, 0); // 2 gold/s every 5 s
    zorv::BroadcastRecorder bus({BaseData::BROADCAST_Flush_Money});
    // -1 means nothing was paid yet. The calls add up to 2, 4 and 6 seconds; the third passes the
    // interval of 5 and pays all 6, so the timing returns to 0 with no second carried over.
    EXPECT_EQ(slot(0).updateProductMoney(2), -1);
    EXPECT_EQ(slot(0).updateProductMoney(2), -1);
    EXPECT_DOUBLE_EQ(slot(0).updateProductMoney(2), 12); // 6 s x 2
    EXPECT_FLOAT_EQ(slot(0).m_timing, 0);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 12);
    // The two calls that paid nothing sent no broadcast.
    EXPECT_EQ(bus.count(BaseData::BROADCAST_Flush_Money), 1u);
}

TEST_F(PlayerEconomy, SlotWithoutAnOpenedCatPaysNothing) {
    makeBoard(3);
    placeCat(0, 0, false);
    slot(1).m_isGift = true;
    // Slot 0 has a cat that is not opened, slot 1 is a gift and slot 2 is empty. 100 seconds is
    // far beyond the 5 s interval of cat 0, so its state and not the time holds back the payout.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slot(i).updateProductMoney(100), -1) << i;
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
}

TEST_F(PlayerEconomy, AccessoriesAndBoostersRaiseTheSlotPayout) {
    makeBoard(1);
    placeCat(0, 1); // 4 gold/s, wears accessories 0 and 1
    PlayerData::addOrnamentDataById(0, 2); // 10 + 2 x 5 = 20 %
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 100);
    const double gold = slot(0).updateProductMoney(5);
    // 4 x 5 = 20, with the 20 % bonus 24, doubled by the booster 48. The tolerance takes up the
    // rounding of 1.2.
    EXPECT_NEAR(gold, 4 * 5 * 1.2 * 2, 1e-4);
}

TEST_F(PlayerEconomy, OffLineSpanIncludesTheAdvertMultiplier) {
    makeBoard(1);
    placeCat(0, 0);
    PlayerData::m_remainTime = 100;
    PlayerData::m_catProductTimes = 2;
    // 300 s away: 200 plain seconds + 100 seconds counted twice = 400.
    EXPECT_DOUBLE_EQ(PlayerData::getOffLineGold(300), 2 * 400.0);
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, 100); // the caller counts the clock down
}

struct BoosterCase {
    float left;
    double expected; // for a cat of speed 2 over 200 s, accessory bonus 0
};
// PlayerTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class OffLineDoubleGold : public PlayerTest, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(OffLineDoubleGold, BoosterEitherCoversTheSpanOrAddsItsOwnSeconds) {
    makeBoard(1);
    placeCat(0, 0);
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, GetParam().left);
    // With 50 s left the booster adds its seconds at double on top of the plain span: 400 + 200 =
    // 600. With 300 s left it covers all 200 s and doubles the whole: 800.
    EXPECT_DOUBLE_EQ(slot(0).getOfflineMoney(200), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Spans, OffLineDoubleGold,
                         ::testing::Values(BoosterCase{50, 2 * 200.0 + 2 * 50.0 * 2}, BoosterCase{300, 2 * 200.0 * 2}));

// A negative span, as from a clock set back, counts as no time. Each clock starts at a value other
// than 0, because a plain subtraction of -500 would lengthen it: the booster's 30 s would become
// 530.
TEST_F(PlayerEconomy, TimeAwayIsNeverNegative) {
    makeBoard(1);
    placeCat(0, 0);
    slot(0).m_timing = 3;
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 30);
    EXPECT_DOUBLE_EQ(PlayerData::getOffLineGold(-500), 0);
    EXPECT_FLOAT_EQ(slot(0).m_timing, 3);
    EXPECT_DOUBLE_EQ(slot(0).getOfflineMoney(-500), 0);
    EXPECT_FLOAT_EQ(slot(0).m_timing, 3);
    PlayerData::propOffLineUsedUpdate(-500, zorv::Game_Mode_none);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 30);
    PlayerData::setGoldProductTimes(2, 40);
    PlayerData::Instance()->SubtractGoldProductTimesExistTime(-500);
    EXPECT_FLOAT_EQ(PlayerData::m_remainTime, 40);
}

TEST_F(PlayerEconomy, ShownGoldRateCountsEveryOwnedAccessoryOneLevelLower) {
    makeBoard(3);
    placeCat(0, 0); // 2/s
    placeCat(1, 1); // 4/s
    placeCat(2, 2, false);
    PlayerData::addOrnamentDataById(0, 3); // shown: 10 + 5 x (3 - 1) = 20 %
    PlayerData::changeOrnamentState(0);    // taken off: still counts
    PlayerData::m_catProductTimes = 2;
    PlayerData::addPropBufExistTime(Prop_type_fiveTimesGold, 10);
    // Opened cats give 2 + 4 = 6, and the third is left out. Times 2 for the advert, 5 for the
    // booster and 1.2 for the accessory makes 72. The payout test above reaches the same 20 % at
    // level 2, here it takes level 3.
    EXPECT_NEAR(PlayerData::getAllCatProduct(), 1.2 * (6 * 2 * 5), 1e-9);
}

TEST_F(PlayerEconomy, UsePropNeverSpendsWhatIsNotHeld) {
    EXPECT_FALSE(PlayerData::useProp(100, 1)); // never added
    // A refused use must not leave an entry behind, as a lookup with operator[] would.
    EXPECT_FALSE(PlayerData::m_propNum.contains(100));

    PlayerData::addProp(100, 1);
    EXPECT_FALSE(PlayerData::useProp(100, 2)); // fewer held than asked
    EXPECT_EQ(PlayerData::getPropNum(100), 1);
    EXPECT_FALSE(PlayerData::existPropBuf(Prop_type_doubleGold));

    EXPECT_TRUE(PlayerData::useProp(100, 1)); // the last one
    EXPECT_EQ(PlayerData::getPropNum(100), 0);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 300);

    EXPECT_FALSE(PlayerData::useProp(100, 1)); // none left: no debt
    EXPECT_EQ(PlayerData::getPropNum(100), 0);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 300);
}

TEST_F(PlayerEconomy, OneUseAddsTheRunningTimeOnceAndUsesStack) {
    PlayerData::addProp(100, 5);
    EXPECT_TRUE(PlayerData::useProp(100, 2));
    EXPECT_TRUE(PlayerData::useProp(100, 1));
    EXPECT_EQ(PlayerData::getPropNum(100), 2);
    // Each call adds 300 s whatever the amount: using 2 and then 1 gives 600 s, not 900, while the
    // stack falls from 5 to 2 and the host is told the amounts.
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 600);
    EXPECT_EQ(hostCalls("onUse"), (std::vector<std::string>{"Prop_type_doubleGold|2", "Prop_type_doubleGold|1"}));
}

TEST_F(PlayerEconomy, DiscountPropOnlyLowersTheCount) {
    PlayerData::addProp(106, 2);
    EXPECT_TRUE(PlayerData::useProp(106, 1));
    EXPECT_EQ(PlayerData::getPropNum(106), 1);
    EXPECT_FALSE(PlayerData::existPropBuf(Prop_type_catDiscount));
}

TEST_F(PlayerEconomy, AutoMergePropMergesOnlyWhileAMergeModeExists) {
    int merges = 0;
    PlayerData::addProp(102, 2);
    EXPECT_TRUE(PlayerData::useProp(102, 1)); // decoration mode: only the clock starts
    EXPECT_EQ(merges, 0);
    // An empty callback stands for a mode without merging, so the first use merged nothing. Each
    // use adds 120 s either way. The lambda refers to a local and must not be called after this
    // test ends.
    PlayerSeams::autoCompound = [&] { ++merges; };
    EXPECT_TRUE(PlayerData::useProp(102, 1));
    EXPECT_EQ(merges, 1);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_autoComp), 240);
}

TEST_F(PlayerEconomy, OnLineClocksRunOnlyInTheirMode) {
    zorv::Global::m_currentGame = zorv::Game_Mode_Compound;
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 10);  // both modes
    PlayerData::addPropBufExistTime(Prop_type_doubleLove, 10);  // decoration only
    PlayerData::addPropBufExistTime(Prop_type_autoComp, 10);    // merge only
    PlayerData::propUsedUpdate(4);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 6);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleLove), 10);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_autoComp), 6);
    // Exactly 0 is enough to end these boosters, unlike the advert multiplier tested further down,
    // which needs one more subtraction.
    PlayerData::propUsedUpdate(6); // lands on 0: the booster ends
    EXPECT_FALSE(PlayerData::existPropBuf(Prop_type_doubleGold));
    EXPECT_FALSE(PlayerData::existPropBuf(Prop_type_autoComp));
    EXPECT_TRUE(PlayerData::existPropBuf(Prop_type_doubleLove));
}

TEST_F(PlayerEconomy, OffLineClocksLoseTheSpanOfTheirMode) {
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 100); // mode -1
    PlayerData::addPropBufExistTime(Prop_type_autoComp, 100);   // merge mode
    // A booster without a mode of its own loses time here, 100 - 30 = 70; the merge booster waits
    // for a span spent in merge mode.
    PlayerData::propOffLineUsedUpdate(30, zorv::Game_Mode_none);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_doubleGold), 70);
    EXPECT_FLOAT_EQ(PlayerData::getPropBufExistTime(Prop_type_autoComp), 100);
    PlayerData::propOffLineUsedUpdate(100, zorv::Game_Mode_Compound);
    EXPECT_FALSE(PlayerData::existPropBuf(Prop_type_autoComp));
}

TEST_F(PlayerEconomy, BoosterFactorsMultiply) {
    EXPECT_FLOAT_EQ(PlayerData::goldPropFactor(), 1);
    PlayerData::addPropBufExistTime(Prop_type_fiveTimesGold, 1);
    EXPECT_FLOAT_EQ(PlayerData::goldPropFactor(), 5);
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 1);
    EXPECT_FLOAT_EQ(PlayerData::goldPropFactor(), 10);
    // Love has a factor of its own; the running gold boosters, 5 x 2, do not enter it.
    PlayerData::addPropBufExistTime(Prop_type_doubleLove, 1);
    EXPECT_FLOAT_EQ(PlayerData::Instance()->getCatLoveProductTimesWithProp(), 2);
}

TEST_F(PlayerEconomy, AdvertMultiplierThatLandsOnZeroEndsWithTheNextSubtraction) {
    PlayerDataBase* player = PlayerData::Instance();
    player->SetGoldProductTimes(2, 10);
    player->SubtractGoldProductTimesExistTime(10);
    EXPECT_EQ(player->GetGoldProductTimes(), 2);
    EXPECT_FLOAT_EQ(player->GetGoldProductTimesExistTime(), 0);
    // One more short step would take the clock below 0: only now does the factor return to 1, and
    // the clock stays at 0.
    player->SubtractGoldProductTimesExistTime(0.016f);
    EXPECT_EQ(player->GetGoldProductTimes(), 1);
    EXPECT_FLOAT_EQ(player->GetGoldProductTimesExistTime(), 0);
}

TEST_F(PlayerEconomy, CatPriceGrowsByOnePercentPowers) {
    // Cost 100: each purchase multiplies by 1.01^(n + 3), the power in single precision.
    double expected = 100;
    EXPECT_DOUBLE_EQ(PlayerData::getPrice(0, 0), 100);
    for (int n = 1; n <= 6; ++n) {
        // The loop counts from 1, so the power n + 3 of the purchase before reads n + 2 here: the
        // first purchase multiplies by 1.01^3, the second by 1.01^4. The power has to be taken in
        // float, as a double one would miss the comparison by more than EXPECT_DOUBLE_EQ allows.
        expected *= static_cast<double>(std::pow(1.01f, static_cast<float>(n + 2)));
        EXPECT_DOUBLE_EQ(PlayerData::getPrice(0, n), expected) << n;
    }
    // Two purchases add their powers, 3 + 4 = 7, which gives about 107.21. The wider tolerance
    // takes up the float rounding.
    EXPECT_NEAR(PlayerData::getPrice(0, 2), 100 * std::pow(1.01, 7), 1e-4);
}

TEST_F(PlayerEconomy, BuyingCountsPurchasesPerCat) {
    EXPECT_DOUBLE_EQ(PlayerData::getBuyPrice(0), 100);
    // at() throws for a missing key, so an entry of 0 has to exist once the price was asked for.
    EXPECT_EQ(PlayerData::shopBuyNum.at(0), 0);
    PlayerData::addBuyNum(0);
    PlayerData::addBuyNum(0);
    EXPECT_DOUBLE_EQ(PlayerData::getBuyPrice(0), PlayerData::getPrice(0, 2));
}

TEST_F(PlayerEconomy, AccessoryGrantsKeepTheWornState) {
    PlayerData::addOrnamentDataById(0, 1);
    PlayerData::addOrnamentDataById(0, 1);
    EXPECT_EQ(PlayerData::m_ornamentData.at(0), 2);
    EXPECT_TRUE(PlayerData::isOpenOrnamentLevel(0));
    PlayerData::m_ornamentData[1] = -2;
    PlayerData::addOrnamentDataById(1, 1);
    // The grant raises the level away from 0: a taken-off -2 becomes -3 and stays off.
    EXPECT_EQ(PlayerData::m_ornamentData.at(1), -3);
    EXPECT_EQ(PlayerData::getOrnamentLevel(1), 3);
    EXPECT_FALSE(PlayerData::isOpenOrnamentLevel(1));
    EXPECT_EQ(PlayerData::getOrnamentLevel(7), -1);
    EXPECT_FALSE(PlayerData::changeOrnamentState(7));
    // Accessory 1 is taken off and still counts, here and in the bonus below.
    EXPECT_EQ(PlayerData::getOrnamentNumByCatId(1), 2);
    // Bonus in percent: (10 + 2 x 5) + (10 + 3 x 5).
    EXPECT_FLOAT_EQ(PlayerData::GetOrnamentsBuffByCatData(BaseData::m_catDatas.at(1)), 45);
    EXPECT_FLOAT_EQ(PlayerData::Instance()->getOrnamentsBuffByCatId(1), 0.45f);
}

TEST_F(PlayerEconomy, BundleGrantsEveryLineThePopupShows) {
    int shown = -1;
    PlayerSeams::showRewardPopup = [&](int id) { shown = id; };
    makeBoard(1);
    placeCat(0, 0); // 2 gold/s shown
    // The three lists pair by position: kind, id, amount. The lines take effect in this order, so
    // the accessory in line three raises the rate that the hour of gold in line five is worth.
    GameData::m_itemData.insert(
        50, makeBundle(50, {ITEM_COIN, ITEM_DIAMOND, ITEM_SHIPING, ITEM_DAOJU, ITEM_MONEY_HOUR, ITEM_LOVE, ITEM_SKIN,
                            ITEM_CHUNK, ITEM_RACK_STAGE},
                       {0, 0, 1, 101, 0, 0, 41, 0, 3}, {7, 3, 2, 4, 1, 25, 1, 9, 1}));
    PlayerData::addItemByIdx(50, true, false);
    EXPECT_EQ(shown, 50);
    // The hour is worth the rate shown after the accessory line above it: 2 x 1.15 per second.
    EXPECT_NEAR(PlayerData::Gold(), 7 + 2 * 1.15 * 3600, 1e-6);
    EXPECT_EQ(PlayerData::Diamond(), 3);
    EXPECT_EQ(PlayerData::m_ornamentData.at(1), 2);
    EXPECT_EQ(PlayerData::getPropNum(101), 4);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 800 + 25);
    EXPECT_TRUE(PlayerData::checkDecorationSkin(41));
    EXPECT_EQ(PlayerData::Chuck(), 9);
    EXPECT_EQ(hostCalls("onTdReward"), std::vector<std::string>{"item_rewardbundle50|3"});
}

TEST_F(PlayerEconomy, HourOfGoldIsTheShownRateIncludingBoosters) {
    makeBoard(1);
    placeCat(0, 0);
    PlayerData::m_catProductTimes = 2;
    PlayerData::addPropBufExistTime(Prop_type_doubleGold, 5);
    GameData::m_itemData.insert(51, makeBundle(51, {ITEM_MONEY_HOUR}, {0}, {1}));
    const double rate = PlayerData::getAllCatProduct();
    PlayerData::addItemByIdx(51, false, false);
    // The rate is 2 x 2 for the advert x 2 for the booster = 8, so one hour is worth 28800
    // although the booster has only 5 s left.
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), rate * 3600);
    EXPECT_DOUBLE_EQ(rate, 8);
}

TEST_F(PlayerEconomy, NegativeBundleOpensAndGrantsNothing) {
    bool shown = false;
    PlayerSeams::showRewardPopup = [&](int) { shown = true; };
    PlayerData::addItemByIdx(-1, true, false);
    PlayerData::addItemByIdx(999, true, false); // not in the table
    EXPECT_FALSE(shown);
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 0);
}

TEST_F(PlayerEconomy, CapsulePrizesGrantTheirKindAndAlwaysRefreshMoney) {
    makeBoard(1);
    placeCat(0, 0);
    auto prize = [](int id, ItemType type, int rewardId, int num) {
        RewardItemData r;
        r.m_id = id;
        r.m_rewardType = type;
        r.m_rewardId = rewardId;
        r.m_rewardNum = num;
        GameData::m_rewardItemDatas.insert(id, r);
    };
    prize(0, ITEM_DAOJU, 103, 5);
    prize(1, ITEM_MONEY_HOUR, 0, 2);
    prize(2, ITEM_CHUNK, 0, 6);
    prize(3, ITEM_SKIN, 40, 1);
    prize(4, ITEM_RACK_STAGE, 2, 1);
    zorv::BroadcastRecorder bus({BaseData::BROADCAST_Flush_Money});
    for (int id = 0; id < 5; ++id) PlayerData::addItemByRewardPool(id);
    EXPECT_EQ(PlayerData::getPropNum(103), 1); // one prop whatever the amount
    // Two hours of 3600 s at 2 gold/s, 14400.
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 2 * 3600 * 2);
    EXPECT_EQ(PlayerData::Chuck(), 6);
    EXPECT_TRUE(PlayerData::checkDecorationSkin(40));
    // One broadcast per prize, also for those that grant no gold.
    EXPECT_EQ(bus.count(BaseData::BROADCAST_Flush_Money), 5u);
}

TEST_F(PlayerEconomy, BaseItemOfAnotherKindChangesNothingAndStillSaves) {
    PlayerData::completeTeach(step_catCompound);
    // With the old file gone, the one found below can only come from addBaseItemNum.
    std::filesystem::remove(PlayerData::saveFilePath());
    PlayerData::addBaseItemNum(ITEM_SKIN, 5);
    EXPECT_TRUE(engine::Files::isFile(PlayerData::saveFilePath()));
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 800);
    PlayerData::addBaseItemNum(ITEM_CHUNK, 5);
    PlayerData::addBaseItemNum(ITEM_LOVE, 5);
    EXPECT_EQ(PlayerData::Chuck(), 5);
    EXPECT_DOUBLE_EQ(PlayerData::Love(), 805);
}

TEST_F(PlayerEconomy, GoldRatioAchievementOnlyRises) {
    makeBoard(2);
    placeCat(0, 0);
    placeCat(1, 1);
    PlayerData::initAchieve();
    PlayerData::addOrnamentDataById(0, 1); // (10/100 + 1) x 6 = 6.6 -> 6
    EXPECT_DOUBLE_EQ(PlayerData::getAchiveValue(ACHIEVE_GOLDRATIO), 6);
    // Without this cat the ratio would be 1.1 x 2 = 2.2, cut to 2; the new check has to keep the 6
    // reached before.
    placeCat(1, -1);
    PlayerData::cheackGoldratioAchive();
    EXPECT_DOUBLE_EQ(PlayerData::getAchiveValue(ACHIEVE_GOLDRATIO), 6);
}

} // namespace
} // namespace playertest
