#include <algorithm>
#include <iterator>
#include <limits>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "data/player/SaveFile.h"
#include "engine/binary.h"
#include "engine/log.h"
#include "tests/data/player/LateGameState.h"
#include "tests/data/player/OlderTrailer.h"
#include "tests/data/player/PlayerFixture.h"

namespace playertest {
namespace {

using engine::BinaryReader;
using engine::DateTime;
using Bytes = std::vector<std::uint8_t>;

class SaveFileTest : public PlayerTest {
protected:
    // Bytes written, the state put back to its start, the bytes read again.
    static SaveFile::ReadResult reload(const Bytes& bytes) {
        PlayerData::resetState();
        return SaveFile::read(bytes);
    }
    // The bytes as a release without the trailer wrote them: the block
    // reader's own checks, which such a file relies on.
    static Bytes withoutTrailer(Bytes bytes) {
        bytes.resize(bytes.size() - SaveFile::kTrailerBytes);
        return bytes;
    }
};

TEST_F(SaveFileTest, LateGameStateSurvivesARoundTrip) {
    fillLateGameState(m_clock->now());
    const Bytes written = SaveFile::write();
    const auto result = reload(written);
    ASSERT_TRUE(result.ok) << result.problem << " at " << result.offset;
    EXPECT_EQ(result.blocks, SaveFile::kBlocks);
    EXPECT_TRUE(result.trailer);
    EXPECT_EQ(result.blockEnds[SaveFile::kBlocks - 1], written.size() - SaveFile::kTrailerBytes);
    EXPECT_EQ(SaveFile::write(), written); // everything read back is written back the same

    // And the values themselves, a few from every block.
    EXPECT_DOUBLE_EQ(PlayerData::Gold(), 9.87654321e15);
    EXPECT_EQ(PlayerData::nickName(), "Kätzchen 猫 \xF0\x9F\x90\xB1");
    EXPECT_EQ(PlayerData::m_quitTime.at(), m_clock->now().addSeconds(-3600));
    EXPECT_EQ(PlayerData::m_achieveMent.size(), 200u);
    EXPECT_EQ(PlayerData::m_achieveMent.at(9).m_isGet, (zorv::Common::TierFlags{false, true, false}));
    EXPECT_EQ(PlayerData::m_ornamentData.at(4), -5);
    EXPECT_FLOAT_EQ(PlayerData::m_propUsedInfo.at(Prop_type_doubleGold), 120.5f);
    EXPECT_EQ(PlayerData::getCatRackCount(), 42);
    EXPECT_FLOAT_EQ(slot(41).m_timing, 10.25f);
    EXPECT_EQ(PlayerData::m_playerDecorationsDic.at(zorv::room_type::type_backyard)[5].m_catIds,
              (std::vector<int>{5, -1, 12}));
    EXPECT_EQ(PlayerData::m_loveAdsNum, 2);
    EXPECT_EQ(PlayerData::m_playerPlaceDic.at(9).m_desList.size(), 5u);
    EXPECT_FLOAT_EQ(PlayerData::m_autoCompundTime, 815.5f);
    EXPECT_EQ(PlayerData::m_firstLoginTime, DateTime::fromCivil(2025, 11, 1, 8, 15, 30));
    EXPECT_EQ(PlayerData::m_playerPlaceDic.at(3).m_rewardNums, (std::array<int, 3>{5, 300, -1}));
    EXPECT_EQ(PlayerData::m_cubeShopItemList.size(), 4u);
    EXPECT_EQ(PlayerData::m_propNum, (decltype(PlayerData::m_propNum){{100, 3}, {103, 1}, {106, 12}}));
    EXPECT_EQ(PlayerDataBase::m_curUsedBgIdx, 3);
}

// The board's slots read from a save share one block of memory: a slot held
// past the list stays whole, and the block goes with the last slot (under
// ASan, a block freed early or never is a failure here).
TEST_F(SaveFileTest, ASlotHeldPastTheBoardsListStaysWhole) {
    fillLateGameState(m_clock->now());
    ASSERT_TRUE(reload(SaveFile::write()).ok);
    const std::shared_ptr<PlayerCatRack> held = PlayerData::m_playerCatRacks[41];
    std::weak_ptr<PlayerCatRack> other = PlayerData::m_playerCatRacks[3];
    PlayerData::clearPlayerCatRack();
    EXPECT_TRUE(other.expired());
    EXPECT_EQ(held->m_id, 41);
    EXPECT_FLOAT_EQ(held->m_timing, 10.25f);
    held->m_timing = 1; // written where it lies
    ASSERT_TRUE(reload(SaveFile::write()).ok);
    EXPECT_EQ(PlayerData::getCatRackCount(), 0);
}

// The late game as this release's writer put it down, kept in a file: the
// encoder must keep writing exactly these bytes for the same state, and they
// must read back into that state.
TEST_F(SaveFileTest, LateGameIsWrittenByteForByteAsTheKeptFile) {
    const std::string kept = std::string(CATRACKS_TEST_DATA) + "/player/late-game.sav";
    std::ifstream in(kept, std::ios::binary);
    const Bytes golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    fillLateGameState(m_clock->now());
    const Bytes written = SaveFile::write();
    if (written != golden) {
        // Kept beside the test's folder, to be looked at (or, for a new format, kept).
        const std::string actual = m_folder + "-late-game.sav";
        std::ofstream(actual, std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
        const auto [w, g] = std::mismatch(written.begin(), written.end(), golden.begin(), golden.end());
        FAIL() << "the bytes differ first at offset " << (w - written.begin()) << " of " << written.size()
               << " (kept: " << golden.size() << " in " << kept << "); written to " << actual;
    }

    const auto result = reload(golden);
    ASSERT_TRUE(result.ok) << result.problem << " at " << result.offset;
    EXPECT_TRUE(result.trailer);
    EXPECT_EQ(SaveFile::write(), golden);
}

TEST_F(SaveFileTest, RecordsSitAtTheirByteOffsets) {
    PlayerData::setExp(2.5);
    PlayerData::setLevel(7);
    PlayerData::setGold(-40); // written as the property reads
    PlayerData::setDiamond(99);
    PlayerData::m_accountId = "abc";
    const Bytes b = SaveFile::write();

    // 1: the moment of the save, a 19-character text behind its length byte.
    ASSERT_GE(b.size(), 64u);
    EXPECT_EQ(b[0], 19);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 20), "2026-03-05 10:00:00");
    auto at = [&](std::size_t offset) { return BinaryReader(std::span(b).subspan(offset)); };
    EXPECT_DOUBLE_EQ(at(20).readDouble(), 2.5);   // 2: Exp
    EXPECT_EQ(at(28).readInt32(), 7);             // 3: Level
    EXPECT_DOUBLE_EQ(at(32).readDouble(), 0);     // 4: Gold, never negative
    EXPECT_EQ(at(40).readInt32(), 99);            // 5: Diamond
    EXPECT_EQ(at(44).readString(), "bgm01");      // 6: music, 1 + 5 bytes
    EXPECT_EQ(at(62).readString(), "abc");        // 10: after 7, 8, 9
    EXPECT_DOUBLE_EQ(at(66).readDouble(), 800);   // 11: Love
    EXPECT_EQ(at(78).readInt32(), 1);             // 13: the multiplier
    EXPECT_EQ(at(86).readString(), "2026-03-05 10:00:00"); // 15: m_quitTime (start value: now)
    // Little-endian: Level 7 is 07 00 00 00.
    EXPECT_EQ(b[28], 7);
    EXPECT_EQ(b[31], 0);
}

TEST_F(SaveFileTest, MinimumDateReadsBackAsNever) {
    PlayerData::m_lastRotateTime = DateTime::minValue();
    PlayerData::m_lastDiscountTime = DateTime::fromCivil(9999, 12, 31, 23, 59, 59);
    const auto result = reload(SaveFile::write());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(PlayerData::m_lastRotateTime, DateTime::minValue());
    EXPECT_EQ(PlayerData::m_lastDiscountTime, DateTime::fromCivil(9999, 12, 31, 23, 59, 59));
}

TEST_F(SaveFileTest, ASaveWithTheClockPastTheYear9999ReadsBack) {
    // The clock of a run that went on past the last second the format holds.
    m_clock->set(DateTime::fromCivil(9999, 12, 31, 23, 59, 50).addSeconds(15));
    fillLateGameState(m_clock->now());
    PlayerData::m_lastRewardTime = m_clock->now();
    const auto result = reload(SaveFile::write());
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(PlayerData::m_lastRewardTime, DateTime::fromCivil(9999, 12, 31, 23, 59, 59));
}

class OlderLayout : public SaveFileTest {
protected:
    // A late-game save cut after the given number of blocks, read into a fresh state.
    SaveFile::ReadResult readCutAfter(int blocks) {
        fillLateGameState(m_clock->now());
        const Bytes full = SaveFile::write();
        const auto ends = SaveFile::read(full).blockEnds;
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(ends[blocks - 1]));
        return reload(cut);
    }
};

