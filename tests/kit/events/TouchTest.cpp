/*
 * Feeds simulated finger input through a simulated world and checks the touch events that reach
 * display objects. The fixture's quad covers 50 to 150 on both axes, and its listener copies what
 * each touch reports into one shared list. A test sends touches, advances the world so that a
 * frame handles them, then reads the list. Tests that check a later step empty the list first, so
 * that indices count from that step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"
#include "platform/sim/World.h"

namespace {

using Phase = platform::NativeTouch::Phase;
using kit::TouchPhase;

// A copy of one touch's values, because the checks run after the event has been dispatched.
struct Seen {
    int id;
    TouchPhase phase;
    int tapCount;
    double x, y, previousX, previousY;
};

class TouchTest : public ::testing::Test {
protected:
    TouchTest() : stage(world.platform()) {
        quad = stage.addChild(std::make_unique<kit::Quad>(100, 100));
        quad->setPosition(50, 50);
        connection = quad->addEventListener(kit::DisplayObject::EVENT_TOUCH, [this](kit::Event& e) {
            const auto* touchEvent = kit::TouchEvent::from(e);
            ASSERT_NE(touchEvent, nullptr);
            // One event can carry several touches, so a single call may add several records, one
            // for each touch on the quad.
            for (const kit::Touch* touch : touchEvent->getTouches(quad)) {
                seen.push_back({touch->id(), touch->phase(), touch->tapCount(), touch->globalX(),
                                touch->globalY(), touch->previousGlobalX(),
                                touch->previousGlobalY()});
            }
        });
    }

    // Declaration order matters: the stage is built from the world's platform, and destruction
    // runs backwards, so the connection goes before the stage that owns the quad.
    sim::World world;
    kit::Stage stage;
    kit::Quad* quad = nullptr;
    kit::ScopedConnection connection;
    std::vector<Seen> seen;
};

TEST_F(TouchTest, PhasesAndPreviousPositionsKeepTheTargetWhileMoving) {
    world.touch(Phase::Began, 60, 60, 1);
    // A frame after each touch gives every phase its own event, hence the three records below.
    world.advanceFrames(1);
    world.touch(Phase::Moved, 200, 70, 1);  // outside the quad: still its touch
    world.advanceFrames(1);
    world.touch(Phase::Ended, 210, 80, 1);
    world.advanceFrames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    // Previous positions come from the record before: 60 from Began here, and y 70 from Moved for
    // the last one.
    EXPECT_DOUBLE_EQ(seen[1].previousX, 60);
    EXPECT_DOUBLE_EQ(seen[1].x, 200);
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(seen[2].previousY, 70);
}

TEST_F(TouchTest, TwoFingersReportEachOtherAsStationary) {
    world.touch(Phase::Began, 60, 60, 1);
    world.touch(Phase::Began, 90, 90, 2);
    world.advanceFrames(1);
    ASSERT_EQ(seen.size(), 2u);
    // Drops the two Began records. Only finger 2 moves next, yet finger 1 is still reported, and
    // first.
    seen.clear();
    world.touch(Phase::Moved, 95, 95, 2);
    world.advanceFrames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 1);
    EXPECT_EQ(seen[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
}

TEST_F(TouchTest, TapCountsQuickTapsAtAboutTheSamePlace) {
    struct Step {
        int waitMs;
        double x;
        int expectedTapCount;
    };
    // A tap lasts 34 ms; waits are measured from the previous tap's end.
    const Step steps[] = {{0, 60, 1}, {100, 62, 2}, {100, 70, 3}, {500, 70, 1}, {50, 120, 1}};
    // The steps build on each other, so their order counts. Moving 2 and then 8 sideways continues
    // the series to 3, the 500 ms wait restarts it, and the last tap restarts it by landing 50
    // away. Every x stays within the quad.
    for (const auto& step : steps) {
        world.advance(step.waitMs);
        seen.clear();
        world.touch(Phase::Began, step.x, 60, 1);
        world.advanceFrames(1);
        world.touch(Phase::Ended, step.x, 60, 1);
        world.advanceFrames(1);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().tapCount, step.expectedTapCount) << "tap at x " << step.x;
    }
}

// A slow build draws a frame every 400 ms here; the fingers keep their own pace.
TEST_F(TouchTest, TapCountsGoByWhenTheFingersMovedNotByTheFrames) {
    world.clock().setFrameIntervalMs(400);
    // Takes an absolute time that must not lie before now. The finger lifts 60 ms later, so the
    // tap at 300 ends at 360, before the frame at 400.
    auto tapAt = [&](std::int64_t atMs) {
        world.advance(atMs - world.now());
        world.touch(Phase::Began, 60, 60);
        world.advance(60);
        world.touch(Phase::Ended, 60, 60);
    };
    const std::int64_t start = world.now();
    tapAt(start + 300);  // handled in the frame at 400
    tapAt(start + 480);  // 180 ms later, handled in the frame at 800
    world.advance(start + 800 - world.now());
    // Each tap leaves a Began and an Ended record even when one frame handles both, so index 2 is
    // the second tap's Began.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].tapCount, 1);
    EXPECT_EQ(seen[2].tapCount, 2) << "180 ms apart, though 400 ms apart in frames";

    // Two taps half a second apart that one slow frame handles together are two single taps.
    seen.clear();
    world.clock().setFrameIntervalMs(1000);
    const std::int64_t later = world.now();
    tapAt(later + 1100);
    tapAt(later + 1600);
    world.advance(later + 2000 - world.now());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].tapCount, 1) << "500 ms apart, though in the same frame";
}

TEST_F(TouchTest, EventBubblesToParentsOnce) {
    auto* group = stage.addChild(std::make_unique<kit::DisplayObjectContainer>());
    auto* a = group->addChild(std::make_unique<kit::Quad>(10, 10));
    auto* b = group->addChild(std::make_unique<kit::Quad>(10, 10));
    b->setX(20);
    // The group's quads now lie at y 300 to 310, clear of the fixture's quad, with a at x 0 to 10
    // and b at x 20 to 30.
    group->setY(300);
    (void)a;
    int groupEvents = 0;
    auto c = group->addEventListener(kit::DisplayObject::EVENT_TOUCH,
                                     [&](kit::Event&) { ++groupEvents; });
    // Each finger lands on a different child, but both begin in the same frame, so their parent
    // hears one event rather than two.
    world.touch(Phase::Began, 5, 305, 1);
    world.touch(Phase::Began, 25, 305, 2);
    world.advanceFrames(1);
    EXPECT_EQ(groupEvents, 1);
}

TEST_F(TouchTest, RemovedTargetGetsNoMoreEvents) {
    world.touch(Phase::Began, 60, 60, 1);
    world.advanceFrames(1);
    // The single record expected below is the Began from before this point.
    connection.disconnect();
    stage.removeChild(quad, true);
    world.touch(Phase::Moved, 70, 70, 1);
    world.touch(Phase::Ended, 70, 70, 1);
    world.advanceFrames(2);  // must not touch the disposed quad
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
