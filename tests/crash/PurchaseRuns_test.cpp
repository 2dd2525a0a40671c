// The shipped game buying a diamond pack in two runs from a played save: in
// the first the store never answers, in the second it answers twice. The one
// payment the store took pays one pack, doubled as the pack's first
// purchase, and nothing of the first run's unanswered payment is left to be
// paid by the second run's answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "data/player/PlayerData.h"
#include "data/player/SaveFile.h"
#include "engine/files.h"
#include "tests/crash/ChildProcess.h"

namespace crashtest {
namespace {

namespace fs = std::filesystem;

class PurchaseRuns : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("catracks-purchase-runs-" + std::to_string(::getpid()));
        ASSERT_TRUE(freshPlayedFolder(m_dir));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // One headless run of the game whose store answers as store says: from
    // the title to the board, the earnings of the time away taken, the
    // diamond shop's button, the first pack's buy
    // button ($0.99, 60 diamonds), then five seconds for the answers; the end
    // of the run pauses the game (a save). The exit status; the log in m_log.
    int buyFirstPack(const char* store, const char* now) {
        const std::string out = (m_dir / "log.txt").string();
        const std::string script = (m_dir / "play.txt").string();
        std::ofstream(script) << "wait 30\ntap 360 640\nwait 90\n"
                                 "tap-node OfflineGoldView(Clone)/Canvas/Panel/bg/btn_back\nwait 40\n"
                                 "tap-node btn_Diamondshop\nwait 40\n"
                                 "tap-node ShopView(Clone)/Canvas/Panel/bg/scrollRect/content/shopItem2(Clone)/btn_buy\n"
                                 "wait 300\n";
        const pid_t pid = forkChild([&] {
            std::freopen(out.c_str(), "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            ::setenv("CATRACKS_HOST_STORE", store, 1);
            const std::string data = (m_dir / "private").string();
            ::execl(CATRACKS_GAME, CATRACKS_GAME, "--headless", "--frames", "520", "--input", script.c_str(),
                    "--data-dir", data.c_str(), "--now", now, static_cast<char*>(nullptr));
            return 127;
        });
        const int exit = waitChild(pid);
        m_log = engine::Files::readText(out).value_or(std::string());
        return exit;
    }

    // The diamonds and the waiting payments of the save the last run left.
    int savedDiamonds() const {
        const auto bytes = engine::Files::readAll((m_dir / "private" / "gamedata.assets").string());
        if (!bytes) return -1;
        PlayerData::m_pendingPayments.clear();
        const auto read = SaveFile::read(*bytes);
        return read.ok ? PlayerData::Diamond() : -1;
    }

    fs::path m_dir;
    std::string m_log;
};

TEST_F(PurchaseRuns, AStoreThatNeverAnsweredThenOneThatAnswersTwicePayOnePack) {
    // Today's sign-in and rating prompts were shown already: neither opens over the board.
    ASSERT_TRUE(engine::Files::writeAtomic((m_dir / "private" / "prefs.txt").string(),
                                           std::string_view("catracks-prefs 1\ni\tshow_daily\t1\ni\trate_today\t1\n")));
    ASSERT_EQ(savedDiamonds(), 532);

    ASSERT_EQ(buyFirstPack("never", "2026-01-01T12:30:00"), 0) << m_log;
    EXPECT_EQ(savedDiamonds(), 532) << "the store took nothing";
    EXPECT_EQ(PlayerData::m_pendingPayments.size(), 1u) << "the payment waits for the store's answer";

    ASSERT_EQ(buyFirstPack("twice", "2026-01-01T12:31:00"), 0) << m_log;
    EXPECT_NE(m_log.find("was not taken (code 0); it no longer waits"), std::string::npos)
        << "the first run's payment is asked of the store";
    EXPECT_EQ(savedDiamonds(), 532 + 2 * 60) << m_log;
    EXPECT_TRUE(PlayerData::m_pendingPayments.empty());
}

} // namespace
} // namespace crashtest