TEST_F(OlderLayout, EndingAfterRecord43GivesTheTravelOfANewGame) {
    const auto result = readCutAfter(1);
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(result.blocks, 1);
    EXPECT_EQ(PlayerData::m_diamondAdsNum, 0);
    EXPECT_EQ(PlayerData::m_loveAdsNum, 0);
    EXPECT_EQ(PlayerData::m_playerChapterList, std::vector<ChapterType>{ChapterType::type_first});
    ASSERT_EQ(PlayerData::m_playerPlaceDic.size(), 1u);
    EXPECT_TRUE(PlayerData::m_playerPlaceDic.at(0).isEmpty());
    EXPECT_EQ(PlayerData::m_firstLoginRewardNum, 0);
    EXPECT_EQ(PlayerData::m_firstLoginTime, DateTime::minValue());
    EXPECT_EQ(PlayerData::Chuck(), 0);
    EXPECT_EQ(PlayerData::m_travelTimes, 0);
    EXPECT_TRUE(PlayerData::m_cubeShopItemList.empty());
    EXPECT_TRUE(PlayerData::m_propNum.empty());
    // Block A itself is whole.
    EXPECT_EQ(PlayerData::getCatRackCount(), 42);
    EXPECT_EQ(PlayerData::m_playerSkins.size(), 40u);
}

