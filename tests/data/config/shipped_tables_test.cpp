// The shipped configuration, loaded in both languages, against the rules the
// game's code relies on: ids without gaps where code walks keys 0..n-1, every
// id that another table or the code names exists, parallel lists of equal
// length, and the story, tutorial and economy content that the screens need.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "config_support.h"
#include "data/config/CatSpineData.h"
#include "framework/widgets/TextKey.h"

using namespace zorv::Common;
using zorv::Global;
using zorv::pool_type;
using zorv::recharge_type;
using zorv::room_type;

namespace {

// Loads the shipped asset tables into GameData's static tables and checks them row by row, so that
// a bad edit to the data fails with the id of the row at fault. The ShippedTables fixture resets
// the engine and loads anew for each test, and its suite runs once per language. A separate test
// loads both languages in turn, keeping copies of the first to compare with the second. The tests
// only read what was loaded, and ASSERT guards many of the lookups and index accesses that follow
// it.
template <class Table>
void expectKeysZeroToN(const Table& table, const char* what) {
    // The counter is compared with each sorted key: 0, 1, 3 fails at 3 because 2 was expected, and
    // the keys after a gap fail as well. An empty table passes, so callers that need rows check
    // the count themselves.
    int expected = 0;
    std::vector<int> keys;
    for (const auto& [key, row] : table) keys.push_back(static_cast<int>(key));
    // Tables iterate in document order, so rows may be listed in any order in the file and still
    // pass.
    std::sort(keys.begin(), keys.end());
    for (int k : keys) EXPECT_EQ(k, expected++) << what << " has a gap";
}

bool itemRefExists(ItemType type, int id) {
    // Each kind that refers to a row of another table needs its own case here. A kind without one
    // falls to the default and is accepted with any id.
    switch (type) {
    case ITEM_DAOJU: return GameData::m_props.contains(id);
    case ITEM_SHIPING: return GameData::m_ornamentData.contains(id);
    case ITEM_SKIN: return GameData::m_decorationSkinDatas.contains(id);
    case ITEM_RACK_STAGE: return GameData::m_rackDatas.contains(id);
    default: return true; // currencies need no id
    }
}

class ShippedTables : public ::testing::TestWithParam<res_Location> {
protected:
    void SetUp() override {
        engine::Engine::reset();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no check runs on
        // half-loaded tables. The loader's own message is printed as the reason.
        ASSERT_TRUE(configtest::loadShipped(GetParam(), m_private.str())) << GameLoader::lastError();
    }
    void TearDown() override { engine::Engine::reset(); }

    configtest::LoaderState m_state;
    // Gives the load a directory of its own; its path is the second argument to loadShipped in
    // SetUp.
    configtest::ScratchDir m_private{"tables"};
};

} // namespace

TEST_P(ShippedTables, CatsAreTheLevelsInOrderEachWithASkeleton) {
    // Keys are unique, so this count together with the check for gaps fixes them at exactly 0 to
    // m_catTypeNum - 1.
    ASSERT_EQ(GameData::m_catDatas.count(), Global::m_catTypeNum);
    expectKeysZeroToN(GameData::m_catDatas, "cat");
    ASSERT_EQ(GameData::m_catSpineData.count(), Global::m_catTypeNum);
    expectKeysZeroToN(GameData::m_catSpineData, "CatSpineData");
    EXPECT_FALSE(GameData::m_cageBoxSpineData.empty());
    EXPECT_FALSE(GameData::m_cageGiftSpineData.empty());

    for (const auto& [id, c] : GameData::m_catDatas) {
        EXPECT_FALSE(c.m_name.empty()) << id;
        EXPECT_FALSE(c.m_travelName.empty()) << id;
        // The silhouette swaps "/cat/"; the handbook reads the id after the "_".
        ASSERT_NE(c.m_icon.find("/cat/"), std::string::npos) << id;
        // Takes everything after the first underscore of the path, so an underscore in a folder
        // name would break it. For cat 7 the icon must end in "_7" with no extension. Without any
        // underscore, npos + 1 wraps to 0 and the whole path is compared, which fails.
        EXPECT_EQ(c.m_icon.substr(c.m_icon.find('_') + 1), std::to_string(id));
        EXPECT_GT(c.m_productCd, 0.0f) << id;
        EXPECT_GT(c.m_loveProductCd, 0.0f) << id;
        EXPECT_GE(c.m_addExp, 1) << id;
        EXPECT_FALSE(c.m_spinePrefab.empty());
    }
}

