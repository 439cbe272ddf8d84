/*
 * Keeps at most one platform timeout in mPending and runs the bound completion when it fires.
 */
#include "controls/OneShotTimer.h"

#include "managers/Environment.h"

namespace app {

OneShotTimer::OneShotTimer(std::int64_t delayMs, std::function<void()> onComplete)
    : mDelayMs(delayMs), mOnComplete(std::move(onComplete)) {}

void OneShotTimer::start() {
    mPending.reset();
    mPending = Environment::platform().clock->setTimeout(mDelayMs, [this] { complete(); });
}

void OneShotTimer::complete() {
    // Cleared first, so the completion finds isRunning() false and may call start() again.
    mPending.reset();
    if (mOnComplete) {
        mOnComplete();  // last: the owner may go with it
    }
}

}  // namespace app