TEST_F(OlderLayout, EndingAfterRecord51ResetsEveryPlace) {
    const auto result = readCutAfter(4);
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(PlayerData::m_loveAdsNum, 2);
    EXPECT_EQ(PlayerData::m_firstLoginRewardNum, 6);
    ASSERT_EQ(PlayerData::m_playerPlaceDic.size(), 10u);
    for (const auto& [key, place] : PlayerData::m_playerPlaceDic) {
        EXPECT_EQ(place.m_id, key);
        EXPECT_TRUE(place.isEmpty());
        EXPECT_EQ(place.m_round, 0);
        EXPECT_DOUBLE_EQ(place.m_time, 0);
        EXPECT_TRUE(place.m_desList.empty());
        EXPECT_EQ(place.m_rewardNums, (std::array<int, 3>{-1, -1, -1}));
    }
    EXPECT_EQ(PlayerData::m_playerChapterList.size(), 3u); // chapters and pictures stay
    EXPECT_EQ(PlayerData::Chuck(), 0);
}

TEST_F(OlderLayout, EndingAfterRecord57HasNoBoostersHeldAndTheFirstBackground) {
    const auto result = readCutAfter(5);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.blocks, 5);
    EXPECT_TRUE(PlayerData::m_propNum.empty());
    EXPECT_EQ(PlayerDataBase::m_curUsedBgIdx, 0);
    EXPECT_EQ(PlayerData::m_playerPlaceDic.at(3).m_rewardNums, (std::array<int, 3>{5, 300, -1}));
}

// How far the paid spans reach (block G): kept whole, and a file without it
// counts every span from its own moment.
TEST_F(OlderLayout, PaidSpansSurviveAndAFileWithoutThemStartsAtEachMoment) {
    const DateTime now = m_clock->now();
    fillLateGameState(now);
    PlayerData::m_compoundGameExitTime.restore(now.addSeconds(-86400), now.addSeconds(120));
    PlayerData::m_decorationGameExitTime.restore(now.addSeconds(-5000), now.addSeconds(-4000));
    PlayerData::m_quitTime.restore(now.addSeconds(-86400), now.addSeconds(60));
    const Bytes full = SaveFile::write();
    ASSERT_TRUE(reload(full).ok);
    EXPECT_EQ(PlayerData::m_compoundGameExitTime.high(), now.addSeconds(120));
    EXPECT_EQ(PlayerData::m_decorationGameExitTime.high(), now.addSeconds(-4000));
    EXPECT_EQ(PlayerData::m_quitTime.high(), now.addSeconds(60));
    EXPECT_EQ(PlayerData::m_quitTime.at(), now.addSeconds(-86400));

    const auto ends = SaveFile::read(full).blockEnds;
    const auto result = reload(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(ends[5])));
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(result.blocks, 6);
    EXPECT_EQ(PlayerData::m_compoundGameExitTime.high(), now.addSeconds(-86400));
    EXPECT_EQ(PlayerData::m_decorationGameExitTime.high(), now.addSeconds(-5000));
    EXPECT_EQ(PlayerData::m_quitTime.high(), now.addSeconds(-86400));
}

// Real-money payments waiting for the host (block H): kept in order, and a
// file without them has none waiting and numbers payments from 1.
TEST_F(OlderLayout, PendingPaymentsSurviveAndAFileWithoutThemHasNone) {
    fillLateGameState(m_clock->now());
    const Bytes full = SaveFile::write();
    ASSERT_TRUE(reload(full).ok);
    ASSERT_EQ(PlayerData::m_pendingPayments.size(), 2u);
    EXPECT_EQ(PlayerData::m_pendingPayments[0].m_id, 7);
    EXPECT_EQ(PlayerData::m_pendingPayments[0].m_packId, 0);
    EXPECT_EQ(PlayerData::m_pendingPayments[1].m_packId, 1);
    EXPECT_EQ(PlayerData::m_nextPaymentId, 10);

    const auto result = readCutAfter(7);
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(result.blocks, 7);
    EXPECT_TRUE(PlayerData::m_pendingPayments.empty());
    EXPECT_EQ(PlayerData::m_nextPaymentId, 1);
    EXPECT_EQ(PlayerData::m_propNum.size(), 3u); // the blocks before are whole
}

