#include "framework/common/TimeCounter.h"

namespace zorv {

TimeCounter::TimeCounter(float delta, bool isGameTime) : mDelta(isGameTime ? delta * 0.5f : delta) {}

void TimeCounter::Start() {
    mState = Time_State_start;
    mTime = 0;
}

float TimeCounter::getPregress() const {
    if (mDelta <= 0) return 1.0f; // a cycle of no length is always complete; never divide by 0
    return mTime / mDelta;
}

void TimeCounter::updateTime(float dt) {
    switch (mState) {
    case Time_State_start:
        if (mStartCallback) mStartCallback();
        mState = Time_State_run;
        [[fallthrough]];
    case Time_State_run:
        mTime += dt;
        if (mTime >= mDelta) {
            mState = Time_State_end;
            if (mFinishCallBack) mFinishCallBack();
            if (mFinishWitParam) mFinishWitParam(mParam);
        }
        break;
    default: return;
    }
    if (mState != Time_State_end) return;
    if (mEndCallBack) mEndCallBack(*this);
    if (mState == Time_State_end && mIsLoop) {
        mState = Time_State_start;
        mTime = 0; // the time beyond the duration is dropped
    }
}

} // namespace zorv
