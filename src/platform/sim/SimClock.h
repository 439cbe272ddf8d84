#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "platform/Clock.h"

namespace sim {

// The virtual clock and the loop of a sim::World: timers, frames at 60 per second and every
// other scheduled delivery (network replies, input) run in time order when the test
// advances time. At equal times, ordinary tasks run before the frame.
class SimClock : public platform::Clock {
public:
    static constexpr int FRAMES_PER_SECOND = 60;

    SimClock();
    ~SimClock() override;

    std::int64_t wallTimeMs() const override { return mWallBaseMs + mNowMs; }
    std::int64_t monotonicMs() const override { return mNowMs; }
    platform::Subscription setTimeout(std::int64_t delayMs,
                                      std::function<void()> callback) override;
    platform::Subscription setInterval(std::int64_t intervalMs,
                                       std::function<void()> callback) override;
    platform::Subscription onFrame(std::function<void(std::int64_t)> callback) override;

    // Schedules `task` at now + delay; the id cancels it.
    std::uint64_t post(std::int64_t delayMs, std::function<void()> task);
    void cancel(std::uint64_t id);
    bool isPending(std::uint64_t id) const;

    // Runs everything due up to now + ms, then sets now to that time.
    void advance(std::int64_t ms);
    void setWallTimeMs(std::int64_t wallMs) { mWallBaseMs = wallMs - mNowMs; }
    std::int64_t frameCount() const { return mFrames; }
    // A slow device (a debug build on a loaded machine): from now on a frame every `ms`, the
    // next one `ms` from now. 0 goes back to 60 frames per second.
    void setFrameIntervalMs(std::int64_t ms);

private:
    using Key = std::tuple<std::int64_t, int, std::uint64_t>;  // time, lane, id
    struct Task {
        std::function<void()> run;
        std::int64_t intervalMs = 0;
    };

    std::uint64_t schedule(std::int64_t atMs, int lane, Task task, std::uint64_t id = 0);
    platform::Subscription subscriptionFor(std::uint64_t id);
    void runFrame();
    std::int64_t nextFrameTime() const;

    std::int64_t mNowMs = 0;
    std::int64_t mWallBaseMs;
    std::int64_t mFrames = 0;
    std::int64_t mFrameSlot = 0;  // at 60 per second, frame k runs at k * 1000 / 60 ms
    std::int64_t mFrameIntervalMs = 0;
    std::int64_t mSlowFrameAtMs = 0;
    std::uint64_t mNextId = 0;
    std::map<Key, Task> mQueue;
    std::unordered_map<std::uint64_t, Key> mKeys;
    platform::Signal<std::int64_t> mFrameListeners;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace sim
