/*
 * Exercises the virtual clock of a simulated World, where timers, intervals, frames and wall time
 * stand still until advance() moves them. The tests schedule callbacks, advance by a chosen number
 * of milliseconds and compare what ran. The returned subscriptions are kept in locals because
 * dropping one cancels its callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/World.h"

namespace {

TEST(SimClock, RunsTimersInTimeOrderAndFramesAtSixtyPerSecond) {
    sim::World world;
    std::vector<std::string> order;
    auto late = world.clock().setTimeout(30, [&] { order.push_back("late"); });
    auto early = world.clock().setTimeout(10, [&] { order.push_back("early"); });
    int frames = 0;
    auto frame = world.clock().onFrame([&](std::int64_t) { ++frames; });
    world.advance(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
    // Frame k falls at k * 1000 / 60 rounded down, so k = 0 to 60 all fit when both ends of the
    // range count.
    EXPECT_EQ(frames, 61);  // frames at 0, 16, 33, ... 983 and 1000
    EXPECT_EQ(world.now(), 1000);
}

TEST(SimClock, DroppedSubscriptionCancelsTimer) {
    sim::World world;
    int calls = 0;
    {
        auto timer = world.clock().setTimeout(5, [&] { ++calls; });
    }
    auto interval = world.clock().setInterval(100, [&] { ++calls; });
    world.advance(350);
    // The interval fires at 100, 200 and 300; the 5 ms timer went with its scope and adds nothing.
    EXPECT_EQ(calls, 3);
    interval.reset();
    world.advance(1000);
    EXPECT_EQ(calls, 3);
}

TEST(SimClock, IntervalMayCancelItselfFromItsCallback) {
    sim::World world;
    int calls = 0;
    // Declared before it is assigned so that the callback can capture it by reference and reset it
    // while running.
    platform::Subscription interval;
    interval = world.clock().setInterval(10, [&] {
        if (++calls == 2) {
            interval.reset();
        }
    });
    world.advance(100);
    EXPECT_EQ(calls, 2);
}

TEST(SimClock, TimersDueAtAFrameRunBeforeIt) {
    sim::World world;
    world.advance(1);  // past the frame at 0
    std::vector<std::string> order;
    auto frame = world.clock().onFrame([&](std::int64_t) { order.push_back("frame"); });
    auto timer = world.clock().setTimeout(15, [&] { order.push_back("timer"); });  // at 16
    // Ends at 1 + 15 = 16, where both are due; the timer goes first although the frame listener
    // was registered earlier.
    world.advance(15);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "frame"}));
}

TEST(SimClock, WallTimeFollowsVirtualTime) {
    sim::World world;
    world.clock().setWallTimeMs(5'000'000'000'000);  // beyond 2038 in seconds
    world.advance(1500);
    EXPECT_EQ(world.clock().wallTimeMs(), 5'000'000'001'500);
}

}  // namespace
