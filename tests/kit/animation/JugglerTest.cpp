/*
 * Checks the juggler's timing of tweens, delayed calls and repeating calls. Most cases let a
 * simulated world drive a stage, whose frames advance its juggler; the last one advances a bare
 * juggler by hand to fix the order within a single step. Finished or orphaned tweens are expected
 * to leave the juggler, which its size shows.
 */
#include <gtest/gtest.h>

#include "kit/Juggler.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/Tween.h"
#include "platform/sim/World.h"

namespace {

TEST(JugglerTest, TweenMovesLinearlyAndCompletesOnTime) {
    sim::World world;
    kit::Stage stage(world.platform());
    auto* quad = stage.addChild(std::make_unique<kit::Quad>(10, 10));
    int completed = 0;
    auto tween = std::make_shared<kit::Tween>(1.0);
    tween->moveTo(*quad, 100, 0).setDelay(0.5).setOnComplete([&] { ++completed; });
    world.advance(1);  // the stage's first frame starts its clock
    stage.juggler().tween(tween);

    // The tween runs from 0.5 s to 1.5 s. At 0.5 s nothing has moved, at 1.0 s it is halfway at
    // about 50, with a tolerance of 2 because frames need not fall on that instant, and at 1.6 s
    // it is over and exactly at 100.
    world.advance(500);
    EXPECT_NEAR(quad->x(), 0, 1e-9);
    world.advance(500);
    EXPECT_NEAR(quad->x(), 50, 2);
    world.advance(600);
    EXPECT_DOUBLE_EQ(quad->x(), 100);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(stage.juggler().size(), 0u);
}

TEST(JugglerTest, EaseOutIsAheadOfLinear) {
    EXPECT_DOUBLE_EQ(kit::Tween::ease(kit::Tween::Transition::EaseOut, 0), 0);
    EXPECT_DOUBLE_EQ(kit::Tween::ease(kit::Tween::Transition::EaseOut, 1), 1);
    // 0.875 is 1 - (1 - 0.5)^3, a cubic curve.
    EXPECT_DOUBLE_EQ(kit::Tween::ease(kit::Tween::Transition::EaseOut, 0.5), 0.875);
    EXPECT_DOUBLE_EQ(kit::Tween::ease(kit::Tween::Transition::Linear, 0.5), 0.5);
}

TEST(JugglerTest, StoppedDisplayPausesAnimationsAndDelayedCalls) {
    sim::World world;
    kit::Stage stage(world.platform());
    world.advance(1);
    int calls = 0;
    stage.juggler().delayedCall(1.0, [&] { ++calls; });
    int repeats = 0;
    stage.juggler().repeatCall(
        0.25, [&] { ++repeats; }, 3);
    // Running time goes 0.6 s, then 0.9 s after the restart, then 1.1 s. Repeats fall at 0.25, 0.5
    // and 0.75 s, and the delayed call at 1.0 s.
    world.advance(600);
    EXPECT_EQ(repeats, 2);
    stage.stop();
    world.advance(5000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(repeats, 2);
    stage.start();
    world.advance(300);
    EXPECT_EQ(calls, 0);  // the stopped time did not count
    EXPECT_EQ(repeats, 3);
    world.advance(200);
    EXPECT_EQ(calls, 1);
}

TEST(JugglerTest, TweenOfADisposedObjectEndsQuietly) {
    sim::World world;
    kit::Stage stage(world.platform());
    world.advance(1);
    auto* quad = stage.addChild(std::make_unique<kit::Quad>(10, 10));
    bool completed = false;
    auto tween = std::make_shared<kit::Tween>(1.0);
    tween->fadeTo(*quad, 0).setOnComplete([&] { completed = true; });
    stage.juggler().tween(tween);
    world.advance(100);
    // Passing true disposes the quad about 0.1 s into the tween, long before it could complete.
    stage.removeChild(quad, true);
    world.advance(2000);
    EXPECT_FALSE(completed);
    EXPECT_EQ(stage.juggler().size(), 0u);
}

TEST(JugglerTest, RemovalByIdAndFromInsideACallback) {
    kit::Juggler juggler;
    int a = 0;
    int b = 0;
    // Declared before the first callback, which captures it by reference, and filled in only once
    // the second call is registered. The first callback runs first and removes the second in the
    // same step, so b stays 0. In the second step the id is already gone, and removing it again
    // changes nothing.
    kit::Juggler::Id idB = 0;
    juggler.repeatCall(0.1, [&] {
        ++a;
        juggler.removeById(idB);
    });
    idB = juggler.repeatCall(0.1, [&] { ++b; });
    juggler.advanceTime(0.1);
    juggler.advanceTime(0.1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

}  // namespace