// The store's order of each waiting payment (block I): kept by payment
// number, and a file of the release before (block H last) loads its payments
// without one.
TEST_F(OlderLayout, PaymentOrdersSurviveAndAFileWithoutThemLoadsThePaymentsWithout) {
    fillLateGameState(m_clock->now());
    ASSERT_TRUE(reload(SaveFile::write()).ok);
    ASSERT_EQ(PlayerData::m_pendingPayments.size(), 2u);
    EXPECT_EQ(PlayerData::m_pendingPayments[0].m_orderId, "");
    EXPECT_EQ(PlayerData::m_pendingPayments[1].m_orderId, "0f1e2d3c-4b5a-4978-8877-665544332211");

    const auto result = readCutAfter(8);
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_EQ(result.blocks, 8);
    ASSERT_EQ(PlayerData::m_pendingPayments.size(), 2u);
    EXPECT_EQ(PlayerData::m_pendingPayments[1].m_id, 9);
    EXPECT_EQ(PlayerData::m_pendingPayments[1].m_packId, 1);
    EXPECT_EQ(PlayerData::m_pendingPayments[1].m_orderId, "");
    EXPECT_EQ(PlayerData::m_nextPaymentId, 10);
}

TEST_F(SaveFileTest, APaymentNumberIsNeverHandedOutTwice) {
    PlayerData::m_pendingPayments = {{12, 0}};
    PlayerData::m_nextPaymentId = 3; // below a number in use: a damaged or hand-made file
    ASSERT_TRUE(reload(SaveFile::write()).ok);
    EXPECT_EQ(PlayerData::m_nextPaymentId, 13);
    // A number at the top of the ints: none is above it (and counting past it overflowed).
    PlayerData::m_pendingPayments = {{std::numeric_limits<int>::max(), 0}};
    PlayerData::m_nextPaymentId = 3;
    ASSERT_TRUE(reload(SaveFile::write()).ok);
    EXPECT_EQ(PlayerData::m_nextPaymentId, std::numeric_limits<int>::max());
}

// The reward boxes (record 54, first in block E) of a hand-made file: places
// in another order than the map's, a repeated place whose last boxes hold,
// and a place that is not there, which is left out.
TEST_F(SaveFileTest, RewardBoxesGoToTheirPlaceInAnyOrder) {
    for (int key = 0; key < 3; ++key) PlayerData::m_playerPlaceDic[key] = zorv::Common::PlayerTravelPlace(key);
    const Bytes written = withoutTrailer(SaveFile::write());
    ASSERT_TRUE(reload(written).ok);
    const std::size_t at = SaveFile::read(written).blockEnds[3] + 8; // after records 52 and 53
    BinaryReader count(std::span<const std::uint8_t>(written).subspan(at, 4));
    ASSERT_EQ(count.readInt32(), 3);
    const auto entry = [](std::int32_t key, std::int32_t amount) {
        Bytes e(28);
        const std::int32_t fields[7] = {key, ITEM_LOVE, amount, ITEM_NONE, -1, ITEM_NONE, -1};
        for (std::size_t i = 0; i < 7; ++i) engine::storeLittle(e.data() + 4 * i, fields[i]);
        return e;
    };
    Bytes b(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(at));
    const std::int32_t entries = 5;
    b.resize(b.size() + 4);
    engine::storeLittle(b.data() + at, entries);
    for (const Bytes& e : {entry(2, 20), entry(0, 1), entry(7, 70), entry(0, 10), entry(1, 11)}) b.insert(b.end(), e.begin(), e.end());
    b.insert(b.end(), written.begin() + static_cast<std::ptrdiff_t>(at + 4 + 3 * 28), written.end());
    const auto result = reload(b);
    ASSERT_TRUE(result.ok) << result.problem;
    ASSERT_EQ(PlayerData::m_playerPlaceDic.size(), 3u);
    for (const auto& [key, amount] : {std::pair{0, 10}, std::pair{1, 11}, std::pair{2, 20}}) {
        EXPECT_EQ(PlayerData::m_playerPlaceDic.at(key).m_rewardTypes[0], ITEM_LOVE) << key;
        EXPECT_EQ(PlayerData::m_playerPlaceDic.at(key).m_rewardNums[0], amount) << key;
    }
}

// Payments of a repeated number (a damaged or hand-made file) keep each its
// own order, so that the next save writes the same bytes.
TEST_F(SaveFileTest, PaymentsOfARepeatedNumberKeepTheirOwnOrders) {
    PlayerData::m_pendingPayments = {{7, 0, "first"}, {7, 1, "second"}, {8, 2}, {7, 3, "third"}};
    PlayerData::m_nextPaymentId = 9;
    const Bytes written = SaveFile::write();
    ASSERT_TRUE(reload(written).ok);
    ASSERT_EQ(PlayerData::m_pendingPayments.size(), 4u);
    EXPECT_EQ(PlayerData::m_pendingPayments[0].m_orderId, "first");
    EXPECT_EQ(PlayerData::m_pendingPayments[1].m_orderId, "second");
    EXPECT_EQ(PlayerData::m_pendingPayments[2].m_orderId, "");
    EXPECT_EQ(PlayerData::m_pendingPayments[3].m_orderId, "third");
    EXPECT_EQ(SaveFile::write(), written);
}

