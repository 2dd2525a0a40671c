// The gallery's representative saves agree with themselves: each one, read
// back by the game, holds only what a single play could have left in it
// (counters that match what they count, rooms opened by their key pieces, a
// cage no better than the best cat allows, sign-in days no more than the
// days played). The explorer's saves come from a play, so they are checked
// only for what their screens need.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/config/BaseData.h"
#include "data/config/GameData.h"
#include "data/config/Global.h"
#include "data/player/PlayerData.h"
#include "engine/clock.h"
#include "engine/prefs.h"
#include "game/board/ICatCompoundManager.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GallerySaves.h"

namespace {

using gallery::SaveKind;
namespace C = zorv::Common;

// A new game starts every achievement's progress at 1; what the game adds
// comes on top (the collected cats are set outright, best cat + 1).
long long counter(C::achieveType t) { return std::llround(PlayerData::getAchiveValue(t)); }
long long counted(C::achieveType t) { return counter(t) - 1; }

// What no single play leaves in a save, each as a line.
std::vector<std::string> contradictions() {
    std::vector<std::string> out;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) out.push_back(what);
    };
    const int best = PlayerDataBase::CurOpenedCatId();
    const int level = PlayerData::Level();

    // The new-cat notice counts the kinds up to the best cat; the level-up
    // notice counts each level from the new game's 0 and opens a shelf row with it.
    expect(counter(C::ACHIEVE_GETCAT) == best + 1, "cats collected " + std::to_string(counter(C::ACHIEVE_GETCAT)) +
                                                       " with the best cat " + std::to_string(best));
    expect(counted(C::ACHIEVE_GETLEVEL) == level,
           "levels reached " + std::to_string(counted(C::ACHIEVE_GETLEVEL)) + " at level " + std::to_string(level));
    expect(counted(C::ACHIEVE_UNLOCKCATCAGE) == level, "shelf rows opened " +
                                                           std::to_string(counted(C::ACHIEVE_UNLOCKCATCAGE)) +
                                                           " at level " + std::to_string(level));
    expect(PlayerData::Exp() >= 0 && PlayerData::Exp() < PlayerData::nextLevelExp(level),
           "experience " + std::to_string(PlayerData::Exp()) + " outside its level");

    // Every cat came from a cage, the shop or a full new board; each merge took one away.
    int onBoard = 0, newBoard = 0;
    for (const auto& slot : PlayerData::m_playerCatRacks) {
        if (slot->m_unLocakLevel <= 0) ++newBoard;
        if (slot->m_catId < 0 || slot->m_isGift) continue;
        ++onBoard;
        expect(slot->m_catId <= best, "cat " + std::to_string(slot->m_catId) + " on the board beyond the best cat");
    }
    int bought = 0;
    for (const auto& [cat, n] : PlayerData::shopBuyNum) bought += n;
    expect(counted(C::ACHIEVE_BUYCATNUM) == bought, "cats bought " + std::to_string(counted(C::ACHIEVE_BUYCATNUM)) +
                                                         " but the shop sold " + std::to_string(bought));
    const long long came = counted(C::ACHIEVE_CLICKCATCAGE) + bought + newBoard;
    expect(counted(C::ACHIEVE_COMPOUNDNUM) + onBoard <= came,
           std::to_string(counted(C::ACHIEVE_COMPOUNDNUM)) + " merges and " + std::to_string(onBoard) +
               " cats on the board from only " + std::to_string(came) + " cats that came");
    expect(PlayerDataBase::CurCatCageCatId() <= std::max(0, best - zorv::Global::butCatIdMaxFor(best)),
           "the cage gives cat " + std::to_string(PlayerDataBase::CurCatCageCatId()) + " with the best cat " +
               std::to_string(best));

    // The accessories' counters count the levels granted, by quality too.
    long long levels = 0;
    std::map<int, long long> byQuality;
    for (const auto& [id, lv] : PlayerData::m_ornamentData) {
        const auto* row = C::GameData::m_ornamentData.find(id);
        levels += std::abs(lv);
        if (row) byQuality[row->m_quality] += std::abs(lv);
    }
    expect(counted(C::ACHIEVE_DECORAT) == levels, "accessory levels counted " +
                                                      std::to_string(counted(C::ACHIEVE_DECORAT)) + " of " +
                                                      std::to_string(levels) + " owned");
    for (int q = 0; q < 3; ++q)
        expect(counted(static_cast<C::achieveType>(C::ACHIEVE_NORMALDECO + q)) == byQuality[q],
               "accessories of quality " + std::to_string(q) + " counted wrong");
    // The best gold rate is kept as a maximum: never below the rate now.
    const long long ratio = counter(C::ACHIEVE_GOLDRATIO);
    PlayerData::cheackGoldratioAchive();
    expect(counter(C::ACHIEVE_GOLDRATIO) == ratio, "best gold rate " + std::to_string(ratio) + " below today's " +
                                                       std::to_string(counter(C::ACHIEVE_GOLDRATIO)));
    // Nothing in the game unlocks a medal beyond the first.
    expect(PlayerData::m_unlockMedal == 1, "medals no play unlocks: bits " + std::to_string(PlayerData::m_unlockMedal));

    // Rooms open by their key pieces; a piece is bought after the pieces it needs.
    std::set<zorv::room_type> opened = {zorv::room_type::type_livingRoom};
    for (const auto& [room, pieces] : PlayerData::PlayerDecorationsDic()) {
        std::set<int> owned;
        for (const PlayerDecoration& p : pieces) owned.insert(p.m_id);
        for (const PlayerDecoration& p : pieces) {
            const auto* row = C::GameData::m_decorationDatas.find(p.m_id);
            if (!row) continue;
            if (row->canUnlockNewRoom()) opened.insert(row->m_unlockRoomType);
            if (row->isOwnAtFirst()) continue;
            for (int need : row->m_unlockIds)
                expect(owned.contains(need), "piece " + std::to_string(p.m_id) + " owned without piece " +
                                                 std::to_string(need));
        }
    }
    std::map<int, int> seated;
    for (const auto& [room, pieces] : PlayerData::PlayerDecorationsDic()) {
        expect(opened.contains(room), "room " + std::to_string(static_cast<int>(room)) + " open without its key piece");
        for (const PlayerDecoration& p : pieces)
            for (int cat : p.m_catIds)
                if (cat >= 0) ++seated[cat];
    }
    for (const auto& [cat, n] : seated) {
        expect(n == 1 && cat <= best && !PlayerData::checkCurCatIsInTravel(cat),
               "cat " + std::to_string(cat) + " seated " + std::to_string(n) + " times, away or not collected");
    }

    // The travel and cube-shop tutorials end at a journey's first box: a place is open then.
    if (PlayerData::isTeachCompleted(C::step_cubeShop))
        expect(!PlayerData::PlayerPlaceDic().empty(), "the travel box's tutorial done without a place to travel from");
    for (const auto& [id, place] : PlayerData::PlayerPlaceDic())
        expect(place.m_catId <= best, "cat " + std::to_string(place.m_catId) + " travels beyond the best cat");

    // Days: signed no more days than were played, every date in the past.
    const engine::DateTime now = engine::Clock::now();
    const double daysPlayed = std::floor(now.secondsSince(PlayerData::m_firstLoginTime) / 86400.0) + 1;
    const int signedDays = PlayerData::CurDailySignDay() + (PlayerData::isGetDailySignRew() ? 1 : 0);
    expect(PlayerData::m_firstLoginTime <= now, "the new game lies in the future");
    expect(signedDays <= daysPlayed, std::to_string(signedDays) + " sign-in days taken in " +
                                         std::to_string(static_cast<int>(daysPlayed)) + " days played");
    return out;
}

