#pragma once

#include <functional>

#include "kit/Animatable.h"

namespace kit {

// Calls a function after a delay on the animation clock, once or `repeatCount` times
// (0: for ever).
class DelayedCall : public Animatable {
public:
    DelayedCall(double delay, std::function<void()> callback, int repeatCount = 1);

    void advanceTime(double seconds) override;
    bool isComplete() const override { return mComplete; }
    double delay() const { return mDelay; }
    double currentTime() const { return mCurrentTime; }

private:
    double mDelay;
    std::function<void()> mCallback;
    int mRepeatCount;
    double mCurrentTime = 0;
    bool mComplete = false;
};

}  // namespace kit