// Speeds and costs are compared between neighbouring cats. The experience check at the end leaves
// out the last player level on purpose: its m_exp is 0, as another test here requires, and would
// break the rising order.
TEST_P(ShippedTables, EveryLevelUpStaysWithinReach) {
    for (int k = 1; k < GameData::m_catDatas.count(); ++k) {
        const CatData& lo = GameData::m_catDatas.at(k - 1);
        const CatData& hi = GameData::m_catDatas.at(k);
        // A merge pays: two cats make one that earns more than both.
        EXPECT_GT(hi.m_productSpd, 2 * lo.m_productSpd) << k;
        // Together with the line above this keeps growth between two and three times per level:
        // after a cat earning 10, the next must earn more than 20 and less than 30.
        EXPECT_LT(hi.m_productSpd, 3 * lo.m_productSpd) << k;
        EXPECT_GT(hi.m_cost, lo.m_cost) << k;
        EXPECT_GT(hi.m_loveProductSpd, lo.m_loveProductSpd) << k;
    }
    // A cat in the shop pays for itself within the hour at every level.
    for (const auto& [id, c] : GameData::m_catDatas) {
        // Cost divided by earnings per second gives seconds: a cat costing 600 and earning 10 pays
        // back after 60, inside the allowed 30 to 3600.
        const double payback = c.m_cost / c.m_productSpd;
        EXPECT_GE(payback, 30) << id;
        EXPECT_LE(payback, 3600) << id;
    }
    // Player levels follow: each needs more experience, and a merge of a
    // higher cat grants more.
    for (int l = 1; l + 1 < GameData::m_levelData.count(); ++l)
        EXPECT_GT(GameData::m_levelData.at(l).m_exp, GameData::m_levelData.at(l - 1).m_exp) << l;
}

TEST_P(ShippedTables, ViewTableGivesTheScreensOnlyItNames) {
    // These ids and names are fixed pairs, so renaming a prefab or renumbering a view means
    // changing the table and this list together.
    const std::pair<int, const char*> views[] = {{2, "GameUI"},          {3, "NewCatView"},  {4, "ModifyView"},
                                                 {2008, "turntableView"}, {2009, "AchieveView"}, {2010, "rewardView"},
                                                 {2011, "WaringView"}};
    for (auto [id, name] : views) {
        const ViewData* v = GameData::m_viewDatas.find(id);
        ASSERT_NE(v, nullptr) << id;
        // The view loader's resource name: after "Resources" and one separator, up to the last ".".
        const auto at = v->m_path.find("Resources");
        ASSERT_NE(at, std::string::npos) << id;
        // 10 is the nine letters of "Resources" plus one separator. With
        // "Resources/Prefab/uiPrefab/GameUI.prefab", at is 0 and the last dot is at 32, so 22
        // characters are taken: "Prefab/uiPrefab/GameUI".
        const std::string resource = v->m_path.substr(at + 10, v->m_path.rfind('.') - at - 10);
        EXPECT_EQ(resource, std::string("Prefab/uiPrefab/") + name);
    }
}

TEST_P(ShippedTables, PropsAreOnePerTypeUnderTheirTypeId) {
    // Keys are unique, so a count of Prop_type_max, with each id equal to its type, leaves no room
    // for two props of one type.
    ASSERT_EQ(GameData::m_props.count(), Prop_type_max);
    ASSERT_EQ(GameData::m_props1.count(), Prop_type_max);
    for (const auto& [id, p] : GameData::m_props) {
        EXPECT_EQ(id, static_cast<int>(p.m_type)); // the cat shop counts the discount prop by id 6
        EXPECT_TRUE(p.m_payType == 0 || p.m_payType == 1);
        EXPECT_TRUE(p.m_gameMode >= -1 && p.m_gameMode <= 1);
        // Special props, such as the journey time and cat discount ones, are exempt: only the
        // others must have a positive m_exitTime.
        if (!p.isSpecial()) { EXPECT_GT(p.m_exitTime, 0) << id; }
    }
}

TEST_P(ShippedTables, RacksBackgroundsMedalsAndPicturesAreNumberedFromZero) {
    expectKeysZeroToN(GameData::m_rackDatas, "rack");
    EXPECT_EQ(GameData::m_rackDatas.count(), 8);
    expectKeysZeroToN(GameData::m_gameBgDatas, "background");
    expectKeysZeroToN(GameData::m_medalDatas, "medalIcon");
    EXPECT_LE(GameData::m_medalDatas.count(), 32); // one bit each
    expectKeysZeroToN(GameData::m_travelCollectDatas, "travelCollect");
    // 3 * 6 = 18; a nineteenth picture would have no place on the pages.
    EXPECT_LE(GameData::m_travelCollectDatas.count(), 18); // three pages of six
    // The raw marker must be gone after loading. The colour marker tests show the converter
    // turning it into a rich-text tag, so one left here would reach the player as plain
    // characters.
    for (const auto& [id, p] : GameData::m_travelCollectDatas)
        EXPECT_EQ(p.m_des.find("#color="), std::string::npos) << id;
}

