/*
 * Checks that frame times stay between zero and a limit, both in clampFrameTime and in the clock
 * that measures them.
 */
#include "engine/sdl/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct ClampCase {
    double seconds;
    float expected;
};

class FrameTimeClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(FrameTimeClamp, KeepsOneTickSmall) {
    EXPECT_FLOAT_EQ(clampFrameTime(GetParam().seconds), GetParam().expected);
}

// Without a second argument the limit is 0.1; negative times and NaN become 0.
INSTANTIATE_TEST_SUITE_P(Times, FrameTimeClamp,
                         ::testing::Values(ClampCase{1.0 / 60, 1.0f / 60}, ClampCase{0.1, 0.1f},
                                           ClampCase{0.25, 0.1f}, ClampCase{3600, 0.1f}, ClampCase{0, 0},
                                           ClampCase{-0.5, 0},
                                           ClampCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(FrameClock, FirstTickIsZeroAndLaterTicksAreClamped) {
    FrameClock clock(0.05);
    EXPECT_EQ(clock.tick(), 0);
    // Real time passes between the ticks, so only the bounds can be checked, not an exact value.
    float dt = clock.tick();
    EXPECT_GE(dt, 0);
    EXPECT_LE(dt, 0.05f);
    EXPECT_FLOAT_EQ(clampFrameTime(0.2, 0.05), 0.05f);
    clock.restart();
    EXPECT_EQ(clock.tick(), 0);
}

} // namespace
} // namespace engine
