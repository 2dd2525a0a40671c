/*
 * Tests how a Sequence lays tweens, pauses and callbacks on one timeline and plays them as a unit.
 * The tests build a sequence, move time on with the fixture's driver in 0.25 s frames, then read
 * the box's transform and the counters raised by callbacks. The expected numbers rest on that
 * frame length, so changing it means working them out again. Looping, growth from within a
 * callback, destroyed targets and killing are covered too.
 */
#include <string>
#include <vector>

#include "tween_fixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;

namespace test {
namespace {

TEST_F(TweenTest, SequenceWithJoinIntervalAndCallback) {
    std::vector<std::string> log;
    Sequence s;
    // join starts the scale together with the x move, so the pair takes 0.5 s, not 1 s. With the
    // pause and the y move the total is 0.5 + 0.5 + 0.5 = 1.5 s, or six frames.
    s.append(Tween::localMoveX(tf(), 10, 0.5f).setEase(Ease::Linear))
        .join(Tween::scale(tf(), 2, 0.5f).setEase(Ease::Linear))
        .appendInterval(0.5f)
        .append(Tween::localMoveY(tf(), 4, 0.5f).setEase(Ease::Linear).onComplete([&] { log.push_back("y"); }))
        .appendCallback([&] { log.push_back("callback"); })
        .onComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);

    struct Frame {
        float x, scale, y;
    };
    // One row per frame: x and scale end at frame 2, frames 3 and 4 are the pause, and y runs in
    // frames 5 and 6.
    const Frame frames[] = {{5, 1.5f, 0}, {10, 2, 0}, {10, 2, 0}, {10, 2, 0}, {10, 2, 2}, {10, 2, 4}};
    for (const Frame& f : frames) {
        driver.step();
        EXPECT_NEAR(pos().x, f.x, 1e-4f);
        EXPECT_NEAR(tf().localScale().y, f.scale, 1e-4f);
        EXPECT_NEAR(pos().y, f.y, 1e-4f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"y", "callback", "done"}));
    driver.step(4);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, NestedTweensReadTheirStartWhenReached) {
    // Squash and stretch: each step starts where the one before left the scale.
    Sequence s;
    s.append(Tween::scaleY(tf(), 0.5f, 0.5f).setEase(Ease::Linear))
        .append(Tween::scaleY(tf(), 1, 0.5f).setEase(Ease::Linear));
    driver.step();
    EXPECT_NEAR(tf().localScale().y, 0.75f, 1e-5f);
    // After three frames the second step is halfway from 0.5 to 1, which gives 0.75 again. Had it
    // read its start when it was built, it would go from 1 to 1 and show 1 here.
    driver.step(2);
    EXPECT_NEAR(tf().localScale().y, 0.75f, 1e-5f);
    driver.step();
    EXPECT_NEAR(tf().localScale().y, 1, 1e-5f);
}

TEST_F(TweenTest, SequenceEaseShapesTheWholeTimeline) {
    Sequence s;
    // The nested move is linear, so the curve comes from the sequence: at a quarter of its time
    // OutQuad gives 1 - 0.75 * 0.75 = 0.4375, and 10 * 0.4375 = 4.375.
    s.append(Tween::localMoveX(tf(), 10, 1).setEase(Ease::Linear)).setEase(Ease::OutQuad);
    driver.step();
    EXPECT_NEAR(pos().x, 4.375f, 1e-4f);
}

