#include <gtest/gtest.h>

#include <memory>

#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "platform/sim/World.h"

namespace {

// Stages of a program may die in any order; text measured afterwards must not reach for one
// of them.
TEST(StageTest, TextMeasuresAfterStagesDieInCreationOrder) {
    sim::World world;
    auto first = std::make_unique<kit::Stage>(world.platform());
    auto second = std::make_unique<kit::Stage>(world.platform());
    first.reset();
    second.reset();

    kit::TextBlockTextRenderer label;
    label.setText("ab cd");
    const kit::Point size = label.measureText(1000);
    EXPECT_GE(size.x, 0);
    EXPECT_GE(size.y, 0);
}

// A label measures with the metrics of the stage it is on, whichever stage was made last.
TEST(StageTest, TextMeasuresWithTheMetricsOfItsOwnStage) {
    sim::World world;
    kit::Stage own(world.platform());
    auto* label = own.addChild(std::make_unique<kit::TextBlockTextRenderer>());
    std::make_unique<kit::Stage>(world.platform()).reset();
    kit::TextFormat format;
    format.size = 10;
    label->setTextFormat(format);
    label->setText("ab cd");
    EXPECT_DOUBLE_EQ(label->measureText(1000).x, 25);
}

// Frames reach an object through the stage's registry of listeners, which follows the object
// off the stage and back, and forgets it when it stops listening or dies.
TEST(StageTest, AnObjectLeavingTheStageStopsReceivingFrames) {
    sim::World world;
    kit::Stage stage(world.platform());
    world.advanceFrames(1);
    auto* branch = stage.addChild(std::make_unique<kit::DisplayObjectContainer>());
    auto* leaf = branch->addChild(std::make_unique<kit::DisplayObjectContainer>());
    int frames = 0;
    kit::ScopedConnection listening = leaf->addEventListener(kit::DisplayObject::EVENT_ENTER_FRAME,
                                                             [&](kit::Event&) { ++frames; });
    world.advanceFrames(3);
    EXPECT_EQ(frames, 3);

    std::unique_ptr<kit::DisplayObject> detached = stage.removeChild(branch);
    world.advanceFrames(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(stage.enterFrameListenerCount(), 0u);

    stage.addChild(std::move(detached));
    world.advanceFrames(2);
    EXPECT_EQ(frames, 5);

    listening.disconnect();
    world.advanceFrames(2);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(stage.enterFrameListenerCount(), 0u);
}

// A listener added while the object is off the stage is heard once it joins; a disposed
// object's listeners leave the registry with it.
TEST(StageTest, FramesFollowListenersAddedOffStageAndEndWithDisposal) {
    sim::World world;
    kit::Stage stage(world.platform());
    world.advanceFrames(1);
    auto created = std::make_unique<kit::DisplayObjectContainer>();
    int frames = 0;
    kit::ScopedConnection listening = created->addEventListener(
        kit::DisplayObject::EVENT_ENTER_FRAME, [&](kit::Event&) { ++frames; });
    auto* object = stage.addChild(std::move(created));
    world.advanceFrames(2);
    EXPECT_EQ(frames, 2);

    stage.removeChild(object, true);
    world.advanceFrames(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(stage.enterFrameListenerCount(), 0u);
}

// An object that a listener takes off the stage during a frame is not called in that frame.
TEST(StageTest, AnObjectRemovedDuringAFrameIsNotCalledInIt) {
    sim::World world;
    kit::Stage stage(world.platform());
    auto* first = stage.addChild(std::make_unique<kit::DisplayObjectContainer>());
    auto* second = stage.addChild(std::make_unique<kit::DisplayObjectContainer>());
    int secondFrames = 0;
    kit::ScopedConnection removing =
        first->addEventListener(kit::DisplayObject::EVENT_ENTER_FRAME, [&](kit::Event&) {
            if (second) {
                stage.removeChild(second, true);
                second = nullptr;
            }
        });
    kit::ScopedConnection counting = second->addEventListener(kit::DisplayObject::EVENT_ENTER_FRAME,
                                                              [&](kit::Event&) { ++secondFrames; });
    world.advanceFrames(2);
    EXPECT_EQ(secondFrames, 0);
    EXPECT_EQ(stage.enterFrameListenerCount(), 1u);
}

}  // namespace