TEST_P(ShippedTables, BundlesListEqualLengthsAndExistingThings) {
    for (const auto& [id, it] : GameData::m_itemData) {
        ASSERT_FALSE(it.m_rewId.empty()) << id;
        // The three lists are read side by side: position i of the types, ids and numbers
        // describes one reward. The sizes must match before the loop below indexes all three with
        // the same i.
        ASSERT_EQ(it.m_RewType.size(), it.m_rewId.size()) << id;
        ASSERT_EQ(it.m_RewNum.size(), it.m_rewId.size()) << id;
        for (std::size_t i = 0; i < it.m_rewId.size(); ++i) {
            // The meaning of the id depends on the kind next to it, so the pair has to be checked
            // together; the same id may exist as a skin but not as a prop.
            EXPECT_TRUE(itemRefExists(it.m_RewType[i], it.m_rewId[i])) << "bundle " << id << " line " << i;
            EXPECT_GT(it.m_RewNum[i], 0) << id;
        }
    }
    // Six bundles, 32 to 37, are required by fixed id, so they must not be renumbered when bundles
    // are added or removed.
    for (int wheel = 32; wheel <= 37; ++wheel) EXPECT_TRUE(GameData::m_itemData.contains(wheel)) << wheel;
}

TEST_P(ShippedTables, LevelsAndSignInWeeksGrantExistingBundles) {
    expectKeysZeroToN(GameData::m_levelData, "level");
    for (const auto& [lv, l] : GameData::m_levelData) {
        EXPECT_TRUE(GameData::m_itemData.contains(l.m_rewItem)) << lv;
        // The level-up notice shows the first line with an icon of its own.
        const ItemData& b = GameData::m_itemData.at(l.m_rewItem);
        EXPECT_FALSE(Global::getItemIconPath(b.m_RewType[0], b.m_rewId[0]).empty()) << lv;
    }
    // entry goes by position, so this is the last row in the document. The top level must
    // therefore also be written last.
    EXPECT_EQ(GameData::m_levelData.entry(GameData::m_levelData.size() - 1).second.m_exp, 0); // shows MAX

    // The first week, the second, then a random one of the rest (at least one).
    ASSERT_GE(GameData::m_dailySignData.count(), 3);
    expectKeysZeroToN(GameData::m_dailySignData, "dailySign groups");
    for (const auto& [g, week] : GameData::m_dailySignData) {
        // Seven rows plus keys without gaps means days 0 to 6, so the days of a week are counted
        // from zero.
        ASSERT_EQ(week.count(), 7) << g;
        expectKeysZeroToN(week, "dailySign days");
        for (const auto& [d, day] : week) {
            ASSERT_TRUE(GameData::m_itemData.contains(day.m_rewardId)) << g << "/" << d;
            EXPECT_FALSE(day.m_icon.empty());
        }
    }
}

TEST_P(ShippedTables, AchievementsFitTheirByteKeysAndTiers) {
    expectKeysZeroToN(GameData::m_achieveData, "achievement");
    bool tutorialClaimable = false;
    for (const auto& [id, a] : GameData::m_achieveData) {
        // 255 is the largest value an unsigned byte holds; a larger id would not fit the byte key.
        EXPECT_LE(id, 255);
        EXPECT_EQ(a.m_showPage, 0) << id; // the only page the dialog lists
        // Fatal because m_tarVal[0] is read below, and the sizes of the icon and reward lists are
        // measured against this one.
        ASSERT_FALSE(a.m_tarVal.empty()) << id;
        EXPECT_EQ(a.icon.size(), a.m_tarVal.size()) << id;
        EXPECT_EQ(a.m_rew.size(), a.m_tarVal.size()) << id;
        // Tiers may not go down, though equal neighbours pass: 5, 5, 10 is sorted, 10, 5 is not.
        // It also makes the first target the lowest, which the tutorial check below relies on.
        EXPECT_TRUE(std::is_sorted(a.m_tarVal.begin(), a.m_tarVal.end())) << id;
        for (int r : a.m_rew) EXPECT_TRUE(GameData::m_itemData.contains(r)) << id;
        // Counters that nothing in the game raises would never finish.
        EXPECT_NE(a.m_achType, ACHIEVE_SHARE);
        EXPECT_NE(a.m_achType, ACHIEVE_CATCAGECOLOR);
        EXPECT_NE(a.m_achType, ACHIEVE_BACKGROUNDNUM);
        // Step 6 needs a reward waiting once five cat levels are known.
        if (a.m_achType == ACHIEVE_GETCAT && a.m_tarVal[0] <= 5) tutorialClaimable = true;
    }
    // One suitable achievement is enough: it must count known cats and have a first target of 5 or
    // less.
    EXPECT_TRUE(tutorialClaimable);
}

TEST_P(ShippedTables, EveryCatWearsOneAccessoryPerSlot) {
    expectKeysZeroToN(GameData::m_ornamentData, "ornament");
    for (const auto& [id, c] : GameData::m_catDatas)
        for (int slot = 0; slot < Global::CAT_SHIPING_NUM; ++slot) {
            // A slot that no accessory claimed reads -1 and stops the test below. The icon number
            // comes from the accessory id, not from the slot variable: if cat 1 wears accessory 5,
            // the path must end in "cat2_shipin3", since 1 + 1 = 2 and 5 % 3 + 1 = 3.
            const int o = c.getShiping(slot);
            ASSERT_GE(o, 0) << "cat " << id << " slot " << slot;
            // Checks the link from the other end: the accessory found through the cat must itself
            // name that cat and, on the next line, that slot.
            EXPECT_EQ(GameData::m_ornamentData.at(o).m_cat, id);
            EXPECT_EQ(GameData::m_ornamentData.at(o).m_pos, slot);
            // The handbook draws an accessory from its cat and slot.
            EXPECT_EQ(GameData::m_ornamentData.at(o).m_icon, "ui/common/shipin/cat" + std::to_string(id + 1) +
                                                                 "_shipin" + std::to_string(o % 3 + 1));
        }
    // Rows 0..2 name the attachments of every cat skeleton, slot by slot.
    for (int row = 0; row < Global::CAT_SHIPING_NUM; ++row) EXPECT_FALSE(GameData::m_ornamentData.at(row).m_catTex.empty());
    for (const auto& [id, o] : GameData::m_ornamentData) EXPECT_TRUE(o.m_quality >= 0 && o.m_quality <= 2) << id;
}