TEST_F(TweenTest, RestartingSequenceRewindsItsItems) {
    int completed = 0, steps = 0;
    Sequence s;
    s.append(Tween::localMoveX(tf(), 10, 0.5f).setEase(Ease::Linear))
        .append(Tween::localMoveY(tf(), 10, 0.5f).setEase(Ease::Linear))
        .setLoops(2)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completed; });
    // Four frames are exactly one loop, which still shows its end values. The rewind is seen a
    // frame later, with y back at 0 while x is halfway again.
    driver.step(4);
    EXPECT_EQ(pos(), Vec3(10, 10, 0));
    driver.step();
    EXPECT_NEAR(pos().x, 5, 1e-4f);
    EXPECT_NEAR(pos().y, 0, 1e-4f);
    driver.step(3);
    EXPECT_EQ(pos(), Vec3(10, 10, 0));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoSequencePlaysItsItemsBackwards) {
    int calls = 0;
    Sequence s;
    s.append(Tween::localMoveX(tf(), 8, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { ++calls; })
        .append(Tween::localMoveY(tf(), 8, 0.5f).setEase(Ease::Linear))
        .setLoops(2, LoopType::Yoyo);
    // Each pass lasts 1 s, so five frames are 0.25 s into the way back: y, the last item, is
    // undone first (8 to 4) while x still holds 8.
    driver.step(5);
    EXPECT_NEAR(pos().y, 4, 1e-4f);
    EXPECT_NEAR(pos().x, 8, 1e-4f);
    driver.step(2);
    EXPECT_NEAR(pos().y, 0, 1e-4f);
    EXPECT_NEAR(pos().x, 4, 1e-4f);
    driver.step();
    EXPECT_EQ(pos(), Vec3(0, 0, 0));
    EXPECT_EQ(calls, 2); // once each way
}

TEST_F(TweenTest, LoopCountCoversItemsAppendedLater) {
    // The loop count may be set before the last items are appended.
    Sequence s;
    s.append(Tween::localRotateZ(tf(), 5, 0.25f)).setLoops(2);
    s.append(Tween::localMoveY(tf(), 1, 0.25f).setEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.fullDuration(), 1.0f);
    // 0.75 s is the middle of the second 0.5 s loop: the rotation is at its end and y has been
    // rewound.
    driver.step(3);
    EXPECT_NEAR(tf().localRotationZ(), 5, 1e-4f);
    EXPECT_NEAR(pos().y, 0, 1e-4f);
    driver.step();
    EXPECT_NEAR(pos().y, 1, 1e-4f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, SequenceGrowsFromItsOwnCallback) {
    // An attention cycle: wait, then decide what to append.
    int completed = 0;
    Sequence s;
    // The items appended here must count before the sequence decides that it is over, or it would
    // complete at 0.5 s. The new end is 0.5 + 0.5 + 0.5 = 1.5 s, six frames in all.
    s.appendInterval(0.5f).appendCallback([&s, this] {
        s.append(Tween::localMoveX(tf(), 1, 0.5f).setEase(Ease::Linear)).appendInterval(0.5f);
    });
    s.onComplete([&] { ++completed; });
    driver.step(2);
    EXPECT_TRUE(s.isActive());
    driver.step();
    EXPECT_NEAR(pos().x, 0.5f, 1e-4f);
    driver.step(3);
    EXPECT_NEAR(pos().x, 1, 1e-4f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, CallbacksFireOncePerLoopEvenInALongFrame) {
    int calls = 0;
    Sequence s;
    s.appendCallback([&] { ++calls; }).appendInterval(0.1f).setLoops(5);
    // Loops start at 0, 0.1, 0.2, 0.3 and 0.4 s. The first frame reaches three of these starts,
    // the second the other two.
    driver.step(); // 2.5 loops
    EXPECT_EQ(calls, 3);
    driver.step();
    EXPECT_EQ(calls, 5);
    driver.step();
    EXPECT_EQ(calls, 5);
}

TEST_F(TweenTest, SequenceDiesWithANestedTarget) {
    auto* other = engine::GameObject::create("other");
    int calls = 0, completed = 0;
    Sequence s;
    s.append(Tween::localMoveX(other->transform(), 1, 0.5f))
        .appendCallback([&] { ++calls; })
        .append(Tween::localMoveX(tf(), 1, 0.5f))
        .onComplete([&] { ++completed; });
    driver.step();
    engine::GameObject::destroy(other);
    // Losing the first item's target ends the whole sequence, so the move of the box, which is
    // still alive, does not start.
    driver.step(6);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(pos().x, 0);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, TargetDestroyedInsideTheSequenceStopsItAtOnce) {
    int completed = 0;
    Sequence s;
    s.append(Tween::localMoveX(tf(), 1, 0.1f))
        .appendCallback([this] { engine::GameObject::destroy(box); })
        .append(Tween::localMoveY(tf(), 1, 0.1f).onComplete([&] { ++completed; }))
        .onComplete([&] { ++completed; });
    driver.step(); // the whole sequence fits in one frame
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, NestedTweensCountForTheirSequence) {
    Sequence s;
    s.appendInterval(0.5f).append(Tween::localMoveX(tf(), 1, 0.5f));
    EXPECT_TRUE(Tween::isTweening(tf()));
    EXPECT_EQ(Tween::activeCount(), 1u); // the nested tween no longer runs on its own
    // The nested move is still waiting behind the pause, yet killing by its target takes the whole
    // sequence down.
    Tween::killTweensOf(tf());
    EXPECT_FALSE(s.isActive());
    driver.step(4);
    EXPECT_EQ(pos().x, 0);
}

TEST_F(TweenTest, KillingASequenceWithCompleteShowsItsEnd) {
    int calls = 0, completed = 0;
    Sequence s;
    s.append(Tween::localMoveX(tf(), 3, 0.5f))
        .appendCallback([&] { ++calls; })
        .append(Tween::scale(tf(), 2, 0.5f))
        .onComplete([&] { ++completed; });
    driver.step();
    s.kill(true);
    EXPECT_EQ(pos().x, 3);
    EXPECT_NEAR(tf().localScale().x, 2, 1e-5f);
    EXPECT_EQ(calls, 0); // skipped callbacks are not run by a jump
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ARunningTweenCannotBeNested) {
    Tween running = Tween::localMoveX(tf(), 1, 1);
    driver.step();
    Sequence s;
    // A tween that is already running is not taken in: the sequence's length stays 0 and the tween
    // goes on by itself.
    s.append(running);
    EXPECT_FLOAT_EQ(s.duration(), 0);
    EXPECT_TRUE(running.isActive());
}

} // namespace
} // namespace test
