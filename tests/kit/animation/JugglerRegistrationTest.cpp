/*
 * Checks that a registration keeps an animation on the juggler of the stage its owner is on.
 * Ticking registers itself and passes stage changes on to its registration, so its tick count and
 * the juggler's size show which clock it is on. The tests add, move or destroy owners and stages,
 * and run simulated frames in between to see who still ticks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/DisplayObjectContainer.h"
#include "kit/JugglerRegistration.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace {

// A display object that counts its clock ticks and follows its stage like the kit's controls.
class Ticking : public kit::Sprite, public kit::Animatable {
public:
    void advanceTime(double) override { ++ticks; }
    void start() { clock.add(*this, *this); }
    int ticks = 0;
    kit::JugglerRegistration clock;

protected:
    // The base class handles the change first, then the registration looks at the owner's new
    // stage. This call is what turns a start made off the stage into an active one.
    void onStageChanged(kit::Stage* previous) override {
        kit::Sprite::onStageChanged(previous);
        clock.follow(*this);
    }
};

class JugglerRegistrationTest : public ::testing::Test {
protected:
    // This first frame starts the stage's clock, so time passed later in a test is counted.
    JugglerRegistrationTest() : stage(world.platform()) { world.advance(1); }

    sim::World world;
    kit::Stage stage;
};

TEST_F(JugglerRegistrationTest, LeavesTheClockWhenItsOwnerDies) {
    auto* ticking = stage.addChild(std::make_unique<Ticking>());
    ticking->start();
    world.advanceFrames(1);
    EXPECT_EQ(ticking->ticks, 1);
    EXPECT_TRUE(ticking->clock.active());
    stage.removeChild(ticking, true);
    EXPECT_EQ(stage.juggler().size(), 0u);
}

TEST_F(JugglerRegistrationTest, AStartOffTheStageWaitsForOne) {
    auto owned = std::make_unique<Ticking>();
    owned->start();
    EXPECT_FALSE(owned->clock.active());
    EXPECT_TRUE(owned->clock.wanted());
    auto* ticking = stage.addChild(std::move(owned));
    world.advanceFrames(1);
    EXPECT_EQ(ticking->ticks, 1);
}

TEST_F(JugglerRegistrationTest, FollowsItsOwnerToAnotherStage) {
    auto* ticking = stage.addChild(std::make_unique<Ticking>());
    ticking->start();
    kit::Stage other(world.platform());
    world.advanceFrames(1);
    const int before = ticking->ticks;
    // Without true, removeChild hands the object back alive, so it reaches the other stage with
    // its registration still wanted.
    other.addChild(stage.removeChild(ticking));
    EXPECT_EQ(stage.juggler().size(), 0u);
    EXPECT_EQ(other.juggler().size(), 1u);
    world.advanceFrames(1);
    EXPECT_EQ(ticking->ticks, before + 1);
}

TEST_F(JugglerRegistrationTest, IsSafeWhenTheStageDiesFirst) {
    auto fleeting = std::make_unique<kit::Stage>(world.platform());
    // Declared outside the block so that the animation outlives the registration made from it.
    Ticking ticking;
    {
        kit::JugglerRegistration registration;
        auto* owner = fleeting->addChild(std::make_unique<kit::Sprite>());
        registration.add(ticking, *owner);
        EXPECT_TRUE(registration.active());
        fleeting.reset();
        EXPECT_FALSE(registration.active());
    }  // leaving a clock that is gone must not touch it
}

TEST_F(JugglerRegistrationTest, ARepeatingCallEndsWithItsOwnerAndOnWithdraw) {
    int calls = 0;
    auto* owner = stage.addChild(std::make_unique<kit::Sprite>());
    kit::JugglerRegistration repeating;
    // 250 ms hold two whole intervals, at 0.1 s and 0.2 s.
    repeating.repeatCall(*owner, 0.1, [&] { ++calls; });
    world.advance(250);
    EXPECT_EQ(calls, 2);
    repeating.withdraw();
    EXPECT_FALSE(repeating.wanted());
    world.advance(250);
    EXPECT_EQ(calls, 2);

    // A withdrawn registration can be used again. Here the owner goes before the first 0.1 s is
    // up, so the count stays at 2.
    repeating.repeatCall(*owner, 0.1, [&] { ++calls; });
    stage.removeChild(owner, true);
    world.advance(250);
    EXPECT_EQ(calls, 2);
}

}  // namespace
