/*
 * Checks that a timer calls its callback once per start, that starting it while it runs begins the
 * delay anew, and that reset or destruction stops it. Time moves only through world.advance, so
 * the delay can be tested to the millisecond.
 */
#include <gtest/gtest.h>

#include "controls/OneShotTimer.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

class OneShotTimerTest : public ::testing::Test {
protected:
    OneShotTimerTest() { app::Environment::init(world.platform()); }
    sim::World world;
    int completions = 0;
    // Declared last, so it is destroyed before the counter its callback writes to.
    app::OneShotTimer timer{200, [this] { ++completions; }};
};

TEST_F(OneShotTimerTest, CompletesOnceAfterItsDelay) {
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    world.advance(199);
    EXPECT_EQ(completions, 0);
    world.advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer.isRunning());
    world.advance(1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(OneShotTimerTest, StartingAgainCountsFromZeroAndResetStopsIt) {
    timer.start();
    world.advance(150);
    timer.start();  // the same timer, armed again
    world.advance(150);
    // 300 ms after the first start but only 150 after the second; the next 50 complete the 200.
    EXPECT_EQ(completions, 0);
    world.advance(50);
    EXPECT_EQ(completions, 1);

    timer.start();
    world.advance(100);
    timer.reset();
    EXPECT_FALSE(timer.isRunning());
    world.advance(500);
    EXPECT_EQ(completions, 1);
    // Used over and over, like a row pressed again and again.
    for (int press = 0; press < 5; ++press) {
        timer.start();
        world.advance(250);
    }
    // Each 250 ms round outlasts the delay, so five starts add five to the earlier one.
    EXPECT_EQ(completions, 6);
}

TEST_F(OneShotTimerTest, DroppingARunningTimerCancelsIt) {
    auto owned = std::make_unique<app::OneShotTimer>(100, [this] { ++completions; });
    owned->start();
    // This is the unique_ptr's reset, which destroys the timer, not the timer's own reset().
    owned.reset();
    world.advance(500);
    EXPECT_EQ(completions, 0);
}

}  // namespace
