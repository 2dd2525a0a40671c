// The default board file: its writer and reader, and the shipped board.
#include "data/player/DefaultRackFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "data/config/GameBaseConfig.h"
#include "engine/binary.h"
#include "engine/files.h"
#include "engine/resources.h"

using zorv::Common::RackConfig;

namespace {

// Three slots with differing values, so one read back into the wrong slot or field shows up. Slot
// 1 alone holds a cat and is opened, slot 2 alone is a gift. The timings 0, 0.25 and 0.5 are exact
// in a float, so the round trip can compare them with EXPECT_EQ.
std::vector<PlayerCatRack> someSlots() {
    std::vector<PlayerCatRack> slots;
    for (int i = 0; i < 3; ++i) {
        PlayerCatRack s(i);
        s.m_rackId = 7 - i;
        s.m_catId = i == 1 ? 4 : -1;
        s.m_isGift = i == 2;
        s.m_Opened = i == 1;
        s.m_unLocakLevel = 10 * i;
        s.m_timing = 0.25f * static_cast<float>(i);
        slots.push_back(s);
    }
    return slots;
}

} // namespace

TEST(DefaultRackFile, RoundTripWithAndWithoutALayout) {
    const std::vector<RackConfig> layout = {RackConfig(0, 9, 3, 1.0f), RackConfig(10, 99, 6, 0.5f)};
    const std::vector<PlayerCatRack> written = someSlots();
    DefaultRackFile::Content read;
    ASSERT_TRUE(DefaultRackFile::decode(DefaultRackFile::encode(written, layout), read));
    // ASSERT, not EXPECT: the loop below indexes three slots and would run past the end of a
    // shorter list.
    ASSERT_EQ(read.slots.size(), 3u);
    EXPECT_TRUE(read.hasLayout);
    EXPECT_EQ(read.layout, layout);
    for (int i = 0; i < 3; ++i) {
        const PlayerCatRack& s = read.slots[static_cast<std::size_t>(i)];
        const PlayerCatRack& w = written[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.m_id, w.m_id);
        EXPECT_EQ(s.m_rackId, w.m_rackId);
        EXPECT_EQ(s.m_catId, w.m_catId);
        EXPECT_EQ(s.m_isGift, w.m_isGift);
        EXPECT_EQ(s.m_Opened, w.m_Opened);
        EXPECT_EQ(s.m_unLocakLevel, w.m_unLocakLevel);
        EXPECT_EQ(s.m_timing, w.m_timing);
    }

    // The count takes 4 bytes and each slot 22, so three slots make 70. The result is decoded into
    // the same read, which still holds two layout rows: the checks below show that decoding
    // replaces old content.
    const auto bare = DefaultRackFile::encode(someSlots(), {});
    EXPECT_EQ(bare.size(), 4u + 3u * 22u); // no layout table at all
    ASSERT_TRUE(DefaultRackFile::decode(bare, read));
    EXPECT_FALSE(read.hasLayout);
    EXPECT_TRUE(read.layout.empty());
}

TEST(DefaultRackFile, DamagedFilesAreRefusedWithAReason) {
    const auto good = DefaultRackFile::encode(someSlots(), {RackConfig(0, 9, 3, 1.0f)});
    DefaultRackFile::Content read;
    std::string why;
    EXPECT_FALSE(DefaultRackFile::decode({}, read, &why));
    EXPECT_EQ(why, "the file is empty");

    // Keeps 36 bytes, while the count in them still announces three slots, which need 70.
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + 4 + 22 + 10); // inside slot 2
    EXPECT_FALSE(DefaultRackFile::decode(cut, read, &why));
    EXPECT_EQ(why, "the slot count does not match the file");

    // The slots are whole here, so the refusal has to come from the layout table.
    cut.assign(good.begin(), good.end() - 3); // inside the layout table
    EXPECT_FALSE(DefaultRackFile::decode(cut, read, &why));
    EXPECT_EQ(why, "the layout table is damaged");

    auto longer = good;
    longer.push_back(0);
    EXPECT_FALSE(DefaultRackFile::decode(longer, read, &why));
    EXPECT_EQ(why, "bytes follow the layout table");

    // A bare count of -1. read started empty and each decode in this test is refused, so a slot
    // found in it would have come from a refused file.
    engine::BinaryWriter w;
    w.writeInt32(-1);
    EXPECT_FALSE(DefaultRackFile::decode(w.bytes(), read, &why));
    EXPECT_TRUE(read.slots.empty()) << "a refused file changes nothing";
}

