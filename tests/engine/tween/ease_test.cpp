/*
 * Checks the easing functions as plain maths, with no engine or scene running. One parameterised
 * suite compares single points of chosen curves with known values, and another takes the enum's
 * range from Linear to InOutBounce through both end points and through progress outside 0..1. A
 * last test turns names into curves, where an unknown name gives an empty optional.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using engine::Ease;
using engine::evaluateEase;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValues, MatchTheStandardCurves) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-5f);
}

// OutBack mirrors InBack: 1 - (-0.0876975) = 1.0876975 at the middle. Some Back values lie outside
// 0..1, so clamping the result instead of the progress would break these points.
INSTANTIATE_TEST_SUITE_P(Curves, EaseValues,
                         ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f},
                                           EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                                           EasePoint{Ease::InQuad, 0.5f, 0.25f},
                                           EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                                           EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                                           EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                                           EasePoint{Ease::InSine, 0.5f, 0.29289322f},
                                           EasePoint{Ease::InOutSine, 0.25f, 0.14644661f},
                                           EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
                                           EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                                           EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                                           EasePoint{Ease::OutBack, 0.25f, 0.8174097f},
                                           EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                                           EasePoint{Ease::InOutBack, 0.5f, 0.5f}));

class EaseEnds : public ::testing::TestWithParam<int> {};

TEST_P(EaseEnds, StartAtZeroAndEndAtOne) {
    auto e = static_cast<Ease>(GetParam());
    EXPECT_NEAR(evaluateEase(e, 0), 0, 1e-5f);
    EXPECT_NEAR(evaluateEase(e, 1), 1, 1e-5f);
    // Outside 0..1 the progress is held at the ends.
    EXPECT_NEAR(evaluateEase(e, 1.5f), 1, 1e-5f);
    EXPECT_NEAR(evaluateEase(e, -1), 0, 1e-5f);
}

// Range leaves out its end value, hence the + 1 that brings InOutBounce in. An enumerator placed
// after InOutBounce would not be run until this bound moves.
INSTANTIATE_TEST_SUITE_P(EveryCurve, EaseEnds,
                         ::testing::Range(static_cast<int>(Ease::Linear), static_cast<int>(Ease::InOutBounce) + 1));

TEST(EaseNames, AcceptTheUsualSpellings) {
    EXPECT_EQ(engine::easeFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(engine::easeFromName("in-out-sine"), Ease::InOutSine);
    EXPECT_EQ(engine::easeFromName("in_quad"), Ease::InQuad);
    EXPECT_EQ(engine::easeFromName("linear"), Ease::Linear);
    EXPECT_FALSE(engine::easeFromName("wobbly").has_value());
}

} // namespace