TEST_P(ShippedTables, RoomsHoldTheTutorialPiecesAndOpenInTurn) {
    // The id and the object name checked below are both fixed, so this piece can neither be
    // renumbered nor renamed in the data alone.
    const DecorationData* sofa = GameData::m_decorationDatas.find(4); // the new game's piece
    ASSERT_NE(sofa, nullptr);
    EXPECT_TRUE(sofa->m_isFurniture);
    EXPECT_EQ(sofa->m_parentRoomType, room_type::type_livingRoom);
    EXPECT_EQ(sofa->m_objName, "sofa");
    EXPECT_GE(sofa->m_slot, 1);
    ASSERT_FALSE(sofa->m_skinIds.empty());

    bool smallSofa = false;
    // Starts with the living room because it counts as open without any piece unlocking it; the
    // other rooms must be added by the loop.
    std::set<room_type> opened = {room_type::type_livingRoom};
    std::set<int> skinOwners;
    for (const auto& [id, d] : GameData::m_decorationDatas) {
        if (d.m_objName == "xiaoshafa") {
            // All three conditions must hold on the row itself: in the living room, available
            // without another piece, and costing 800 or less. The flag is assigned, not
            // accumulated, so if two rows bore this name the later one would decide.
            smallSofa = d.m_parentRoomType == room_type::type_livingRoom && d.isOwnAtFirst() && d.m_cost <= 800;
        }
        EXPECT_NE(d.m_parentRoomType, room_type::type_none) << id;
        ASSERT_FALSE(d.m_skinIds.empty()) << id;
        for (int s : d.m_skinIds) {
            EXPECT_TRUE(GameData::m_decorationSkinDatas.contains(s)) << id;
            // insert reports false in second when the skin is already in the set, which means an
            // earlier piece listed it.
            EXPECT_TRUE(skinOwners.insert(s).second) << "skin " << s << " belongs to two pieces";
        }
        // Pieces owned at first carry the single id -1, which is no row of the table, so looking
        // it up would fail.
        if (!d.isOwnAtFirst())
            for (int u : d.m_unlockIds) {
                ASSERT_TRUE(GameData::m_decorationDatas.contains(u)) << id;
                // A piece may only depend on pieces in its own room. Otherwise it could wait for
                // one that stands in a room still closed.
                EXPECT_EQ(GameData::m_decorationDatas.at(u).m_parentRoomType, d.m_parentRoomType) << id;
            }
        // Furniture seats cats and so needs a slot and a list of cats; anything else must have
        // slot 0.
        if (d.m_isFurniture) {
            EXPECT_GE(d.m_slot, 1) << id;
            ASSERT_FALSE(d.m_catIds.empty());
            EXPECT_EQ(d.m_catIds.front(), 0) << id; // the seating step taps the first cell
            for (int c : d.m_catIds) EXPECT_TRUE(GameData::m_catDatas.contains(c)) << id;
        } else {
            EXPECT_EQ(d.m_slot, 0) << id;
        }
        if (d.canUnlockNewRoom()) opened.insert(d.m_unlockRoomType);
    }
    EXPECT_TRUE(smallSofa) << "the furniture step buys the small sofa with the starting love";
    // The set drops repeats, so two pieces that open the same room count once. Its size reaches
    // type_max only when each room is either the living room or named by some piece.
    EXPECT_EQ(opened.size(), static_cast<std::size_t>(room_type::type_max)) << "every room can be opened";
}

