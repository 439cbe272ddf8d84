#include "DelayedCall.h"

#include <algorithm>

namespace kit {

DelayedCall::DelayedCall(double delay, std::function<void()> callback, int repeatCount)
    : mDelay(std::max(0.0, delay)), mCallback(std::move(callback)), mRepeatCount(repeatCount) {}

void DelayedCall::advanceTime(double seconds) {
    if (mComplete) {
        return;
    }
    mCurrentTime += seconds;
    // A long frame fires a repeating call once per elapsed period, as a timer would.
    while (!mComplete && mCurrentTime >= mDelay) {
        mCurrentTime -= mDelay;
        if (mRepeatCount == 1) {
            mComplete = true;
        } else if (mRepeatCount > 1) {
            --mRepeatCount;
        }
        if (mCallback) {
            mCallback();
        }
        if (mDelay <= 0) {
            break;
        }
    }
}

}  // namespace kit
