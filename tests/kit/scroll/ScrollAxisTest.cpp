/*
 * Checks where a single scroll axis goes when it is dragged, released, thrown or thrown to a page.
 * ScrollAxis only computes: each advance hands the next position to a callback, and the helper
 * below stores it and keeps the extremes. Tests set up an axis, start a motion, run it to rest and
 * compare the result with the formula for exponential decay or with the edge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kit/ScrollAxis.h"

// One axis's drag, throw and edge physics, driven frame by frame without a stage.
namespace {

// In seconds, while velocities are in points per millisecond.
constexpr double FRAME = 1.0 / 60;

// The range runs from 0 to max. The view is also the length of a page, so a max of 300 over 100
// makes four pages.
kit::ScrollAxis axisOver(double max, double view = 100) {
    kit::ScrollAxis axis;
    axis.max = max;
    axis.view = view;
    return axis;
}

struct Motion {
    int frames = 0;
    // Starting values beyond any position used here, so the first move replaces both.
    double highest = -1e9;
    double lowest = 1e9;
};

// Advances until the axis rests (at most `seconds`), moving it the way a scroller does.
Motion runUntilRest(kit::ScrollAxis& axis, const kit::ScrollPhysics& physics, double seconds = 10) {
    Motion run;
    // The axis calls this with the place it wants to be in; the helper has to store it, or the
    // next frame would start from the old one.
    auto moveTo = [&](double value) {
        axis.position = value;
        run.highest = std::max(run.highest, value);
        run.lowest = std::min(run.lowest, value);
        return true;
    };
    // The time limit ends the loop if an axis never rests, so a failure shows up as a wrong
    // position and not as a hang.
    while (run.frames * FRAME < seconds) {
        ++run.frames;
        if (axis.advance(FRAME, physics, moveTo)) {
            break;
        }
    }
    return run;
}

TEST(ScrollAxisTest, ADragStartsPastTheDragDistanceAndGivesWayPastAnEdge) {
    kit::ScrollPhysics physics;
    kit::ScrollAxis axis = axisOver(500);
    axis.beginTouch(200);
    // A move of 5 points is not yet a drag and one of 6 is.
    EXPECT_FALSE(axis.passesDragDistance(195, physics));
    EXPECT_TRUE(axis.passesDragDistance(194, physics));
    axis.dragging = true;
    // The position goes against the finger: from 200 back to 150 scrolls 50 forward.
    EXPECT_DOUBLE_EQ(axis.dragPosition(150, physics), 50);
    // The finger asks for -60, and past the edge only the elastic part of that is given. Without
    // elastic edges it stays at 0.
    EXPECT_DOUBLE_EQ(axis.dragPosition(260, physics), -60 * physics.elasticity);

    physics.hasElasticEdges = false;
    EXPECT_DOUBLE_EQ(axis.dragPosition(260, physics), 0);

    axis.policy = kit::ScrollPolicy::Off;
    EXPECT_FALSE(axis.passesDragDistance(100, physics));
}

TEST(ScrollAxisTest, AShortContentScrollsOnlyWhenThePolicySaysOn) {
    kit::ScrollAxis axis = axisOver(0);
    EXPECT_FALSE(axis.canScroll());
    axis.policy = kit::ScrollPolicy::On;
    EXPECT_TRUE(axis.canScroll());
}

TEST(ScrollAxisTest, TheReleaseVelocityCountsTheLastTenthOfASecond) {
    kit::ScrollAxis axis = axisOver(500);
    // This sample is older than the window. Counted in, it would give -200 points over 300 ms,
    // about -0.67.
    axis.addSample(0.0, 300);
    axis.addSample(0.2, 200);
    axis.addSample(0.25, 150);
    axis.addSample(0.3, 100);
    EXPECT_DOUBLE_EQ(axis.releaseVelocity(), -1);  // 100 points in 100 ms, towards the start
    axis.clearSamples();
    axis.addSample(0.3, 100);
    // One sample spans no time, so there is no speed to work out.
    EXPECT_DOUBLE_EQ(axis.releaseVelocity(), 0);
}

TEST(ScrollAxisTest, AThrowDecaysUntilItIsSlowerThanTheMinimum) {
    kit::ScrollPhysics physics;
    kit::ScrollAxis axis = axisOver(10000);
    // Too slow to be worth a throw, so the axis does not start to move.
    axis.throwWith(kit::ScrollPhysics::MINIMUM_VELOCITY / 2);
    EXPECT_FALSE(axis.isMoving());

    axis.throwWith(1);
    ASSERT_TRUE(axis.isMoving());
    const Motion run = runUntilRest(axis, physics);
    // The speed is multiplied by the rate once per millisecond, so it falls as e^(-k t), and the
    // distance covered is the speed lost divided by k.
    const double k = -std::log(physics.decelerationRate);
    // Travelled until the speed fell to the minimum: (v0 - minimum) / k.
    EXPECT_NEAR(axis.position, (1 - kit::ScrollPhysics::MINIMUM_VELOCITY) / k, 0.5);
    EXPECT_FALSE(axis.isMoving());
    EXPECT_GT(run.frames, 60);
}

TEST(ScrollAxisTest, AThrowPastTheEndCarriesOnALittleAndSpringsBack) {
    kit::ScrollPhysics physics;
    kit::ScrollAxis axis = axisOver(100);
    axis.throwWith(1);
    runUntilRest(axis, physics);
    EXPECT_DOUBLE_EQ(axis.position, 100);
    EXPECT_FALSE(axis.isMoving());

    // A second axis with the same throw, this time to look at the highest point and not at where
    // it ends.
    kit::ScrollAxis again = axisOver(100);
    again.throwWith(1);
    const Motion run = runUntilRest(again, physics);
    const double k = -std::log(physics.decelerationRate);
    const double speedAtTheEdge = 1 - 100 * k;  // from (1 - decay) / k = 100
    // Unhindered, the remaining speed would carry it speed / k further; past the edge only the
    // elastic fraction of that is travelled.
    EXPECT_NEAR(run.highest, 100 + speedAtTheEdge / k * physics.throwElasticity, 1);
}

TEST(ScrollAxisTest, WithoutElasticEdgesAThrowStopsAtTheEnd) {
    kit::ScrollPhysics physics;
    physics.hasElasticEdges = false;
    kit::ScrollAxis axis = axisOver(100);
    axis.throwWith(1);
    const Motion run = runUntilRest(axis, physics);
    // The highest point matters as well as the last: the axis must not pass the edge even for one
    // frame.
    EXPECT_DOUBLE_EQ(run.highest, 100);
    EXPECT_DOUBLE_EQ(axis.position, 100);
}

TEST(ScrollAxisTest, APullPastTheStartSettlesBackInTheSnapDuration) {
    kit::ScrollPhysics physics;
    kit::ScrollAxis axis = axisOver(500);
    axis.position = -30;
    axis.settle(physics);
    const Motion run = runUntilRest(axis, physics);
    EXPECT_DOUBLE_EQ(axis.position, 0);
    // The run is counted in whole frames, so it may differ from the duration by up to two of them.
    EXPECT_NEAR(run.frames * FRAME, physics.elasticSnapDuration, 2 * FRAME);

    axis.position = 20;
    axis.settle(physics);
    EXPECT_FALSE(axis.isMoving());  // inside the bounds: nothing to do
}

TEST(ScrollAxisTest, AFastReleaseTurnsThePageAfterAShortDrag) {
    struct Case {
        double velocity;
        double page;
    };
    // All start at 20, nearest to page 0. A speed of 0.6 turns to the next page at 100, 0.1 is too
    // slow and falls back to the nearest, and -0.6 goes to the page start behind it.
    for (const Case& c : {Case{0.6, 100}, Case{0.1, 0}, Case{-0.6, 0}}) {
        SCOPED_TRACE(c.velocity);
        kit::ScrollPhysics physics;
        kit::ScrollAxis axis = axisOver(300);
        EXPECT_EQ(axis.pageCount(), 4);
        axis.position = 20;
        axis.throwToPage(c.velocity, physics);
        runUntilRest(axis, physics);
        EXPECT_DOUBLE_EQ(axis.position, c.page);
    }
}

}  // namespace