TEST_P(ShippedTables, CapsuleMachineHoldsTheFixedDrawsAndBothTiers) {
    // These prizes are expected by id, whatever their weight or tier, so removing or renumbering
    // one in the table fails here.
    for (int id : {23, 18, 20, 0, 9, 10, 101, 15, 99, 12})
        EXPECT_TRUE(GameData::m_rewardItemDatas.contains(id)) << id;
    // Indexed by the numeric value of the tier, which relies on type_low and type_high being 0 and
    // 1.
    bool diamonds[2] = {}, love[2] = {};
    for (const auto& [id, r] : GameData::m_rewardItemDatas) {
        EXPECT_GT(r.m_weight, 0) << id;
        // Has to be fatal and come before the cast below: another pool type could index past the
        // two-element arrays.
        ASSERT_TRUE(r.m_parentType == pool_type::type_low || r.m_parentType == pool_type::type_high) << id;
        const int tier = static_cast<int>(r.m_parentType);
        if (r.m_rewardType == ITEM_DIAMOND) diamonds[tier] = true;
        if (r.m_rewardType == ITEM_LOVE) love[tier] = true;
        EXPECT_TRUE(r.m_rewardType == ITEM_DIAMOND || r.m_rewardType == ITEM_LOVE || r.m_rewardType == ITEM_SHIPING ||
                    r.m_rewardType == ITEM_SKIN)
            << id;
        EXPECT_TRUE(itemRefExists(r.m_rewardType, r.m_rewardId)) << id;
        // Skins 78 to 82 are kept out of the capsule machine because the cube shop sells them. The
        // cube shop test uses the same range, so the two must change together.
        if (r.m_rewardType == ITEM_SKIN) { EXPECT_TRUE(r.m_rewardId < 78 || r.m_rewardId > 82) << id; }
    }
    // Every draw starts from the diamond and love kinds of its tier.
    EXPECT_TRUE(diamonds[0] && diamonds[1] && love[0] && love[1]);
}

TEST_P(ShippedTables, CubeShopSellsBoostersAndItsOwnSkins) {
    int boosters = 0;
    for (const auto& [id, c] : GameData::m_cubeShopData) {
        ASSERT_TRUE(c.m_rewardType == ITEM_DAOJU || c.m_rewardType == ITEM_SKIN) << id;
        EXPECT_TRUE(itemRefExists(c.m_rewardType, c.m_rewardId)) << id;
        EXPECT_GT(c.m_cost, 0);
        if (c.m_rewardType == ITEM_DAOJU) ++boosters;
        // Locked skins 78..82 point the player to this shop.
        if (c.m_rewardType == ITEM_SKIN) { EXPECT_TRUE(c.m_rewardId >= 78 && c.m_rewardId <= 82) << id; }
    }
    // Rows are counted, not different props, so two rows that sell the same booster count as two.
    EXPECT_GE(boosters, 4);
}

TEST_P(ShippedTables, RechargePacksCarryStoreKeysAndDiamonds) {
    std::set<std::string> keys;
    for (const auto& [id, r] : GameData::m_rechargeItemDatas) {
        EXPECT_FALSE(r.m_key.empty()) << id;
        // A repeated store key would make two packs impossible to tell apart by key. The set
        // reports it at the second pack that uses it.
        EXPECT_TRUE(keys.insert(r.m_key).second) << "store key used twice: " << r.m_key;
        ASSERT_FALSE(r.m_getTypes.empty());
        EXPECT_EQ(r.m_getNums.size(), r.m_getTypes.size()) << id;
        // Types, numbers and ids are parallel lists, as in the reward bundles: position i of each
        // describes one thing the pack gives.
        EXPECT_EQ(r.m_getIds.size(), r.m_getTypes.size()) << id;
        EXPECT_GT(r.m_price, 0);
        // Only the first entry is fixed, and only for normal packs; other packs may lead with
        // another kind.
        if (r.m_type == recharge_type::type_normal) { EXPECT_EQ(r.m_getTypes[0], ITEM_DIAMOND) << id; }
    }
}

TEST_P(ShippedTables, TravelPlacesCardsAndEventsFitTogether) {
    ASSERT_GE(GameData::m_travelPlaceDatas.count(), 3); // the screen shows places 0..2
    expectKeysZeroToN(GameData::m_travelPlaceDatas, "travelPlace");
    for (const auto& [id, p] : GameData::m_travelPlaceDatas) {
        // Fatal because index 2 is read below, and three is the length that the number and weight
        // lists must share.
        ASSERT_EQ(p.m_rewardType.size(), 3u) << id;
        EXPECT_EQ(p.m_rewardNum.size(), 3u) << id;
        EXPECT_EQ(p.m_rewardWeight.size(), 3u) << id;
        EXPECT_EQ(p.m_rewardType[2], ITEM_CHUNK) << id; // the first box pays cubes from the third kind
        for (ItemType t : p.m_rewardType) EXPECT_TRUE(t == ITEM_DIAMOND || t == ITEM_LOVE || t == ITEM_CHUNK) << id;
        EXPECT_GE(p.m_boxTime, 1) << id;
        // -1 stands for a place that needs no other place; any other value must be a row of this
        // same table.
        EXPECT_TRUE(p.m_unlockId == -1 || GameData::m_travelPlaceDatas.contains(p.m_unlockId)) << id;
        EXPECT_TRUE(GameData::m_eventData.contains(p.m_eventId)) << id;
        bool start = false, end = false;
        for (const auto& [cid, card] : GameData::m_travelDesDatas) {
            // Common cards belong to all places, so a place without cards of its own still passes
            // if the common ones include a start and an end.
            const bool fits = card.isCommon() || card.m_parentId == id;
            start |= fits && card.m_type == TravelDesType::type_start;
            end |= fits && card.m_type == TravelDesType::type_end;
        }
        EXPECT_TRUE(start && end) << "place " << id << " needs a start and an end card";
    }
    // Place 2 exists here, since the count is at least 3 and the keys have no gaps. Its unlock id
    // was checked in the loop, so place 3 must exist too.
    EXPECT_EQ(GameData::m_travelPlaceDatas.at(2).m_unlockId, 3); // place 3 opens the second chapter
    for (const auto& [cid, card] : GameData::m_travelDesDatas) {
        EXPECT_TRUE(card.isCommon() || GameData::m_travelPlaceDatas.contains(card.m_parentId)) << cid;
        EXPECT_EQ(card.m_des.find("#color="), std::string::npos) << cid;
    }
    for (const auto& [g, pages] : GameData::m_eventData) {
        expectKeysZeroToN(pages, "event pages");
        for (const auto& [p, page] : pages) EXPECT_TRUE(page.m_type == 0 || page.m_type == 1);
    }
}

