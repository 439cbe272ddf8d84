/*
 * Checks how the World's gesture helpers turn points and durations into native touches. The
 * fixture sets a scale of two pixels a point, listens on the stage and stores each touch with the
 * virtual time it was sent. The helpers advance the clock themselves by frames of 17 ms, so the
 * expected times follow from the order of calls. Finger ids count up from 1 in each World.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/World.h"

namespace {

using Phase = platform::NativeTouch::Phase;

struct Sent {
    int id;
    Phase phase;
    double x, y;
    std::int64_t atMs;
    // Coordinates are compared exactly, which works because the chosen gestures land on whole
    // pixels.
    bool operator==(const Sent&) const = default;
};

// What the World's finger sends to the screen, with a scale of 2 pixels a point.
class WorldInputTest : public ::testing::Test {
protected:
    WorldInputTest() {
        sim::World::setPointScale([](const platform::Platform&) { return 2.0; });
        subscription = world.stage().onTouch([this](const platform::NativeTouch& touch) {
            sent.push_back({touch.id, touch.phase, touch.x, touch.y, world.now()});
        });
    }
    // The scale rule is static and would outlive this World; clearing it keeps other tests, such
    // as the one expecting a scale of 1, independent of test order.
    ~WorldInputTest() override { sim::World::setPointScale({}); }

    sim::World world;
    platform::Subscription subscription;
    std::vector<Sent> sent;
};

TEST_F(WorldInputTest, ATapIsANewFingerDownAndUpInPixelsAFrameApart) {
    world.tap(10, 20);
    world.tap(10, 20);
    EXPECT_EQ(sent, (std::vector<Sent>{{1, Phase::Began, 20, 40, 0},
                                       {1, Phase::Ended, 20, 40, 17},
                                       {2, Phase::Began, 20, 40, 34},
                                       {2, Phase::Ended, 20, 40, 51}}));
    // Each tap takes two frames, one after the touch down and one after the lift, so two taps take
    // 4 * 17 = 68 ms.
    EXPECT_EQ(world.now(), 68);
}

TEST_F(WorldInputTest, ADragMovesAFrameAlongTheLineForItsDuration) {
    // Three frames give three moves, at 1/3, 2/3 and the whole of the line; the lift follows one
    // frame after the last move.
    world.drag(0, 0, 30, -60, 3 * sim::World::FRAME_MS);
    EXPECT_EQ(sent, (std::vector<Sent>{{1, Phase::Began, 0, 0, 0},
                                       {1, Phase::Moved, 20, -40, 17},
                                       {1, Phase::Moved, 40, -80, 34},
                                       {1, Phase::Moved, 60, -120, 51},
                                       {1, Phase::Ended, 60, -120, 68}}));
    sent.clear();
    world.drag(0, 0, 5, 5, 0);  // shorter than a frame: still one move
    ASSERT_EQ(sent.size(), 3u);
    // The first drag leaves the clock at 68 + 17 = 85, where finger 2 goes down; its only move
    // comes a frame later, at 102.
    EXPECT_EQ(sent[1], (Sent{2, Phase::Moved, 10, 10, 102}));
}

TEST_F(WorldInputTest, AHeldFingerIsMovedAndLiftedUntilAnotherGoesDown) {
    // Sends a touch down and one move but no lift, so finger 1 is still held for the touches that
    // follow.
    world.dragAndHold(0, 0, 0, 10, 17);
    world.touch(Phase::Ended, 0, 10);
    const int second = world.touch(Phase::Began, 1, 1);
    world.touch(Phase::Began, 2, 2, 7);  // a named finger beside it
    // Without an id a touch goes to the finger that went down last, here 7 and not 2.
    world.touch(Phase::Moved, 3, 3);
    EXPECT_EQ(second, 2);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[2].id, 1);
    EXPECT_EQ(sent[3].id, 2);
    EXPECT_EQ(sent[4].id, 7);
    EXPECT_EQ(sent[5], (Sent{7, Phase::Moved, 6, 6, 34}));
}

TEST_F(WorldInputTest, APinchMovesTwoNewFingersApartTogether) {
    // The fingers start 20 points apart about x = 50, at 40 and 60, which is 80 and 120 in pixels.
    // Halfway they are 40 points apart, at 60 and 140 pixels.
    world.pinch(50, 10, 20, 60, 2 * sim::World::FRAME_MS);
    EXPECT_EQ(sent, (std::vector<Sent>{{1, Phase::Began, 80, 20, 0},
                                       {2, Phase::Began, 120, 20, 0},
                                       {1, Phase::Moved, 60, 20, 17},
                                       {2, Phase::Moved, 140, 20, 17},
                                       {1, Phase::Moved, 40, 20, 34},
                                       {2, Phase::Moved, 160, 20, 34},
                                       {1, Phase::Ended, 40, 20, 51},
                                       {2, Phase::Ended, 160, 20, 51}}));
}

TEST(WorldInput, WithoutARuleAPointIsAPixel) {
    sim::World world;
    EXPECT_DOUBLE_EQ(world.pointScale(), 1);
}

}  // namespace
