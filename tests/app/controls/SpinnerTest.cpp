/*
 * Runs the spinner on a simulated stage and checks its bars frame by frame: where they stand, how
 * they fade and when the angle moves on. The fixture validates the control once, then each test
 * starts, stops or restyles it and advances the world's clock, since nothing turns until frames
 * pass. Angles are expected as multiples of STEP, one twelfth of a turn or 30 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "controls/Spinner.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace {

using app::Spinner;

constexpr double STEP = 2 * std::numbers::pi / 12;

class SpinnerTest : public ::testing::Test {
protected:
    SpinnerTest() {
        spinner = stage.addChild(std::make_unique<Spinner>());
        spinner->setSize(40, 40);
        // Lets the first validation build the bars at the size just set, since the tests index
        // bars() directly.
        world.advance(1);
    }

    sim::World world;
    kit::Stage stage{world.platform()};
    Spinner* spinner = nullptr;
};

TEST_F(SpinnerTest, BarsWaitAtTheCentreUntilStarted) {
    ASSERT_EQ(spinner->bars().size(), 12u);
    for (auto* bar : spinner->bars()) {
        EXPECT_EQ(bar->x(), 0);
        EXPECT_EQ(bar->alpha(), 1);
    }
    world.advance(500);
    EXPECT_EQ(spinner->currentAngle(), 0);
}

TEST_F(SpinnerTest, StepsOneBarPerFrameWithSpeedOne) {
    spinner->start();
    world.advanceFrames(1);
    EXPECT_NEAR(spinner->currentAngle(), STEP, 1e-12);
    // After the step, bar i stands at step * i and fades in with i.
    auto* bar3 = spinner->bars()[3];
    // Bar 3 stands at 3 * 30 = 90 degrees, so x is about 0, y is 10 and alpha is 0.25.
    EXPECT_NEAR(bar3->x(), 10 * std::cos(3 * STEP), 1e-9);  // radius 6 + 8 / 2
    EXPECT_NEAR(bar3->y(), 10 * std::sin(3 * STEP), 1e-9);
    EXPECT_NEAR(bar3->rotation(), 3 * STEP, 1e-12);
    EXPECT_NEAR(bar3->alpha(), 3.0 / 12, 1e-12);
    EXPECT_EQ(spinner->bars()[0]->alpha(), 0);
    world.advanceFrames(4);
    EXPECT_NEAR(spinner->currentAngle(), 5 * STEP, 1e-9);
}

TEST_F(SpinnerTest, SpeedThreeStepsEveryThirdFrame) {
    spinner->setSpeed(3);
    spinner->start();
    std::vector<double> angles;
    for (int frame = 0; frame < 6; ++frame) {
        world.advanceFrames(1);
        angles.push_back(spinner->currentAngle() / STEP);
    }
    // Adding up steps and dividing leaves rounding errors, and the vectors below are compared
    // exactly.
    for (auto& a : angles) {
        a = std::round(a);
    }
    EXPECT_EQ(angles, (std::vector<double>{0, 0, 1, 1, 1, 2}));
}

TEST_F(SpinnerTest, StopKeepsThePatternAndStyleChangeRestartsAtZero) {
    spinner->start();
    world.advanceFrames(3);
    spinner->stop();
    EXPECT_FALSE(spinner->isStarted());
    double angle = spinner->currentAngle();
    world.advanceFrames(5);
    EXPECT_EQ(spinner->currentAngle(), angle);

    spinner->start();
    spinner->setColor(0xCC0000);
    world.advanceFrames(1);
    EXPECT_EQ(spinner->bars()[0]->color(), 0xCC0000u);
    // Rebuilt in the validation after the tick: the next tick starts again at angle 0.
    world.advanceFrames(1);
    // An angle that ran on through the colour change would be at least two steps by now.
    EXPECT_NEAR(spinner->currentAngle(), STEP, 1e-12);
}

TEST_F(SpinnerTest, CentresTheRingAndNeverTakesTouches) {
    spinner->setSize(100, 60);
    world.advanceFrames(1);
    EXPECT_FALSE(spinner->touchable());
    ASSERT_EQ(spinner->numChildren(), 2u);
    auto* container = spinner->getChildAt(1);
    EXPECT_EQ(container->x(), 50);
    EXPECT_EQ(container->y(), 30);
}

}  // namespace