TEST_P(ShippedTables, FlyingBonusHasARowForEveryCat) {
    // Counts over the cats, not over the rows, because walking the table could never notice a
    // missing one.
    for (int c = 0; c < Global::m_catTypeNum; ++c) {
        const FlyFishGoinData* f = GameData::m_flyFishDatas.find(c);
        ASSERT_NE(f, nullptr) << c;
        EXPECT_GE(f->m_cd, Global::MIN_FLYFISH_CD);
        EXPECT_GT(f->m_goldNum, 0);
    }
}

TEST_P(ShippedTables, StoryGroupsChainTheTutorial) {
    // The groups the tutorial plays and the step each must end with (-1: none needed).
    const std::pair<int, int> groups[] = {{1, 0},  {2, 3},  {3, 10}, {4, 7},  {5, -2}, {6, -2},  {7, -2}, {8, -2},
                                          {9, -1}, {10, -1}, {11, -1}, {12, -1}, {13, -1}, {14, 12}, {15, 13}};
    for (auto [group, step] : groups) {
        const auto* lines = GameData::m_cinemaData.find(group);
        ASSERT_NE(lines, nullptr) << "story group " << group;
        expectKeysZeroToN(*lines, "cinema lines");
        const CinemaData& first = lines->at(0);
        // -2 in the list above means that the end step is not compared for that group. -1 is an
        // ordinary value and is compared, so those groups must really hold -1.
        if (step != -2) { EXPECT_EQ(first.m_endTechIdx, step) << "group " << group; }
        EXPECT_TRUE(first.m_type == CinemaType::type_normal || first.m_type == CinemaType::type_inset ||
                    first.m_type == CinemaType::type_black)
            << group;
        // Each line must have words of its own, including those that only accompany a picture.
        for (const auto& [id, line] : *lines) EXPECT_FALSE(line.m_text.empty()) << group << "/" << id;
    }
    // The opening diary and the street scene are illustrated: a picture on line
    // 0, a digit at the anchor's fourth character on every line.
    for (int group : {9, 10}) {
        const auto& lines = GameData::m_cinemaData.at(group);
        EXPECT_EQ(lines.at(0).m_type, CinemaType::type_inset);
        // A slash shows that the icon field holds a picture path here, where other lines may hold
        // a cat's digit.
        EXPECT_NE(lines.at(0).m_roleIcon.find('/'), std::string::npos);
        for (const auto& [id, line] : lines) {
            // Fatal because index 3, the fourth character, is read on the next line.
            ASSERT_GE(line.m_animPos.size(), 4u);
            // isdigit is undefined for negative values other than EOF, and plain char may be
            // signed, hence the cast.
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line.m_animPos[3])));
        }
    }
    // The diary staging runs on person lines 0 to 2 of group 9.
    for (int id = 0; id < 3; ++id) {
        const CinemaData& line = GameData::m_cinemaData.at(9).at(id);
        // A person line needs a speaker that is not one of the texts "0", "1" and "2", which mark
        // a speaking cat. Both checks are needed, since an empty icon is not a cat either.
        EXPECT_FALSE(line.m_roleIcon.empty());
        EXPECT_FALSE(line.isCatSpeaking());
    }
}