class GallerySaves : public ::testing::TestWithParam<SaveKind> {};

TEST_P(GallerySaves, HoldOnlyWhatOnePlayCouldLeave) {
    std::vector<std::string> found;
    ASSERT_TRUE(gallery::withRepresentativeSave(GetParam(), gallery::Language::English, CATRACKS_ASSETS,
                                                [&] { found = contradictions(); }, /*handMade=*/true))
        << "the save was not written or did not boot";
    for (const std::string& f : found) ADD_FAILURE() << gallery::saveName(GetParam()) << " save: " << f;
}

INSTANTIATE_TEST_SUITE_P(HandMade, GallerySaves, ::testing::Values(SaveKind::MidGame, SaveKind::LateGame),
                         [](const auto& p) { return std::string(gallery::saveName(p.param)); });

// The explorer's saves, read by today's reader, hold what the screens seen
// from them show: a finished tutorial (one left open dims every screen), a
// place to travel from (travel, cube shop, the travel box an hour later),
// and a late player further on than the mid one. The clock the gallery sets
// for them is the save's own quit time, and the game reads the preference
// file the same app left beside the save (the advert trips, the flying
// bonus's takes, the day's flags), as the phone keeps both.
TEST(ExplorerSaves, LoadAndHoldWhatTheirScreensNeed) {
    struct Seen {
        int level = 0, best = 0, places = 0;
    };
    std::map<SaveKind, Seen> seen;
    for (SaveKind kind : {SaveKind::MidGame, SaveKind::LateGame}) {
        const std::string name = gallery::saveName(kind);
        ASSERT_TRUE(gallery::withRepresentativeSave(kind, gallery::Language::English, CATRACKS_ASSETS, [&] {
            for (int i = 0; i < C::step_max; ++i)
                EXPECT_TRUE(PlayerData::isTeachCompleted(static_cast<C::teach_Idx>(i))) << name << ": tutorial " << i;
            EXPECT_EQ(PlayerData::m_quitTime.at().toText(), gallery::explorerSaveTime(kind).toText()) << name;
            std::ifstream prefs(gallery::explorerPrefsPath(kind));
            std::string line;
            int keys = 0;
            for (std::getline(prefs, line); std::getline(prefs, line); ++keys) {
                // "i<TAB>key<TAB>value": an int, "s": a text (the game keeps no floats there).
                const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
                const std::string key = line.substr(a + 1, b - a - 1), value = line.substr(b + 1);
                const std::string read =
                    line[0] == 'i' ? std::to_string(engine::Prefs::getInt(key)) : engine::Prefs::getString(key);
                EXPECT_EQ(read, value) << name << ": " << key;
            }
            EXPECT_GT(keys, 0) << name << ": no preferences beside the save";
            seen[kind] = {PlayerData::Level(), PlayerDataBase::CurOpenedCatId(),
                          static_cast<int>(PlayerData::PlayerPlaceDic().size())};
        })) << name << ": the explorer's save did not boot";
        EXPECT_GE(seen[kind].places, 1) << name << ": no place to travel from";
    }
    EXPECT_GT(seen[SaveKind::LateGame].level, seen[SaveKind::MidGame].level);
    EXPECT_GT(seen[SaveKind::LateGame].best, seen[SaveKind::MidGame].best);
}

// Each screen of the gallery boots as a new process starts the game: what a
// process keeps between scenes and never saves (the cage under way, which a
// change of mode hands on) is not taken over from the screen shot before, so
// a screen looks the same whatever was shot before it.
TEST(GalleryBoots, StartAsANewProcess) {
    std::vector<float> atBoot;
    for (int boot = 0; boot < 2; ++boot)
        ASSERT_TRUE(gallery::withRepresentativeSave(SaveKind::MidGame, gallery::Language::English, CATRACKS_ASSETS, [&] {
            ICatCompoundManager* board = ICatCompoundManager::Instance();
            ASSERT_NE(board, nullptr);
            atBoot.push_back(board->getCageCreatePregress());
            // More than half a cage's wait, then off to the rooms, which hands the cage under way on.
            gallery::Session s;
            s.frames(330);
            ASSERT_TRUE(s.tapNode("btn_changegame"));
            s.frames(60);
        }, true));
    ASSERT_EQ(atBoot.size(), 2u);
    EXPECT_FLOAT_EQ(atBoot[1], atBoot[0]) << "the second boot took over the first one's cage under way";
}

} // namespace
