#pragma once

#include <cstdint>
#include <functional>

#include "platform/Subscription.h"

namespace app {

// A one-shot timer made once by its owner and started again for every use, like a row's
// pressed-state delay: the delay and the completion are bound once, a start only arms it
// (from zero again when it runs), a reset disarms it. Dropping it disarms it.
class OneShotTimer {
public:
    OneShotTimer(std::int64_t delayMs, std::function<void()> onComplete);
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;

    void start();
    void reset() { mPending.reset(); }
    bool isRunning() const { return mPending.active(); }
    std::int64_t delayMs() const { return mDelayMs; }

private:
    void complete();

    std::int64_t mDelayMs;
    std::function<void()> mOnComplete;
    platform::Subscription mPending;
};

}  // namespace app