TEST(DefaultRackFile, WritesThroughATemporaryFile) {
    namespace fs = std::filesystem;
    // Clears what an aborted run may have left; remove_all accepts a missing directory. As sub
    // does not exist either, writeFile has to create the parent directories.
    const fs::path dir = fs::temp_directory_path() / "catracks-rackfile-test";
    fs::remove_all(dir);
    const std::string path = (dir / "sub" / "rack.dt").string();
    ASSERT_TRUE(DefaultRackFile::writeFile(path, someSlots(), {}));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    DefaultRackFile::Content read;
    ASSERT_TRUE(DefaultRackFile::readFile(path, read));
    EXPECT_EQ(read.slots.size(), 3u);
    std::string why;
    EXPECT_FALSE(DefaultRackFile::readFile((dir / "missing.dt").string(), read, &why));
    EXPECT_EQ(why, "the file is missing");
    // A disk error is told from a missing file, and nothing throws.
    engine::Files::setReadFaultHook([](const std::string&, engine::Files::ReadStep) { return EIO; });
    // The file was readable above, so only the hook can make this fail.
    EXPECT_FALSE(DefaultRackFile::readFile(path, read, &why));
    // The hook is static state and would reach later reads too, so it is taken out right after the
    // one call.
    engine::Files::setReadFaultHook(nullptr);
    // rfind from position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(why.rfind("the file cannot be read", 0), 0u) << why;
    fs::remove_all(dir);
}

// The shipped board: 42 slots in row-major order, a column locked until the
// layout of the player's level shows it, and a start the new game can use.
TEST(ShippedBoard, ColumnsOpenWithTheLayoutOfTheLevel) {
    DefaultRackFile::Content board;
    std::string why;
    ASSERT_TRUE(DefaultRackFile::readFile(engine::Resources::root() + "/StreamingAssets/rack.dt", board, &why)) << why;
    ASSERT_EQ(board.slots.size(), static_cast<std::size_t>(GameBaseConfig::m_maxRowNum * GameBaseConfig::m_maxColumnNum));
    ASSERT_TRUE(board.hasLayout);
    EXPECT_EQ(board.layout, PlayerCatRack::defaultConfigs());

    // Takes the first row whose level range, both ends included, holds the level. A level no row
    // covers gives 0 columns, which fails the check below even for column 0.
    auto columnsAt = [&](int level) {
        for (const RackConfig& c : board.layout)
            if (c.m_levelDonw <= level && level <= c.m_levelUp) return c.m_columNum;
        return 0;
    };
    int openAtStart = 0;
    for (std::size_t k = 0; k < board.slots.size(); ++k) {
        const PlayerCatRack& s = board.slots[k];
        EXPECT_EQ(s.m_id, static_cast<int>(k));
        EXPECT_EQ(s.m_catId, -1);
        EXPECT_FALSE(s.m_isGift);
        EXPECT_GE(s.m_rackId, 0);
        EXPECT_LT(s.m_rackId, 8);
        const int column = static_cast<int>(k) % GameBaseConfig::m_maxColumnNum;
        // From its unlock level on, the slot's column is on the board.
        for (int level = s.m_unLocakLevel; level < 100; ++level)
            ASSERT_GT(columnsAt(level), column) << "slot " << k << " at level " << level;
        // This bound also keeps the loop above meaningful: an unlock level of 100 or more would
        // skip it and check nothing.
        EXPECT_LT(s.m_unLocakLevel, 60) << "every slot opens within the level table";
        if (s.m_unLocakLevel == 0) ++openAtStart;
    }
    EXPECT_EQ(openAtStart, 9);
    // The new game puts two cages into slots 7 and 8.
    EXPECT_EQ(board.slots[7].m_unLocakLevel, 0);
    EXPECT_EQ(board.slots[8].m_unLocakLevel, 0);
}