TEST_F(SaveFileTest, BytesAfterTheLastKnownBlockAreIgnored) {
    Bytes b = SaveFile::write();
    b.insert(b.end(), {1, 2, 3, 4, 5});
    const auto result = reload(b);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.blocks, SaveFile::kBlocks);
}

TEST_F(SaveFileTest, EveryTruncationIsSeenAndNeverCrashes) {
    fillLateGameState(m_clock->now());
    // Every kind of record, fewer repeats: each cut is read from the start.
    PlayerData::m_achieveMent.erase(PlayerData::m_achieveMent.find(12), PlayerData::m_achieveMent.end());
    PlayerData::m_ornamentData.erase(PlayerData::m_ornamentData.find(12), PlayerData::m_ornamentData.end());
    const Bytes full = SaveFile::write();
    const auto ends = SaveFile::read(full).blockEnds;
    for (std::size_t n = 0; n < full.size(); ++n) {
        // A cut in the trailer leaves the blocks whole; no cut keeps the trailer.
        const bool boundary = std::find(ends.begin(), ends.end(), n) != ends.end() || n >= ends.back();
        const auto result = reload(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
        ASSERT_EQ(result.ok, boundary) << "cut at " << n;
        EXPECT_FALSE(result.trailer) << "cut at " << n;
        if (!result.ok) {
            EXPECT_LE(result.offset, n);
            EXPECT_GE(result.record, 1);
            EXPECT_LE(result.record, SaveFile::kLastRecordOfBlock[SaveFile::kBlocks - 1]);
        }
    }
}

struct DamageCase {
    const char* name;
    std::size_t offset;  // where to write
    std::vector<std::uint8_t> bytes;
    int record;          // where the reader must stop
};
class DamagedRecord : public SaveFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRecord, IsRefusedAtItsRecord) {
    Bytes b = withoutTrailer(SaveFile::write());
    std::memcpy(b.data() + GetParam().offset, GetParam().bytes.data(), GetParam().bytes.size());
    const auto result = reload(b);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.record, GetParam().record) << result.problem;
}

// Offsets in the save of a fresh state: record 1 at 0, record 15 at 86, record 17 at 119.
INSTANTIATE_TEST_SUITE_P(Records, DamagedRecord,
                         ::testing::Values(DamageCase{"DateText", 5, {'X'}, 1},
                                           DamageCase{"QuitTime", 90, {'/'}, 15},
                                           DamageCase{"NegativeCount", 119, {0xFF, 0xFF, 0xFF, 0xFF}, 17},
                                           DamageCase{"HugeCount", 119, {0x00, 0x00, 0x00, 0x40}, 17}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The trailer: any changed byte, before it or in it, refuses the file; one
// that merely lacks it reads as a file of an older release.
TEST_P(DamagedRecord, WithTheTrailerIsRefusedAsAlteredWhereverTheChange) {
    Bytes b = SaveFile::write();
    std::memcpy(b.data() + GetParam().offset, GetParam().bytes.data(), GetParam().bytes.size());
    const auto result = reload(b);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.offset, b.size() - SaveFile::kTrailerBytes);
    EXPECT_NE(result.problem.find("trailer"), std::string::npos) << result.problem;
}

TEST_F(SaveFileTest, TrailerIsTheLastThingAndEveryByteOfItCounts) {
    fillLateGameState(m_clock->now());
    const Bytes whole = SaveFile::write();
    ASSERT_EQ(SaveFile::trailerOf(whole), SaveFile::Trailer::Whole);
    EXPECT_TRUE(std::equal(std::begin(SaveFile::kTrailerMarker), std::end(SaveFile::kTrailerMarker),
                           whole.end() - sizeof SaveFile::kTrailerMarker));
    EXPECT_EQ(BinaryReader(std::span(whole).last(SaveFile::kTrailerBytes)).readInt32(),
              static_cast<std::int32_t>(whole.size() - SaveFile::kTrailerBytes));
    // The length and the digest: a flipped bit anywhere in them is seen.
    for (std::size_t i = whole.size() - SaveFile::kTrailerBytes; i < whole.size() - sizeof SaveFile::kTrailerMarker; ++i) {
        Bytes b = whole;
        b[i] ^= 0x01;
        EXPECT_EQ(SaveFile::trailerOf(b), SaveFile::Trailer::Mismatch) << "byte " << i;
        EXPECT_FALSE(reload(b).ok) << "byte " << i;
    }
    // A flipped bit in the marker: no trailer, and the blocks still read.
    Bytes b = whole;
    b.back() ^= 0x01;
    EXPECT_EQ(SaveFile::trailerOf(b), SaveFile::Trailer::Absent);
    EXPECT_EQ(SaveFile::trailerOf(withoutTrailer(whole)), SaveFile::Trailer::Absent);
    const auto older = reload(withoutTrailer(whole));
    ASSERT_TRUE(older.ok) << older.problem;
    EXPECT_FALSE(older.trailer);
    EXPECT_EQ(older.blocks, SaveFile::kBlocks);
    EXPECT_EQ(SaveFile::write(), whole); // and it is written back with its trailer
}

// A journey's cards are read where they lie while they are whole: a damaged
// card's date is still refused where it stands, whatever byte of it changed.
TEST_F(SaveFileTest, DamagedJourneyCardIsRefusedAtItsDate) {
    fillLateGameState(m_clock->now());
    const DateTime marked = DateTime::fromCivil(2011, 11, 11, 11, 11, 11);
    PlayerData::m_playerPlaceDic.at(9).m_desList.at(2).m_time = marked;
    const Bytes whole = withoutTrailer(SaveFile::write());
    const std::string text = marked.toText();
    const auto found = std::search(whole.begin(), whole.end(), text.begin(), text.end());
    ASSERT_NE(found, whole.end());
    const auto at = static_cast<std::size_t>(found - whole.begin()) - 1; // its length byte
    struct Damage {
        std::size_t offset;
        std::uint8_t byte;
    };
    for (const Damage d : {Damage{at, 18}, Damage{at, 20}, Damage{at + 5, '/'}, Damage{at + 19, 'x'}}) {
        Bytes b = whole;
        b[d.offset] = d.byte;
        const auto result = reload(b);
        EXPECT_FALSE(result.ok) << d.offset;
        EXPECT_EQ(result.record, 48) << d.offset;
        EXPECT_EQ(result.offset, at) << d.offset;
        EXPECT_EQ(result.problem, "a date that does not parse") << d.offset;
    }
}

TEST_F(SaveFileTest, KeysOutsideTheirRangeAreRefused) {
    PlayerData::m_playerDecorationsDic[static_cast<zorv::room_type>(7)] = {};
    EXPECT_EQ(reload(SaveFile::write()).record, 42);
    PlayerData::m_propUsedInfo[static_cast<Prop_type>(9)] = 3;
    EXPECT_EQ(reload(SaveFile::write()).record, 33);
}

TEST_F(SaveFileTest, PieceWithUnequalSeatListsIsRefused) {
    PlayerDecoration d;
    d.m_catIds = {1, 2};
    d.m_timing = {0};
    PlayerData::m_playerDecorationsDic[zorv::room_type::type_study] = {d};
    const auto result = reload(SaveFile::write());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.record, 42);
}

