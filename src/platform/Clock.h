#pragma once

#include <cstdint>
#include <functional>

#include "Subscription.h"

namespace platform {

// Time and timers of the one loop. Every callback comes later from the loop, never inside the
// call that scheduled it.
class Clock {
public:
    virtual ~Clock() = default;

    // Wall time in milliseconds since 1970 (64 bits: good past 2038).
    virtual std::int64_t wallTimeMs() const = 0;
    // Milliseconds since the app started; never goes back.
    virtual std::int64_t monotonicMs() const = 0;

    // One-shot and repeating timers; dropping the Subscription cancels them.
    [[nodiscard]] virtual Subscription setTimeout(std::int64_t delayMs,
                                                  std::function<void()> callback) = 0;
    [[nodiscard]] virtual Subscription setInterval(std::int64_t intervalMs,
                                                   std::function<void()> callback) = 0;
    // Called once per frame with the monotonic time of the frame.
    [[nodiscard]] virtual Subscription onFrame(
        std::function<void(std::int64_t nowMs)> callback) = 0;
};

}  // namespace platform
