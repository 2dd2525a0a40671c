#pragma once
// A countdown timer that its owner advances with its own frame time. Each
// cycle reports start, finish (with and without a parameter) and end through
// callbacks; a looping timer starts a new cycle after the end. Nothing but
// the owner's updateTime calls drives it.
#include <any>

#include "framework/common/Multicast.h"

namespace zorv {

class TimeCounter {
public:
    enum Time_State {
        Time_State_none = -1,
        Time_State_start = 1,
        Time_State_run = 2,
        Time_State_end = 3,
        Time_State_pause = 4,
        Time_State_max = 5,
    };
    using OnCounterStart = Multicast<>;
    using OnCounterFinish = Multicast<>;
    using OnCounterFinishWithParam = Multicast<const std::any&>;
    using OnCounterEnd = Multicast<TimeCounter&>;

    // isGameTime halves the duration (the game always passes false).
    explicit TimeCounter(float delta, bool isGameTime = false);

    void Start();
    void stop() { mState = Time_State_none; }
    void pause() { mState = Time_State_pause; }
    void resume() { mState = Time_State_run; }
    bool Loop() const { return mIsLoop; }
    void Loop(bool loop) { mIsLoop = loop; }

    // Elapsed share of the cycle, not clamped; 1 for a duration of 0.
    float getPregress() const;
    Time_State getState() const { return mState; }
    void addTime(float dt) { mTime += dt; }
    void updateTime(float dt);

    float mTime = 0;
    float mDelta = 0;
    std::any mParam;
    Time_State mState = Time_State_none;
    OnCounterStart mStartCallback;
    OnCounterFinish mFinishCallBack;
    OnCounterFinishWithParam mFinishWitParam;
    OnCounterEnd mEndCallBack;
    bool mIsLoop = false;
};

} // namespace zorv