// A piece keeps its first seats in the record and more beside it (a
// hand-made file): counts on either side read and write back the same.
TEST_F(SaveFileTest, SeatListsOnBothSidesOfTheInlineSeatsRoundTrip) {
    for (std::size_t seats : {std::size_t{0}, PlayerDecoration::kInlineSeats, PlayerDecoration::kInlineSeats + 1,
                              std::size_t{9}}) {
        PlayerData::resetState();
        PlayerDecoration d;
        d.m_id = 3;
        std::vector<int> cats;
        std::vector<float> timers;
        for (std::size_t i = 0; i < seats; ++i) {
            cats.push_back(i % 2 ? -1 : static_cast<int>(i));
            timers.push_back(0.5f * static_cast<float>(i));
        }
        d.m_catIds = cats;
        d.m_timing = timers;
        PlayerData::m_playerDecorationsDic[zorv::room_type::type_study] = {d, d};
        const Bytes written = SaveFile::write();
        ASSERT_TRUE(reload(written).ok) << seats;
        for (const PlayerDecoration& got : PlayerData::m_playerDecorationsDic.at(zorv::room_type::type_study)) {
            EXPECT_EQ(got.m_catIds, cats) << seats;
            EXPECT_EQ(got.m_timing, timers) << seats;
        }
        EXPECT_EQ(SaveFile::write(), written) << seats;
    }
}

TEST_F(SaveFileTest, AchievementBeyondTheByteKeyIsLeftOutAndLogged) {
    PlayerData::m_achieveMent[3].id = 3;
    PlayerData::m_achieveMent[300].id = 300;
    engine::LogCapture log;
    const Bytes b = SaveFile::write();
    EXPECT_TRUE(log.contains("achievement 300"));
    ASSERT_TRUE(reload(b).ok);
    EXPECT_EQ(PlayerData::m_achieveMent.size(), 1u);
    EXPECT_TRUE(PlayerData::m_achieveMent.contains(3));
}

