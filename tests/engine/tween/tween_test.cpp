/*
 * Tests single tweens from creation to their end: easing, delays, loops, killing, pausing,
 * rotation modes and lost targets. Static functions create the tweens, which run even when the
 * returned handle is dropped; a kept handle serves to pause, play, kill or query one. The fixture
 * supplies a fresh box and a driver that advances 0.25 s per frame, so a 1 s tween at normal speed
 * ends on the fourth frame. Callback counters tell a completed tween from one that was merely
 * stopped.
 */
#include <memory>

#include "tween_fixture.h"

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Tween;
using engine::Vec3;

namespace test {
namespace {

struct Sample {
    // Counted from the start of the tween, not from the sample before, so the samples of a case
    // must be in rising order.
    int frames;     // 0.25 s each
    float expected; // local y
};

struct EaseCase {
    const char* name;
    Ease ease;
    std::vector<Sample> samples;
};

// TweenTest already derives from ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class TweenEaseTimes : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTimes, PositionAtEachFrame) {
    const EaseCase& c = GetParam();
    Tween::localMoveY(tf(), 100, 1).setEase(c.ease);
    int done = 0;
    for (const Sample& s : c.samples) {
        // Steps by the difference to the last sample: for OutQuad, going from frame 4 to 6 runs
        // two frames past the end and shows that the value stays at 100.
        driver.step(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(pos().y, s.expected, 1e-3f) << c.name << " after " << s.frames << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, TweenEaseTimes,
    ::testing::Values(EaseCase{"OutBack", Ease::OutBack, {{1, 81.741f}, {2, 108.770f}, {3, 106.414f}, {4, 100}}},
                      EaseCase{"InBack", Ease::InBack, {{1, -6.414f}, {2, -8.770f}, {3, 18.259f}, {4, 100}}},
                      EaseCase{"OutQuad", Ease::OutQuad, {{1, 43.75f}, {2, 75}, {3, 93.75f}, {4, 100}, {6, 100}}},
                      EaseCase{"Linear", Ease::Linear, {{1, 25}, {3, 75}, {4, 100}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::localMoveX(tf(), 10, 1);
    driver.step();
    EXPECT_NEAR(pos().x, 4.375f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    int completed = 0;
    Tween::localMoveX(tf(), 10, 0.5f).setDelay(0.5f).setEase(Ease::Linear).onComplete([&] { ++completed; });
    driver.step();
    EXPECT_EQ(pos().x, 0);
    tf().setLocalPosition({4, 0, 0}); // moved by someone else while waiting
    driver.step();                    // the delay is over: starts from 4
    EXPECT_NEAR(pos().x, 4, 1e-5f);
    // Halfway through the 0.5 s from 4 to 10 is 4 + 6 / 2 = 7; a start read at creation would give
    // 5.
    driver.step();
    EXPECT_NEAR(pos().x, 7, 1e-5f);
    driver.step(3);
    EXPECT_NEAR(pos().x, 10, 1e-5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoPulsePlaysForwardThenBack) {
    // The dialogs' title pulse: after a delay, scale up and back, two yoyo loops.
    int completed = 0;
    Tween::scale(tf(), Vec3(1.3f, 1.3f, 1), 0.5f)
        .setDelay(0.25f)
        .setLoops(2, LoopType::Yoyo)
        .onComplete([&] { ++completed; });
    // The first frame is the delay. Halfway out, OutQuad gives 0.75, so the scale is 1 + 0.3 *
    // 0.75 = 1.225. The way back runs the same curve in reverse, so its middle is 1.225 again and
    // not 1.3 - 0.225 = 1.075.
    const float expected[] = {1.0f, 1.225f, 1.3f, 1.225f, 1.0f, 1.0f};
    for (float e : expected) {
        driver.step();
        EXPECT_NEAR(tf().localScale().x, e, 1e-4f);
        EXPECT_NEAR(tf().localScale().z, 1, 1e-5f);
    }
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RestartLoopsStartOverAndIncrementalOnesContinue) {
    Tween::localMoveX(tf(), 4, 0.5f).setEase(Ease::Linear).setLoops(3, LoopType::Restart);
    driver.step(3); // loop 1, halfway
    EXPECT_NEAR(pos().x, 2, 1e-5f);
    driver.step(3);
    EXPECT_NEAR(pos().x, 4, 1e-5f);

    auto* other = engine::GameObject::create("other");
    // Here each loop starts from the end of the one before: 0.75 s gives 4 + 2 = 6, and three
    // loops end at 3 * 4 = 12, where Restart ends at 4.
    Tween::localMoveX(other->transform(), 4, 0.5f).setEase(Ease::Linear).setLoops(3, LoopType::Incremental);
    driver.step(3);
    EXPECT_NEAR(other->transform().localPosition().x, 6, 1e-5f);
    driver.step(3);
    EXPECT_NEAR(other->transform().localPosition().x, 12, 1e-5f);
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    int steps = 0;
    Tween t = Tween::localMoveX(tf(), 1, 0.5f).setLoops(-1, LoopType::Yoyo).onStepComplete([&] { ++steps; });
    // 40 frames are 10 s, or 20 loops of 0.5 s; each yoyo direction counts as a step of its own.
    driver.step(40);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(steps, 20);
    t.kill();
    driver.step(4);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(steps, 20);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    int completed = 0, killed = 0;
    Tween t = Tween::localMoveX(tf(), 10, 1).onComplete([&] { ++completed; }).onKill([&] { ++killed; });
    driver.step();
    t.kill(true);
    EXPECT_NEAR(pos().x, 10, 1e-5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    // The handle outlives its tween, so killing again must not raise either counter.
    t.kill(true);
    driver.step(8);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(Tween::isTweening(tf()));
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueWhereItIs) {
    int completed = 0;
    Tween t = Tween::localMoveX(tf(), 10, 1).setEase(Ease::Linear).onComplete([&] { ++completed; });
    driver.step(2);
    t.kill();
    driver.step(4);
    EXPECT_NEAR(pos().x, 5, 1e-5f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsTheCurrentLoop) {
    int completed = 0;
    Tween t = Tween::localRotateZ(tf(), 20, 0.5f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completed; });
    // At 0.75 s the rotation is on its way from 20 back to 0, so the end of the current loop is 0.
    // An endless tween has no final loop to jump to.
    driver.step(3); // second loop, playing back
    t.kill(true);
    EXPECT_NEAR(tf().localRotationZ(), 0, 1e-4f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillTweensOfATargetLeavesOthersRunning) {
    auto* other = engine::GameObject::create("other");
    int completed = 0;
    Tween::localMoveX(tf(), 10, 1).onComplete([&] { ++completed; });
    Tween::scale(tf(), 2, 1).onComplete([&] { ++completed; });
    Tween::localMoveX(other->transform(), 10, 1).setEase(Ease::Linear);
    driver.step();
    EXPECT_TRUE(Tween::isTweening(tf()));
    // The return value is the number of tweens killed: the move and the scale of the box, but not
    // the move of the other object.
    EXPECT_EQ(Tween::killTweensOf(tf(), true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(tf().localScale().x, 2, 1e-5f);
    EXPECT_FALSE(Tween::isTweening(*box));
    EXPECT_TRUE(Tween::isTweening(*other));
    driver.step();
    EXPECT_NEAR(other->transform().localPosition().x, 5, 1e-5f);
}

TEST_F(TweenTest, IsTweeningHoldsDuringTheDelayAndEndsWithTheTween) {
    Tween::scaleY(tf(), 0, 0.25f).setDelay(0.5f);
    EXPECT_TRUE(Tween::isTweening(tf()));
    // The delay adds to the lifetime: 0.5 + 0.25 = 0.75 s, so the tween is still there after two
    // frames and gone after the third.
    driver.step(2);
    EXPECT_TRUE(Tween::isTweening(tf()));
    driver.step();
    EXPECT_FALSE(Tween::isTweening(tf()));
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    int completed = 0, killed = 0;
    Tween t = Tween::localMoveX(tf(), 10, 1).onComplete([&] { ++completed; }).onKill([&] { ++killed; });
    driver.step(2);
    engine::GameObject::destroy(box);
    driver.step(4);
    EXPECT_EQ(completed, 0);
    // Losing the target counts as a kill and not as a completion, so cleanup that must run in both
    // cases belongs in onKill.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(Tween::activeCount(), 0u);
    t.kill(true); // a handle to a dead tween is harmless
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, TargetDestroyedByAnotherTweensCallbackIsNotTouched) {
    int completed = 0;
    // Created first, so it runs first in the frame and destroys the box.
    Tween::delayedCall(0.5f, [this] { engine::GameObject::destroy(box); });
    Tween::localMoveX(tf(), 10, 0.5f).onComplete([&] { ++completed; });
    // Both are due at 0.5 s, in the second frame. Without the destruction the move would complete
    // in that same frame.
    driver.step(4);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    auto* other = engine::GameObject::create("other");
    engine::Time::setTimeScale(0);
    Tween::localMoveX(tf(), 1, 1).setEase(Ease::Linear).setUnscaled();
    Tween::localMoveX(other->transform(), 1, 1).setEase(Ease::Linear);
    driver.step(2);
    EXPECT_NEAR(pos().x, 0.5f, 1e-5f);
    EXPECT_EQ(other->transform().localPosition().x, 0);
    // At double speed one frame is worth 0.5 s to the scaled tween, which goes from 0 to 0.5,
    // while the unscaled one gains its usual 0.25.
    engine::Time::setTimeScale(2);
    driver.step();
    EXPECT_NEAR(pos().x, 0.75f, 1e-5f); // unscaled ignores the faster clock too
    EXPECT_NEAR(other->transform().localPosition().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, RelativeMovesAddToTheStart) {
    tf().setLocalPosition({0, 3, 0});
    Tween::localMoveY(tf(), 0.1f, 0.2f).setRelative();
    // The 0.2 s move fits in one 0.25 s frame and stops at its end, 3 + 0.1 = 3.1, without
    // overshooting.
    driver.step();
    EXPECT_NEAR(pos().y, 3.1f, 1e-5f);
}

TEST_F(TweenTest, MovesByAnOffsetCombine) {
    Tween::localMoveBy(tf(), Vec3(0, -150, 0), 1).setEase(Ease::Linear);
    Tween::localMoveBy(tf(), Vec3(40, 0, 0), 0.5f).setEase(Ease::Linear);
    driver.step(2);
    EXPECT_NEAR(pos().x, 40, 1e-4f);
    EXPECT_NEAR(pos().y, -75, 1e-4f);
    // This nudge must survive, which works only if the running tween adds its change per frame
    // instead of writing a position worked out from its start: -150 + 10 = -140.
    tf().setLocalPosition(pos() + Vec3(0, 10, 0)); // a third party moves it too
    driver.step(2);
    EXPECT_NEAR(pos().x, 40, 1e-4f);
    EXPECT_NEAR(pos().y, -140, 1e-4f);
}

struct RotationCase {
    const char* name;
    float from, to;
    RotateMode mode;
    float expected;
};

class TweenRotation : public TweenTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(TweenRotation, EndsWhereTheModeSays) {
    const RotationCase& c = GetParam();
    tf().setLocalRotationZ(c.from);
    Tween::localRotateZ(tf(), c.to, 1, c.mode);
    driver.step(4);
    EXPECT_NEAR(tf().localRotationZ(), c.expected, 1e-3f);
}

// FastBeyond360 takes the angle literally, so 720 stays 720. Fast takes the shorter way round:
// from 0 to 350 is a turn of -10, and a full 360 leaves the angle at 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotation,
    ::testing::Values(RotationCase{"TwoTurns", 0, 720, RotateMode::FastBeyond360, 720},
                      RotationCase{"SpinAgainAfterASpin", 720, 720, RotateMode::FastBeyond360, 720},
                      RotationCase{"ShortWayBack", 0, 350, RotateMode::Fast, -10},
                      RotationCase{"ShortWayNegative", 10, -15, RotateMode::Fast, -15},
                      RotationCase{"FullTurnIsNoTurn", 0, 360, RotateMode::Fast, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, WorldMovesFollowTheParent) {
    auto* parent = engine::GameObject::create("parent");
    parent->transform().setLocalPosition({100, 0, 0});
    box->setParent(parent, false);
    Tween::move(tf(), Vec3(150, 20, 0), 0.5f);
    // The target is in world space, so with the parent at x = 100 the local x must end at 150 -
    // 100 = 50.
    driver.step(2);
    EXPECT_NEAR(tf().position().x, 150, 1e-3f);
    EXPECT_NEAR(pos().x, 50, 1e-3f);
    EXPECT_NEAR(pos().y, 20, 1e-3f);
}

TEST_F(TweenTest, ShakeIsRepeatableAndEndsAtTheStart) {
    auto run = [this](unsigned seed) {
        // Seed and position are both set again for each run, as the path depends on the random
        // numbers drawn and on where the shake starts.
        engine::Random::seed(seed);
        tf().setLocalPosition({10, 20, 5});
        Tween::shakePosition(tf(), 1, 20, 15, 90);
        std::vector<Vec3> path;
        for (int i = 0; i < 3; ++i) {
            driver.step();
            path.push_back(pos());
        }
        driver.step();
        return path;
    };
    auto a = run(7);
    EXPECT_EQ(pos(), Vec3(10, 20, 5));
    auto b = run(7);
    EXPECT_EQ(a, b);
    // The shake stays within 30 units of the start and leaves z alone. The check after this loop
    // makes sure that the box moved at all.
    for (const Vec3& p : a) {
        EXPECT_LE((p - Vec3(10, 20, 5)).length(), 20 * 1.5f);
        EXPECT_EQ(p.z, 5);
    }
    EXPECT_NE(a[0], Vec3(10, 20, 5));
}

TEST_F(TweenTest, TweenMadeInACompletionFirstMovesNextFrame) {
    Tween::localMoveX(tf(), 1, 0.25f).onComplete([this] {
        Tween::localMoveY(tf(), 1, 0.5f).setEase(Ease::Linear);
    });
    // The new y move does not take part in the frame that created it. In the next one it covers
    // 0.25 of its 0.5 s, which gives 0.5.
    driver.step();
    EXPECT_NEAR(pos().x, 1, 1e-5f);
    EXPECT_EQ(pos().y, 0);
    driver.step();
    EXPECT_NEAR(pos().y, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ValueTweensWithALinkDieWithTheirOwner) {
    float value = 0;
    auto* owner = engine::GameObject::create("owner");
    // The getter and setter work on a plain float, so setLink is what ties this tween's life to an
    // object.
    Tween::to([&] { return value; }, [&](float v) { value = v; }, 8, 1).setEase(Ease::Linear).setLink(*owner);
    driver.step();
    EXPECT_NEAR(value, 2, 1e-5f);
    engine::GameObject::destroy(owner);
    driver.step();
    EXPECT_NEAR(value, 2, 1e-5f);
}

TEST_F(TweenTest, ResetDropsEveryTweenAndTheNextOneStillRuns) {
    float value = 0;
    Tween old = Tween::to([&] { return value; }, [&](float v) { value = v; }, 8, 1);
    driver.step();
    engine::Engine::reset();
    EXPECT_FALSE(old.isActive());
    EXPECT_EQ(Tween::activeCount(), 0u);
    float before = value;
    // The fixture's box dates from before the reset, so the new tween gets an object created after
    // it.
    auto* fresh = engine::GameObject::create("fresh");
    Tween::localMoveX(fresh->transform(), 1, 0.5f).setEase(Ease::Linear);
    driver.step();
    EXPECT_EQ(value, before);
    EXPECT_NEAR(fresh->transform().localPosition().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    Tween t = Tween::localMoveX(tf(), 1, 1).setEase(Ease::Linear);
    driver.step();
    t.pause();
    driver.step(2);
    EXPECT_NEAR(pos().x, 0.25f, 1e-5f);
    EXPECT_FALSE(t.isPlaying());
    // Play goes on from 0.25 and does not catch up on the two paused frames, so one more frame
    // gives 0.5 and not 1.
    t.play();
    driver.step();
    EXPECT_NEAR(pos().x, 0.5f, 1e-5f);
}

} // namespace
} // namespace test
