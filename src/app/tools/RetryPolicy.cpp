#include "tools/RetryPolicy.h"

#include "Log.h"
#include "managers/Environment.h"

namespace app {

void RetryPolicy::failed() {
    ++mFailures;
    mTimer.reset();
    if (mFailures == 1) {
        mAttempt();
        return;
    }
    mTimer = Environment::platform().clock->setTimeout(RETRY_DELAY_MS, [this] {
        auto fired = std::move(mTimer);  // the attempt may fail at once and wait again
        mAttempt();
    });
}

void RetryPolicy::succeeded() {
    cancel();
}

void RetryPolicy::cancel() {
    mTimer.reset();
    mFailures = 0;
}

}  // namespace app
