/*
 * Drives a timer by hand and compares the callbacks it raises, its time and its state. Start only
 * arms the timer; the next updateTime raises the start callback, adds the step and, once the
 * duration is reached, raises finish, finish with parameter and end, in that order. A looping
 * timer then arms itself again, and a single one stays ended until Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/TimeCounter.h"

using zorv::TimeCounter;

namespace {

// A timer whose callbacks write into a journal.
struct Watched {
    explicit Watched(float delta, bool loop = false) : t(delta) {
        t.Loop(loop);
        // The parameter travels as std::any, so it must be stored as std::string: a plain literal
        // would be kept as a char pointer and the any_cast below would throw.
        t.mParam = std::string("p");
        // The callbacks capture this, so a Watched must stay where it was built; a copy would
        // still write into the first one's journal.
        t.mStartCallback += [this] { log.push_back("start"); };
        t.mFinishCallBack += [this] { log.push_back("finish"); };
        t.mFinishWitParam += [this](const std::any& a) { log.push_back("param " + std::any_cast<std::string>(a)); };
        t.mEndCallBack += [this](TimeCounter&) { log.push_back("end"); };
    }
    TimeCounter t;
    std::vector<std::string> log;
};

struct Step {
    float dt;
    std::vector<std::string> fired;
    float timeAfter;
    TimeCounter::Time_State stateAfter;
};

TEST(TimeCounter, LoopingTimerOfFiveAdvancedByTwo) {
    Watched w(5, true);
    w.t.Start();
    // The third call reaches 6 of 5: the cycle finishes and the time returns to 0, dropping the
    // surplus 1. The state is then start, so the fourth call raises the start callback again.
    const std::vector<Step> steps = {
        {2, {"start"}, 2, TimeCounter::Time_State_run},
        {2, {}, 4, TimeCounter::Time_State_run},
        {2, {"finish", "param p", "end"}, 0, TimeCounter::Time_State_start},
        {2, {"start"}, 2, TimeCounter::Time_State_run},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        w.log.clear();
        w.t.updateTime(steps[i].dt);
        EXPECT_EQ(w.log, steps[i].fired) << "call " << i + 1;
        EXPECT_FLOAT_EQ(w.t.mTime, steps[i].timeAfter) << "call " << i + 1;
        EXPECT_EQ(w.t.getState(), steps[i].stateAfter) << "call " << i + 1;
    }
}

TEST(TimeCounter, StartCallbackRunsAtTheNextUpdateNotAtStart) {
    Watched w(5);
    w.t.Start();
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(w.t.getState(), TimeCounter::Time_State_start);
}

TEST(TimeCounter, EndCallbackThatStopsEndsTheLoop) {
    Watched w(1, true);
    w.t.mEndCallBack += [&](TimeCounter& c) { c.stop(); };
    w.t.Start();
    w.t.updateTime(2);
    EXPECT_EQ(w.t.getState(), TimeCounter::Time_State_none);
    w.log.clear();
    w.t.updateTime(2);
    EXPECT_TRUE(w.log.empty());
}

TEST(TimeCounter, FinishCallbackThatChangesTheStatePreventsTheEnd) {
    Watched w(1, true);
    // Pausing inside the finish callback still lets the parameter callback run, but the end
    // callback and the restart of the loop are skipped.
    w.t.mFinishCallBack += [&] { w.t.pause(); };
    w.t.Start();
    w.t.updateTime(2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start", "finish", "param p"}));
    EXPECT_EQ(w.t.getState(), TimeCounter::Time_State_pause);
}

TEST(TimeCounter, AddTimePastTheDurationFinishesAtTheNextUpdate) {
    Watched w(5);
    w.t.Start();
    w.t.updateTime(1);
    // The time becomes 11 of 5, a progress of 2.2, but only updateTime checks for the end, so even
    // a step of 0 finishes it.
    w.t.addTime(10);
    EXPECT_GT(w.t.getPregress(), 1.0f);
    EXPECT_EQ(w.t.getState(), TimeCounter::Time_State_run);
    w.log.clear();
    w.t.updateTime(0);
    EXPECT_EQ(w.log, (std::vector<std::string>{"finish", "param p", "end"}));
    EXPECT_EQ(w.t.getState(), TimeCounter::Time_State_end);
}

TEST(TimeCounter, EndedTimerWaitsForStart) {
    Watched w(1);
    w.t.Start();
    w.t.updateTime(1);
    EXPECT_EQ(w.t.getState(), TimeCounter::Time_State_end);
    EXPECT_GE(w.t.getPregress(), 1.0f);
    w.log.clear();
    w.t.updateTime(1);
    EXPECT_TRUE(w.log.empty());
    w.t.Start();
    w.t.updateTime(0.5f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(w.t.getPregress(), 0.5f);
}

TEST(TimeCounter, LargeStepFinishesOneCyclePerCall) {
    Watched w(1, true);
    w.t.Start();
    // The step covers a hundred durations, yet one call completes a single cycle.
    w.t.updateTime(100);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "end"), 1);
}

TEST(TimeCounter, PauseStopsAndResumeRunsFromAnyState) {
    Watched w(5);
    w.t.Start();
    w.t.updateTime(1);
    w.t.pause();
    // The 10 seconds are lost while paused, so the time goes on from 1 to 2 after resume.
    w.t.updateTime(10);
    EXPECT_FLOAT_EQ(w.t.mTime, 1);
    w.t.resume();
    w.t.updateTime(1);
    EXPECT_FLOAT_EQ(w.t.mTime, 2);
}

TEST(TimeCounter, ZeroDurationNeverDividesByZero) {
    Watched w(0);
    EXPECT_FLOAT_EQ(w.t.getPregress(), 1.0f);
    w.t.Start();
    w.t.updateTime(0);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start", "finish", "param p", "end"}));
    EXPECT_FLOAT_EQ(w.t.getPregress(), 1.0f);
}

TEST(TimeCounter, GameTimeHalvesTheDuration) {
    TimeCounter t(10, true);
    EXPECT_FLOAT_EQ(t.mDelta, 5);
}

} // namespace
