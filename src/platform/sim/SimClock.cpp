/*
 * Drives virtual time: work waits in a map ordered by time, lane and id, and advance() steps from
 * one due task or frame to the next, moving the clock to each before running it. A second map
 * leads from an id to its key so that a task can be cancelled, and both maps must change together.
 */
#include "SimClock.h"

namespace sim {

namespace {
// Tasks share this lane, so those due at the same time run in order of id.
constexpr int LANE_TASK = 0;
// 2026-07-01T10:00:00Z: a fixed, known day for tests that read dates.
constexpr std::int64_t DEFAULT_WALL_MS = 1782900000000;
}  // namespace

SimClock::SimClock() : mWallBaseMs(DEFAULT_WALL_MS) {}

// Subscriptions check this flag through a weak pointer, so one that outlives the clock does not
// call cancel() on it.
SimClock::~SimClock() {
    *mAlive = false;
}

// An id of 0 asks for a new one; a repeating task passes its old id so its Subscription still
// works.
std::uint64_t SimClock::schedule(std::int64_t atMs, int lane, Task task, std::uint64_t id) {
    if (id == 0) {
        id = ++mNextId;
    }
    Key key{atMs, lane, id};
    mQueue.emplace(key, std::move(task));
    mKeys[id] = key;
    return id;
}

std::uint64_t SimClock::post(std::int64_t delayMs, std::function<void()> task) {
    return schedule(mNowMs + std::max<std::int64_t>(0, delayMs), LANE_TASK, {std::move(task), 0});
}

void SimClock::cancel(std::uint64_t id) {
    auto it = mKeys.find(id);
    if (it == mKeys.end()) {
        return;
    }
    mQueue.erase(it->second);
    mKeys.erase(it);
}

bool SimClock::isPending(std::uint64_t id) const {
    return mKeys.count(id) > 0;
}

platform::Subscription SimClock::subscriptionFor(std::uint64_t id) {
    std::weak_ptr<bool> alive = mAlive;
    return platform::Subscription([this, alive, id] {
        if (auto a = alive.lock(); a && *a) {
            cancel(id);
        }
    });
}

// The caller must keep the result: dropping the Subscription cancels the timeout.
platform::Subscription SimClock::setTimeout(std::int64_t delayMs, std::function<void()> callback) {
    return subscriptionFor(post(delayMs, std::move(callback)));
}

platform::Subscription SimClock::setInterval(std::int64_t intervalMs,
                                             std::function<void()> callback) {
    // An interval of 0 would mark the task as one-shot in advance().
    intervalMs = std::max<std::int64_t>(1, intervalMs);
    auto id = schedule(mNowMs + intervalMs, LANE_TASK, {std::move(callback), intervalMs});
    return subscriptionFor(id);
}

platform::Subscription SimClock::onFrame(std::function<void(std::int64_t)> callback) {
    return mFrameListeners.connect(std::move(callback));
}

std::int64_t SimClock::nextFrameTime() const {
    if (mFrameIntervalMs > 0) {
        return mSlowFrameAtMs;
    }
    // Multiplying before dividing keeps rounding from adding up: slots 1, 2 and 3 fall at 16, 33
    // and 50 ms.
    return (mFrameSlot * 1000) / FRAMES_PER_SECOND;
}

void SimClock::setFrameIntervalMs(std::int64_t ms) {
    mFrameIntervalMs = std::max<std::int64_t>(0, ms);
    mSlowFrameAtMs = mNowMs + mFrameIntervalMs;
    // The division rounds up: at 20 ms, (1200 + 999) / 1000 gives slot 2, due at 33 ms.
    if (mFrameIntervalMs == 0) {
        // The next slot of the steady rate that is not in the past.
        mFrameSlot = (mNowMs * FRAMES_PER_SECOND + 999) / 1000;
    }
}

// The next frame is set before the listeners run, so a listener that changes the frame interval is
// not overwritten.
void SimClock::runFrame() {
    ++mFrames;
    if (mFrameIntervalMs > 0) {
        mSlowFrameAtMs = mNowMs + mFrameIntervalMs;
    } else {
        ++mFrameSlot;
    }
    mFrameListeners.emit(mNowMs);
}

void SimClock::advance(std::int64_t ms) {
    // The end is inclusive, and work that callbacks schedule up to it runs in this same call.
    const auto end = mNowMs + std::max<std::int64_t>(0, ms);
    for (;;) {
        // Frames are not queued like tasks, so a steady frame allocates nothing; a task due at
        // the frame's time still runs first.
        const auto frameAt = nextFrameTime();
        const bool taskFirst = !mQueue.empty() && std::get<0>(mQueue.begin()->first) <= frameAt;
        if (!taskFirst) {
            if (frameAt > end) {
                break;
            }
            mNowMs = std::max(mNowMs, frameAt);
            runFrame();
            continue;
        }
        auto it = mQueue.begin();
        const auto [at, lane, id] = it->first;
        if (at > end) {
            break;
        }
        mNowMs = std::max(mNowMs, at);
        Task task = std::move(it->second);
        mQueue.erase(it);
        mKeys.erase(id);
        if (task.intervalMs > 0) {
            // Re-arm first under the same id, so the callback may cancel its own interval.
            schedule(mNowMs + task.intervalMs, LANE_TASK, {task.run, task.intervalMs}, id);
        }
        // Runs the local copy, so cancelling the interval from inside does not destroy the running
        // function.
        task.run();
    }
    mNowMs = end;
}

}  // namespace sim