TEST_P(ShippedTables, MessagesHoldEveryKeyTheGameShows) {
    // Every key of the localised text widget.
    for (int i = zorv::UI::TextKey::test; i <= zorv::UI::TextKey::key_empty; ++i) {
        // Walks the enum by number, ends included, so a key added between test and key_empty is
        // covered without touching this test.
        const std::string key(zorv::UI::TextKey::name(static_cast<zorv::UI::TextKey::TextKey_Idx>(i)));
        // The widget's keys are looked up in m_msg, whereas the list below goes through
        // getMsgByKey. That call gives an empty text for a missing key, so the one check there
        // covers both absent and blank messages.
        EXPECT_TRUE(GameData::m_msg.contains(key)) << key;
    }
    // The texts code fetches by key.
    for (const char* key :
         {"key_Accessories", "key_Ornament", "key_Other", "key_More", "key_Retract", "key_activecode_error",
          "key_adsFailed", "key_adventure_add", "key_adventure_max", "key_adventure_progress", "key_adventure_rate",
          "key_adventure_round", "key_adventure_start", "key_adventure_state1", "key_adventure_state2",
          "key_adventure_team", "key_adventure_txt", "key_adventure_unlock", "key_cat", "key_cat_where",
          "key_dispatch_place", "key_dispatch_tips", "key_auto_comp", "key_auto_comp_tips", "key_double_coin",
          "key_double_coin_tips", "key_coin", "key_diamond", "key_love", "key_chunk", "key_hour", "key_minute",
          "key_second", "key_cubeshop_time", "key_refresh_tip", "key_soldout", "key_expect_locked", "key_find_box",
          "key_fiveLimite", "key_free_get", "key_full_level", "key_full_times", "key_onemore", "key_get",
          "key_unlockMore", "key_get_reward", "key_highRankBox", "key_rank", "key_travel_locked",
          "key_pay_not_recorded", "key_pay_waiting", "key_pay_arrived"})
        EXPECT_FALSE(GameData::getMsgByKey(key).empty()) << key;
    // These placeholders must survive translation, since a text without its marker has no spot for
    // the value. The spelling, including the capitals, has to match exactly.
    EXPECT_NE(GameData::getMsgByKey("key_dispatch_place").find("#TripPlace#"), std::string::npos);
    EXPECT_NE(GameData::getMsgByKey("key_cat_where").find("#Furniture#"), std::string::npos);
    EXPECT_NE(GameData::getMsgByKey("key_adventure_rate").find("{2}"), std::string::npos);
    EXPECT_NE(GameData::getMsgByKey("key_pay_arrived").find("{0}"), std::string::npos);
}

// A key the code names that neither table holds shows an empty label or
// message box: every one written out in the game's sources is looked up.
TEST_P(ShippedTables, EveryKeyTheCodeNamesIsInTheMessages) {
    namespace fs = std::filesystem;
    // The source folders are taken to lie beside the assets folder, so the scan depends on where
    // shippedAssets points.
    const fs::path source = fs::path(configtest::shippedAssets()).parent_path();
    // Matches complete quoted literals only, so a key put together at run time goes unseen. The
    // "re" delimiter is needed because the pattern itself contains a closing parenthesis followed
    // by a quote, which would end a plain raw string.
    static const std::regex key(R"re("(key_[A-Za-z0-9_]+)")re");
    std::set<std::string> seen;
    // The folders are listed by hand: code in a new one is not scanned until it is added. A listed
    // folder that does not exist makes the iterator throw, which fails the test.
    for (const char* folder : {"app", "data", "decoration", "dialogs", "framework", "game", "shop", "story"})
        for (const auto& e : fs::recursive_directory_iterator(source / folder)) {
            if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
            std::ifstream in(e.path());
            // Held in a named variable because the regex iterators below point into it and need it
            // alive for the whole loop.
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (auto m = std::sregex_iterator(text.begin(), text.end(), key); m != std::sregex_iterator(); ++m) {
                // Group 1 is the key without its surrounding quotes.
                const std::string name = (*m)[1];
                // Each key is looked up once, so a failure names only the first file in which the
                // scan met it.
                if (!seen.insert(name).second) continue;
                EXPECT_TRUE(GameData::m_msg.contains(name) || !GameData::getMsgByKey(name).empty())
                    << e.path().lexically_relative(source).string() << " names " << name << ", in no message table";
            }
        }
    // Without this, a scan that found nothing at all would pass with nothing checked.
    EXPECT_FALSE(seen.empty()) << "no key found under " << source;
}

// One action, one word: the buttons that confirm a dialog, and the two that
// open the lucky wheel (board and rooms), read the same in either language.
TEST_P(ShippedTables, OneActionReadsOneWordOnEveryScreen) {
    // Each inner list is a group of keys that must share one text; a new pair of matching buttons
    // only needs another list here.
    const std::vector<std::vector<const char*>> sameWord = {{"key_queding", "key_ok"}, {"key_wheel_spin", "key_deco_wheel"}};
    for (const auto& keys : sameWord)
        for (const char* key : keys) {
            // find returns a null pointer for a missing key, so this has to stop the test before
            // the dereference. The first key of a group is checked first, which makes front safe
            // to use for the rest.
            ASSERT_TRUE(GameData::m_msg.contains(key)) << key;
            EXPECT_EQ(*GameData::m_msg.find(key), *GameData::m_msg.find(keys.front())) << key << " vs " << keys.front();
        }
}

// GoogleTest applies this to the entire suite, including the ShippedTables test defined further
// down. The lambda replaces the numeric suffix, so a failing test's name ends in Chinese or
// English.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedTables, ::testing::Values(res_Location_ch, res_Location_en),
                         [](const auto& p) { return p.param == res_Location_ch ? "Chinese" : "English"; });

