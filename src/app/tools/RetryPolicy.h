#pragma once

#include <cstdint>
#include <functional>

#include "platform/Subscription.h"

namespace app {

// Keeps trying something that must succeed in the end (the app structure at start-up, a
// reload after "error", a stream that keeps dropping) without turning a dead network into a
// busy loop: the first retry after a failure goes at once, each further consecutive one
// RETRY_DELAY_MS after its failure. A success starts the count again.
//
// The owner calls failed() from its error path and succeeded() from its success path; the
// attempt it was built with runs for every retry. Dropping the policy drops a waiting retry.
class RetryPolicy {
public:
    static constexpr std::int64_t RETRY_DELAY_MS = 1000;
    using Attempt = std::function<void()>;

    explicit RetryPolicy(Attempt attempt) : mAttempt(std::move(attempt)) {}

    // Retries: at once after the first consecutive failure, later after every further one.
    void failed();
    // The next failure is a first one again; a waiting retry is dropped.
    void succeeded();
    // Drops a waiting retry and forgets the failures.
    void cancel();

    int consecutiveFailures() const { return mFailures; }
    bool isWaiting() const { return mTimer.active(); }

private:
    Attempt mAttempt;
    int mFailures = 0;
    platform::Subscription mTimer;
};

}  // namespace app
