/*
 * Checks the capsule machine's rules on CapsuleDraw itself, with the rolls laid down by dice and
 * the prizes by the reward table. A draw runs in two stages: initDataList rolls one kind for each
 * tier and gathers the matching rows with their total weight, then a pick rolls within that
 * weight. The rolls are therefore listed as low kind, high kind, prize. Limits, eligibility and
 * fixed prizes are read from the static PlayerData and GameData, so a test has to set these before
 * the call that depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "shop/CapsuleDraw.h"
#include "tests/shop/CapsuleFixture.h"

namespace capsuletest {
namespace {

using zorv::pool_type;

// ---- The kind draw: r in 1..100 over the weights 20, 25, 35, 20 ----

struct KindBand {
    // The roll, taken at the first and the last value of a band, where an off-by-one would show.
    int r;
    ItemType kind;
};

class KindBands : public CapsuleRules, public ::testing::WithParamInterface<KindBand> {};

TEST_P(KindBands, EachRollFallsInItsKindsBand) {
    // The first roll decides the low tier's kind and the second the high tier's; the same value
    // for both tests the bands of both tiers at once.
    dice({GetParam().r, GetParam().r});
    CapsuleDraw draw;
    const auto [low, high] = draw.getPoolItemTypeRandom();
    EXPECT_EQ(low, GetParam().kind);
    EXPECT_EQ(high, GetParam().kind);
}

// The bands end at the running sums of the weights: 20, 20 + 25 = 45, 45 + 35 = 80 and 80 + 20 =
// 100.
INSTANTIATE_TEST_SUITE_P(Weights, KindBands,
                         ::testing::Values(KindBand{1, ITEM_DIAMOND}, KindBand{20, ITEM_DIAMOND},
                                           KindBand{21, ITEM_LOVE}, KindBand{45, ITEM_LOVE},
                                           KindBand{46, ITEM_SHIPING}, KindBand{80, ITEM_SHIPING},
                                           KindBand{81, ITEM_SKIN}, KindBand{100, ITEM_SKIN}));

TEST_F(CapsuleRules, TheThirdKindIsWhicheverTheTableOffersFirst) {
    // Skins ahead of accessories in the table: 46 is a skin.
    GameData::m_rewardItemDatas.clear();
    // Row 30 is added before row 0, so table order and id order disagree here, and the result has
    // to follow the table.
    addPrize(30, pool_type::type_low, ITEM_SKIN, 40, 1, 20);
    addPrize(0, pool_type::type_low, ITEM_SHIPING, 0, 1, 10);
    dice({46, 1});
    CapsuleDraw draw;
    EXPECT_EQ(draw.getPoolItemTypeRandom().first, ITEM_SKIN);
}

TEST_F(CapsuleRules, KindsWithoutEligiblePrizesShrinkTheRoll) {
    // The high tier offers no accessory to a player who has not reached its cat:
    // its kinds are diamond, love, skin (W = 65), so 46 is the skin.
    PlayerDataBase::setCurOpenedCatId(0);
    // Without accessories the high bands are diamond 1..20, love 21..45 and skin 46..65, so 46 is
    // the first roll that gives a skin.
    dice({1, 46});
    CapsuleDraw draw;
    EXPECT_EQ(draw.getPoolItemTypeRandom().second, ITEM_SKIN);
    const auto kinds = CapsuleDraw::eligibleKinds();
    EXPECT_EQ(kinds.second, (std::vector<ItemType>{ITEM_DIAMOND, ITEM_LOVE, ITEM_SKIN}));
}

// ---- The prize pick: b <= r < b + weight ----

TEST_F(CapsuleRules, ThePrizePickCoversEachRowsWeightInTableOrder) {
    // Low diamonds: rows 9 (30), 15 (40), 18 (10), 23 (5): W = 85.
    const std::vector<std::pair<int, int>> cases{{1, 9}, {30, 9}, {31, 15}, {70, 15}, {71, 18}, {80, 18}, {81, 23}, {85, 23}};
    // The rows' bands follow their weights: 1..30 is row 9, 31..70 row 15, 71..80 row 18 and
    // 81..85 row 23. Each case is one end of a band.
    for (const auto& [r, id] : cases) {
        // The two leading 1s make both tiers roll diamonds, which leaves r for pickLow.
        dice({1, 1, r});
        CapsuleDraw draw;
        draw.initDataList();
        ASSERT_EQ(draw.lowDataList, (std::vector<int>{9, 15, 18, 23}));
        ASSERT_EQ(draw.lowAllWeight, 85);
        EXPECT_EQ(draw.pickLow(), id) << "r = " << r;
    }
}

TEST_F(CapsuleRules, PrizeListsHoldOnlyTheirTiersDrawnKind) {
    // Both rolls are the first value of their band. The kinds differ between the tiers, so a list
    // filled with the other tier's kind would be noticed.
    dice({21, 46}); // low love, high accessory
    CapsuleDraw draw;
    draw.initDataList();
    EXPECT_EQ(draw.lowDataList, (std::vector<int>{10, 12, 20, 99}));
    EXPECT_EQ(draw.highDataList, (std::vector<int>{52}));
    EXPECT_EQ(draw.highAllWeight, 5);
}

// ---- Which prizes may come out ----

struct EligibleCase {
    const char* name;
    // The row's id in the reward table: 0 is an accessory, 30 a skin and 9 diamonds.
    int prize;
    int ornamentLevel; // -1: not owned
    int reachedCat;
    bool furnitureDone;
    bool skinOwned;
    bool eligible;
};

class Eligibility : public CapsuleRules, public ::testing::WithParamInterface<EligibleCase> {};

TEST_P(Eligibility, FollowsOwnershipProgressAndTutorial) {
    const EligibleCase& c = GetParam();
    // A level of -1 adds no entry at all, which is how an accessory that is not owned looks; level
    // 0 would be an owned one.
    if (c.ornamentLevel >= 0) PlayerData::m_ornamentData[0] = c.ornamentLevel;
    PlayerDataBase::setCurOpenedCatId(c.reachedCat);
    // Clears just this step's bit, so the other tutorial steps stay as they were.
    if (!c.furnitureDone) PlayerData::m_teachStepVal &= ~(1 << step_buyFurniture);
    // 40 is the skin that prize row 30 gives, not the row's own id.
    if (c.skinOwned) PlayerData::addDecorationSkin(40);
    EXPECT_EQ(CapsuleDraw::isEligible(*GameData::m_rewardItemDatas.find(c.prize)), c.eligible);
}

// An accessory stays in the pool up to level 9 and drops out at 10, and its cat has to be reached.
// A skin needs the furniture step done and must not be owned yet. The diamond row fails both of
// those conditions and still comes out.
INSTANTIATE_TEST_SUITE_P(
    Rows, Eligibility,
    ::testing::Values(EligibleCase{"NewAccessory", 0, -1, 1, true, false, true},
                      EligibleCase{"AccessoryBelowTop", 0, 9, 1, true, false, true},
                      EligibleCase{"AccessoryAtTop", 0, 10, 1, true, false, false},
                      EligibleCase{"AccessoryOfCatNotReached", 0, -1, 0, true, false, false},
                      EligibleCase{"SkinBeforeFurnitureStep", 30, -1, 1, false, false, false},
                      EligibleCase{"SkinOwned", 30, -1, 1, true, true, false},
                      EligibleCase{"SkinNew", 30, -1, 1, true, false, true},
                      EligibleCase{"DiamondsAlways", 9, -1, 0, false, false, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CapsuleRules, AnUnknownAccessoryIsNeverDrawn) {
    // The row has a positive weight of 50, so it is the item id 77 that keeps it out.
    addPrize(60, pool_type::type_low, ITEM_SHIPING, 77, 1, 50);
    EXPECT_FALSE(CapsuleDraw::isEligible(*GameData::m_rewardItemDatas.find(60)));
}

// ---- Broken tables: nothing to draw, never a crash ----

TEST_F(CapsuleRules, RowsWithoutPositiveWeightAreLeftOut) {
    // The capture has to exist before initDataList runs, or the message about the weights would be
    // missed.
    engine::LogCapture logs;
    GameData::m_rewardItemDatas.clear();
    addPrize(1, pool_type::type_low, ITEM_DIAMOND, 0, 10, 0);
    addPrize(2, pool_type::type_low, ITEM_DIAMOND, 0, 20, -5);
    addPrize(3, pool_type::type_low, ITEM_DIAMOND, 0, 30, 4);
    // Only row 3 counts, so the total is 4; adding the -5 would make it negative. 1 and 4 are the
    // ends of the row's band, and 9 lies beyond the total.
    for (int r : {1, 4, 9}) {
        dice({1, 1, r});
        CapsuleDraw draw;
        draw.initDataList();
        EXPECT_EQ(draw.lowDataList, std::vector<int>{3});
        EXPECT_EQ(draw.pickLow(), 3) << "r = " << r;
    }
    EXPECT_TRUE(logs.contains("no positive weight"));
}

// Runs once with no rows and once with rows of weight 0 and -1; both must end the same way, with
// -1 as the id for no prize.
TEST_F(CapsuleRules, AnEmptyOrWeightlessPoolGivesNothingAndClosesTheLowTier) {
    for (bool empty : {true, false}) {
        GameData::m_rewardItemDatas.clear();
        if (!empty) {
            addPrize(1, pool_type::type_low, ITEM_DIAMOND, 0, 10, 0);
            addPrize(2, pool_type::type_high, ITEM_LOVE, 0, 10, -1);
        }
        CapsuleDraw draw;
        draw.initDataList();
        EXPECT_TRUE(draw.lowDataList.empty());
        EXPECT_TRUE(draw.highDataList.empty());
        EXPECT_EQ(draw.pickLow(), -1);
        EXPECT_EQ(draw.pickHigh(), -1);
        // LowState_full also covers a tier with nothing to give, not just a day whose draws are
        // used up.
        EXPECT_EQ(draw.lowState(m_clock->now()), CapsuleDraw::LowState::LowState_full);
        // 10000 diamonds are far above the price, so the refusal can only come from the empty
        // list.
        PlayerData::setDiamond(10000);
        EXPECT_FALSE(draw.canDrawHigh(CapsuleDraw::HighDraw::HighDraw_one));
    }
    // pickPrize guards itself too: an empty list, or a list with a negative total weight, gives
    // -1.
    EXPECT_EQ(CapsuleDraw::pickPrize({}, 0), -1);
    EXPECT_EQ(CapsuleDraw::pickPrize({9}, -3), -1);
}

// ---- Fixed prizes ----

TEST_F(CapsuleRules, TheTutorialDrawGivesItsFixedPrize) {
    // With this step's bit cleared the tutorial draw is still due, and the fixed prize comes
    // before any pick by weight.
    PlayerData::m_teachStepVal &= ~(1 << step_rewardPool);
    dice({1, 1});
    CapsuleDraw draw;
    draw.initDataList();
    EXPECT_EQ(draw.nextLowPrize(m_clock->now()), CapsuleDraw::kTeachPrizeId);
}

TEST_F(CapsuleRules, TheFirstDayFollowsTheFixedListThenDraws) {
    // A first login an hour ago keeps the player within the first day, and the counter at 0 starts
    // the fixed list at its first entry.
    PlayerData::m_firstLoginTime = m_clock->now().addSeconds(-3600);
    PlayerData::m_firstLoginRewardNum = 0;
    CapsuleDraw draw;
    draw.initDataList();
    std::vector<int> got;
    for (int i = 0; i < 9; ++i) got.push_back(draw.nextLowPrize(m_clock->now()));
    EXPECT_EQ(got, (std::vector<int>{18, 20, 0, 9, 10, 101, 15, 99, 12}));
    EXPECT_EQ(PlayerData::m_firstLoginRewardNum, 9);
    // Set after initDataList, so this single roll goes to the pick and not to a kind.
    dice({85});
    EXPECT_EQ(draw.nextLowPrize(m_clock->now()), 23); // the list is used up: a pick (diamonds, r = 85)
}

TEST_F(CapsuleRules, AFixedPrizeMissingFromTheTableIsDrawnInstead) {
    engine::LogCapture logs;
    PlayerData::m_firstLoginTime = m_clock->now();
    // The counter is a position from 0 in the fixed list 18, 20, 0, 9, 10, 101, so 5 points at row
    // 101.
    PlayerData::m_firstLoginRewardNum = 5; // row 101 next
    GameData::m_rewardItemDatas.clear();
    addPrize(9, pool_type::type_low, ITEM_DIAMOND, 0, 10, 30);
    CapsuleDraw draw;
    draw.initDataList();
    EXPECT_EQ(draw.nextLowPrize(m_clock->now()), 9);
    // The counter moves on although the fixed prize was missing, so the next draw does not stop at
    // the same gap.
    EXPECT_EQ(PlayerData::m_firstLoginRewardNum, 6);
    EXPECT_TRUE(logs.contains("not in the reward pool"));
}

// ---- Limits ----

TEST_F(CapsuleRules, TheLowTierWaitsFiveMinutesAndClosesAfterTenDraws) {
    CapsuleDraw draw;
    draw.initDataList();
    const engine::DateTime now = m_clock->now();
    EXPECT_EQ(draw.lowState(now), CapsuleDraw::LowState::LowState_ready); // never drawn
    PlayerData::m_rewardNums = 3;
    PlayerData::m_lastRewardTime = now;
    EXPECT_EQ(draw.lowState(now), CapsuleDraw::LowState::LowState_waiting);
    EXPECT_EQ(CapsuleDraw::lowSecondsLeft(now), 300);
    // The rest is rounded up: 300 - 299.5 = 0.5 second counts as 1, so the countdown does not show
    // 0 while the tier still waits.
    EXPECT_EQ(CapsuleDraw::lowSecondsLeft(now.addSeconds(299.5)), 1);
    EXPECT_EQ(draw.lowState(now.addSeconds(300)), CapsuleDraw::LowState::LowState_ready);
    // A clock set back never makes the wait longer than five minutes.
    EXPECT_EQ(CapsuleDraw::lowSecondsLeft(now.addSeconds(-4000)), 300);
    PlayerData::m_rewardNums = 10;
    // The wait is long over after 1000 seconds, so it is the ten draws that close the tier.
    EXPECT_EQ(draw.lowState(now.addSeconds(1000)), CapsuleDraw::LowState::LowState_full);
}

TEST_F(CapsuleRules, TheTenthDrawIsSpecialOnlyAfterTheFirstDay) {
    // Nine draws done means that the next one is the tenth.
    PlayerData::m_rewardNums = 9;
    EXPECT_TRUE(CapsuleDraw::nextLowIsSpecial(m_clock->now()));
    PlayerData::m_firstLoginTime = m_clock->now().addSeconds(-60);
    EXPECT_FALSE(CapsuleDraw::nextLowIsSpecial(m_clock->now()));
    // Back to an old login but with eight draws done: the next is the ninth, so now the count
    // alone rules it out.
    PlayerData::m_rewardNums = 8;
    PlayerData::m_firstLoginTime = m_clock->now().addSeconds(-3 * 86400.0);
    EXPECT_FALSE(CapsuleDraw::nextLowIsSpecial(m_clock->now()));
}

TEST_F(CapsuleRules, HighDrawsNeedThePriceAndAPrize) {
    CapsuleDraw draw;
    // canDrawHigh also needs a prize in the list, so the lists are filled first and the diamonds
    // decide the rest.
    draw.initDataList();
    PlayerData::setDiamond(59);
    EXPECT_FALSE(draw.canDrawHigh(CapsuleDraw::HighDraw::HighDraw_one));
    PlayerData::setDiamond(60);
    EXPECT_TRUE(draw.canDrawHigh(CapsuleDraw::HighDraw::HighDraw_one));
    // The 60 diamonds that pay for one draw do not cover ten, which cost 600.
    EXPECT_FALSE(draw.canDrawHigh(CapsuleDraw::HighDraw::HighDraw_ten));
    PlayerData::setDiamond(600);
    EXPECT_TRUE(draw.canDrawHigh(CapsuleDraw::HighDraw::HighDraw_ten));
}

} // namespace
} // namespace capsuletest