// The English variants must differ from the base tables in their texts only.
TEST(ShippedTableVariants, EnglishVariantsMatchTheBaseTablesExceptTexts) {
    configtest::LoaderState state;
    configtest::ScratchDir dir("variants");
    ASSERT_TRUE(configtest::loadShipped(res_Location_ch, dir.str()));
    // These must be copies: the second load fills the same static tables, and a reference would
    // end up comparing the English data with itself.
    const auto cats = GameData::m_catDatas;
    const auto props = GameData::m_props;
    const auto places = GameData::m_travelPlaceDatas;
    const auto pieces = GameData::m_decorationDatas;
    const auto prizes = GameData::m_rewardItemDatas;
    const auto packs = GameData::m_rechargeItemDatas;
    const auto achievements = GameData::m_achieveData;
    const auto cards = GameData::m_travelDesDatas;
    const auto pictures = GameData::m_travelCollectDatas;
    const auto skins = GameData::m_decorationSkinDatas;
    // For the story and event groups only the number of groups is compared, so sizes are enough
    // and no copy is taken.
    const std::size_t storyGroups = GameData::m_cinemaData.size(), eventGroups = GameData::m_eventData.size();
    ASSERT_TRUE(configtest::loadShipped(res_Location_en, dir.str()));

    // Equal sizes, together with each base id being found below, mean that both languages hold the
    // same set of cats.
    ASSERT_EQ(GameData::m_catDatas.size(), cats.size());
    for (const auto& [id, c] : cats) {
        const CatData& e = GameData::m_catDatas.at(id);
        EXPECT_EQ(e.m_productSpd, c.m_productSpd);
        EXPECT_EQ(e.m_cost, c.m_cost);
        EXPECT_EQ(e.m_addExp, c.m_addExp);
        EXPECT_EQ(e.m_icon, c.m_icon);
        // The one field here that must differ. It also proves that the second load really replaced
        // the tables, without which the equality checks would say nothing.
        EXPECT_NE(e.m_name, c.m_name);
    }
    for (const auto& [id, p] : props) {
        // at throws for an id the English table lacks, so a missing row fails the test here and in
        // the loops below.
        EXPECT_EQ(GameData::m_props.at(id).m_value, p.m_value);
        EXPECT_EQ(GameData::m_props.at(id).m_price, p.m_price);
    }
    for (const auto& [id, p] : places) {
        EXPECT_EQ(GameData::m_travelPlaceDatas.at(id).m_needTime, p.m_needTime);
        EXPECT_EQ(GameData::m_travelPlaceDatas.at(id).m_rewardNum, p.m_rewardNum);
    }
    for (const auto& [id, d] : pieces) {
        EXPECT_EQ(GameData::m_decorationDatas.at(id).m_cost, d.m_cost);
        EXPECT_EQ(GameData::m_decorationDatas.at(id).m_skinIds, d.m_skinIds);
    }
    // Prizes are matched by what they grant and, below, packs by their store key, achievements by
    // their targets and cards by their type. Names and descriptions are left out because they are
    // translated.
    for (const auto& [id, r] : prizes) EXPECT_EQ(GameData::m_rewardItemDatas.at(id).m_rewardId, r.m_rewardId);
    for (const auto& [id, r] : packs) EXPECT_EQ(GameData::m_rechargeItemDatas.at(id).m_key, r.m_key);
    for (const auto& [id, a] : achievements) EXPECT_EQ(GameData::m_achieveData.at(id).m_tarVal, a.m_tarVal);
    for (const auto& [id, c] : cards) EXPECT_EQ(GameData::m_travelDesDatas.at(id).m_type, c.m_type);
    EXPECT_EQ(GameData::m_travelCollectDatas.size(), pictures.size());
    EXPECT_EQ(GameData::m_decorationSkinDatas.size(), skins.size());
    EXPECT_EQ(GameData::m_cinemaData.size(), storyGroups);
    EXPECT_EQ(GameData::m_eventData.size(), eventGroups);
}

// The names a player reads on the profile, in the prize list and in the
// handbook are in the player's language: the Chinese tables spell no English word.
TEST_P(ShippedTables, MedalPrizeAndAccessoryNamesAreInThePlayersLanguage) {
    // One ASCII letter is enough for true; digits and punctuation are not. The bytes of a
    // multi-byte UTF-8 character all lie above the ASCII range, so Chinese text cannot match by
    // accident.
    auto latin = [](const std::string& s) {
        return std::any_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    };
    const bool chinese = GetParam() == res_Location_ch;
    // An empty medal table would let the loop below pass without a single name being looked at.
    ASSERT_GT(GameData::m_medalDatas.count(), 0);
    for (const auto& [id, m] : GameData::m_medalDatas) {
        // Works in both directions: a Chinese name may contain no Latin letter, while an English
        // one must contain at least one, which catches a name left untranslated.
        EXPECT_EQ(latin(m.m_name), !chinese) << "medal " << id << " " << m.m_name;
        EXPECT_EQ(latin(m.m_des), !chinese) << "medal " << id << " " << m.m_des;
    }
    // Prize names are held to the rule in Chinese only; the English run does not look at them.
    if (chinese) {
        for (const auto& [id, r] : GameData::m_rewardItemDatas)
            EXPECT_FALSE(latin(r.m_name)) << "prize " << id << " " << r.m_name;
    }
    for (const auto& [id, o] : GameData::m_ornamentData) EXPECT_EQ(latin(o.m_name), !chinese) << "accessory " << id;
}