// The tier flags keep the first 64 in the record and the rest beside it: a
// count on either side of that, and a claim in each part, read and write back
// the same.
TEST_F(SaveFileTest, AchievementTiersOnBothSidesOfTheInlineFlagsRoundTrip) {
    for (std::size_t tiers : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                              std::size_t{130}}) {
        PlayerData::resetState();
        achievement& a = PlayerData::m_achieveMent[7];
        a.id = 7;
        a.m_isGet.assign(tiers, false);
        for (std::size_t t = 0; t < tiers; t += 3) a.m_isGet[t] = true;
        if (tiers > 0) a.m_isGet[tiers - 1] = true;
        const zorv::Common::TierFlags expected = a.m_isGet;
        const Bytes written = SaveFile::write();
        ASSERT_TRUE(reload(written).ok) << tiers;
        const zorv::Common::TierFlags& got = PlayerData::m_achieveMent.at(7).m_isGet;
        EXPECT_EQ(got, expected) << tiers;
        ASSERT_EQ(got.size(), tiers);
        for (std::size_t t = 0; t < tiers; ++t) EXPECT_EQ(got[t], t % 3 == 0 || t + 1 == tiers) << tiers << " tier " << t;
        EXPECT_EQ(SaveFile::write(), written) << tiers;
    }
}

// A hand-made file may hold any byte for a tier: every one other than 0 reads
// as claimed, whatever the count of tiers and wherever the byte stands.
TEST_F(SaveFileTest, AnyNonZeroTierByteReadsAsClaimed) {
    const std::vector<Bytes> cases = {{}, {0x80}, {0, 2, 0}, {0xff, 0, 0x40, 1, 0, 0x7f, 0, 0x81},
                                      {1, 0, 0, 0, 0, 0, 0, 0, 0x10}};
    for (const Bytes& tiers : cases) {
        PlayerData::resetState();
        achievement& a = PlayerData::m_achieveMent[7];
        a.id = 0x5a5a5a5a;
        a.m_curVal = 12345.678;
        a.m_isGet.assign(tiers.size(), false);
        Bytes b = withoutTrailer(SaveFile::write());
        // The record's fixed part, found by its values, then its tier bytes put in place.
        Bytes fixed = {7, 0x5a, 0x5a, 0x5a, 0x5a};
        std::uint8_t value[8];
        std::memcpy(value, &a.m_curVal, sizeof value);
        fixed.insert(fixed.end(), value, value + 8);
        fixed.insert(fixed.end(), {static_cast<std::uint8_t>(tiers.size()), 0, 0, 0});
        const auto at = std::search(b.begin(), b.end(), fixed.begin(), fixed.end());
        ASSERT_NE(at, b.end());
        std::copy(tiers.begin(), tiers.end(), at + static_cast<std::ptrdiff_t>(fixed.size()));
        ASSERT_TRUE(reload(b).ok) << tiers.size();
        const zorv::Common::TierFlags& got = PlayerData::m_achieveMent.at(7).m_isGet;
        ASSERT_EQ(got.size(), tiers.size());
        for (std::size_t t = 0; t < tiers.size(); ++t) EXPECT_EQ(got[t], tiers[t] != 0) << tiers.size() << " tier " << t;
    }
}

// The writer gives the achievements in ascending keys; a hand-made file may
// repeat a key or go back: the map holds each key once, in order, a repeated
// one with its last entry, wherever in the run the change stands.
TEST_F(SaveFileTest, AchievementKeysOutOfOrderReadAsTheMapHoldsThem) {
    const std::vector<std::vector<std::uint8_t>> cases = {
        {1, 2, 3, 4}, {1, 1, 3, 4}, {2, 1, 3, 4}, {4, 3, 2, 1}, {1, 2, 4, 4}, {1, 2, 4, 3}, {9, 9, 9, 9}};
    for (const auto& keys : cases) {
        PlayerData::resetState();
        for (int k = 1; k <= 4; ++k) {
            achievement& a = PlayerData::m_achieveMent[k];
            a.id = 0x5a5a5a00 + k;
            a.m_curVal = k * 10.5;
            a.m_isGet = {k % 2 == 0, true};
        }
        Bytes b = withoutTrailer(SaveFile::write());
        const Bytes first = {1, 0x01, 0x5a, 0x5a, 0x5a};
        const auto at = std::search(b.begin(), b.end(), first.begin(), first.end());
        ASSERT_NE(at, b.end());
        std::map<int, int> expected; // key -> the entry read last for it
        for (std::size_t j = 0; j < keys.size(); ++j) {
            at[static_cast<std::ptrdiff_t>(j * (17 + 2))] = keys[j];
            expected[keys[j]] = static_cast<int>(j + 1);
        }
        ASSERT_TRUE(reload(b).ok);
        std::map<int, int> got;
        for (const auto& [key, a] : PlayerData::m_achieveMent) {
            got[key] = a.id - 0x5a5a5a00;
            EXPECT_DOUBLE_EQ(a.m_curVal, got[key] * 10.5);
            EXPECT_EQ(a.m_isGet, (zorv::Common::TierFlags{got[key] % 2 == 0, true}));
        }
        EXPECT_EQ(got, expected) << testing::PrintToString(keys);
        EXPECT_EQ(PlayerData::m_achieveMent.size(), expected.size());
        EXPECT_TRUE(std::is_sorted(PlayerData::m_achieveMent.begin(), PlayerData::m_achieveMent.end(),
                                   [](const auto& x, const auto& y) { return x.first < y.first; }));
    }
}

