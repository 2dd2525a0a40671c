// Explorers, one seed a test (each in a fresh process, as a phone app starts),
// play the shipped game from an empty folder: the tutorial, then a few game
// hours of exploring by what is drawn, with restarts the next morning. Each
// prints its coverage; a stuck one fails with a screenshot, the screen stack
// and its last taps.
//
// CATRACKS_EXPLORE_HOURS sets the game hours after the tutorial (default 2, 1 under the sanitizers);
// CATRACKS_EXPLORE_OUT names a folder for each seed's record (seedN.tsv) and
// the saves it left at each restart (tools/explore.sh reads them).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Explorer.h"
#include "engine/log.h"
#include "tests/scenario/HeadlessGameFixture.h"
#include "tests/support/Sanitizers.h"

namespace {

constexpr unsigned kSeedsToRun = testsupport::kAddressSanitizer ? 1 : 3;

double exploreHours() {
    const char* v = std::getenv("CATRACKS_EXPLORE_HOURS");
    char* end = nullptr;
    const double h = v ? std::strtod(v, &end) : 0;
    return v && end != v && h > 0 ? h : testsupport::kAddressSanitizer ? 1 : 2;
}

std::filesystem::path outFolder() {
    const char* v = std::getenv("CATRACKS_EXPLORE_OUT");
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

class Explore : public HeadlessGameFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    Explore() : HeadlessGameFixture("catracks_explore_") {}
};

TEST_P(Explore, ReachesTheGameByTappingWhatIsDrawn) {
    const unsigned seed = GetParam();
    if (seed > kSeedsToRun) GTEST_SKIP() << "seed " << seed << " runs without the sanitizers";
    const std::filesystem::path out = outFolder();
    ExploreOptions options;
    options.seed = seed;
    options.gameHours = exploreHours();
    if (!out.empty()) options.saveDir = out / "saves";
    Explorer explorer(m_folder, options);
    // A label whose key put its words back over those its screen had written
    // shows the player the wrong thing (a paid draw labelled free).
    std::vector<std::string> overwritten;
    const int sink = engine::Log::addSink([&overwritten](const engine::LogRecord& r) {
        if (r.text.find("->CustomText start put its key's") != std::string::npos && overwritten.size() < 5)
            overwritten.push_back(r.text);
    });
    const auto started = std::chrono::steady_clock::now();
    const bool ok = explorer.run();
    engine::Log::removeSink(sink);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const Coverage& c = explorer.coverage();
    std::printf("explore: seed %u, %.2f game hours (the tutorial %.0f s) in %.0f s, %d restarts, %d new things tried\n",
                seed, explorer.gameSeconds() / 3600, explorer.tutorialSeconds(), wall, explorer.restarts(),
                explorer.explorations());
    for (CoverageKind k : Coverage::kinds())
        std::printf("explore:   %s %d of %d\n", Coverage::kindName(k), c.reached(k), c.reachable(k));
    std::string missed;
    for (const CoverageItem* i : c.missed()) missed += "\n  " + i->label;
    std::printf("explore: not reached:%s\n", missed.empty() ? " nothing" : missed.c_str());
    if (!out.empty()) {
        std::filesystem::create_directories(out);
        std::ofstream tsv(out / ("seed" + std::to_string(seed) + ".tsv"));
        char head[160];
        std::snprintf(head, sizeof head, "#\tseed %u\t%.0f\t%.0f\t%.0f\n", seed, explorer.gameSeconds(), wall,
                      explorer.tutorialSeconds());
        tsv << head << c.tsv();
    }
    ASSERT_TRUE(ok) << explorer.failure();
    for (const std::string& line : overwritten) ADD_FAILURE() << line;
    // A few game hours reach what the board's, the rooms' and the travel screen's buttons open.
    for (const char* key : {"screen 2", "screen 1005", "screen 2015", "screen 2003", "screen 1007", "screen 2004",
                            "screen 1006", "screen 2002", "screen 2009", "room 0", "place 0"}) {
        bool reached = false;
        for (const CoverageItem& i : c.items()) reached |= i.key == key && i.reachedAt >= 0;
        EXPECT_TRUE(reached) << key << " was not reached";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Explore, ::testing::Range(1u, 4u),
                         [](const ::testing::TestParamInfo<unsigned>& p) { return "seed" + std::to_string(p.param); });

} // namespace