// The same for a map of ints: the accessories' levels.
TEST_F(SaveFileTest, AccessoryKeysOutOfOrderReadAsTheMapHoldsThem) {
    const std::vector<std::vector<std::uint8_t>> cases = {
        {1, 2, 3, 4}, {1, 1, 3, 4}, {2, 1, 3, 4}, {4, 3, 2, 1}, {1, 2, 4, 4}, {1, 2, 4, 3}, {9, 9, 9, 9}};
    for (const auto& keys : cases) {
        PlayerData::resetState();
        for (int k = 1; k <= 4; ++k) PlayerData::m_ornamentData[k] = 0x5a5a5a00 + k;
        Bytes b = withoutTrailer(SaveFile::write());
        const Bytes first = {1, 0, 0, 0, 0x01, 0x5a, 0x5a, 0x5a};
        const auto at = std::search(b.begin(), b.end(), first.begin(), first.end());
        ASSERT_NE(at, b.end());
        std::map<int, int> expected; // key -> the entry read last for it
        for (std::size_t j = 0; j < keys.size(); ++j) {
            at[static_cast<std::ptrdiff_t>(j * 8)] = keys[j];
            expected[keys[j]] = 0x5a5a5a00 + static_cast<int>(j + 1);
        }
        ASSERT_TRUE(reload(b).ok);
        const std::map<int, int> got(PlayerData::m_ornamentData.begin(), PlayerData::m_ornamentData.end());
        EXPECT_EQ(got, expected) << testing::PrintToString(keys);
        EXPECT_EQ(PlayerData::m_ornamentData.size(), expected.size());
        EXPECT_TRUE(std::is_sorted(PlayerData::m_ornamentData.begin(), PlayerData::m_ornamentData.end()));
    }
}

// Files written before the CRC-32 trailer end with the MD5 one: they read
// exactly as they did, and the next write gives them the new trailer.
TEST_F(SaveFileTest, AFileWithTheEarlierMd5TrailerReadsAsBefore) {
    fillLateGameState(m_clock->now());
    const Bytes written = SaveFile::write();
    const Bytes older = withMd5Trailer(written);
    ASSERT_EQ(older.size(), written.size() - SaveFile::kTrailerBytes + SaveFile::kMd5TrailerBytes);
    EXPECT_EQ(SaveFile::trailerOf(older), SaveFile::Trailer::Whole);
    const auto result = reload(older);
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_TRUE(result.trailer);
    EXPECT_EQ(result.blocks, SaveFile::kBlocks);
    EXPECT_EQ(SaveFile::write(), written);

    // Its length, digest and every byte before them still count.
    const std::size_t trailer = older.size() - SaveFile::kMd5TrailerBytes;
    for (std::size_t i : {std::size_t{0}, std::size_t{119}, trailer, trailer + 4, trailer + 19}) {
        Bytes b = older;
        b[i] ^= 0x10;
        EXPECT_EQ(SaveFile::trailerOf(b), SaveFile::Trailer::Mismatch) << "byte " << i;
        const auto bad = reload(b);
        EXPECT_FALSE(bad.ok) << "byte " << i;
        EXPECT_EQ(bad.offset, trailer) << "byte " << i;
    }
    // Cut inside the MD5 trailer: no trailer, and the blocks still read.
    const auto cut = reload(Bytes(older.begin(), older.end() - 1));
    EXPECT_TRUE(cut.ok);
    EXPECT_FALSE(cut.trailer);
}

// The writer puts dates together itself, one writer for all the dates of a
// save, keeping the day of the last: each text must be DateTime's own, on the
// day before and on another.
TEST_F(SaveFileTest, DatesAreWrittenAsTheirText) {
    const DateTime dates[] = {DateTime::minValue(),
                              DateTime::fromCivil(1, 1, 1, 0, 0, 1),
                              DateTime::fromCivil(999, 12, 31, 23, 59, 59),
                              DateTime::fromCivil(2024, 2, 29, 9, 5, 7),
                              DateTime::fromCivil(2024, 2, 29, 23, 0, 59),
                              DateTime::fromCivil(2026, 10, 10, 10, 10, 10, 999999),
                              DateTime::fromCivil(9999, 12, 31, 23, 59, 59),
                              DateTime::fromCivil(9999, 12, 31, 23, 59, 59).addSeconds(1),
                              DateTime::fromCivil(2026, 10, 10, 0, 0, 0),
                              DateTime::minValue().addSeconds(-1)};
    engine::BinaryWriter fast, plain;
    engine::DateTextWriter writer;
    for (const DateTime& d : dates) {
        SaveFile::writeDate(fast, d, writer);
        plain.writeString(d.toText());
        EXPECT_EQ(fast.bytes(), plain.bytes()) << d.toText();
    }
}

} // namespace
} // namespace playertest
