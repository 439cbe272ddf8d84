/*
 * Checks how kit drawers share the stage with their content, both docked beside it and sliding
 * over it. The fixture puts one drawers object with a content group on a simulated upright phone;
 * each test adds a drawer, advances the world so that layout runs, and then reads positions, sizes
 * and visibility. Time moves when the world is told to advance, so a slide can be inspected half
 * way.
 */
#include <gtest/gtest.h>

#include "kit/Drawers.h"
#include "kit/LayoutGroup.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace {

using DockMode = kit::Drawers::DockMode;

std::unique_ptr<kit::LayoutGroup> group(double width, double height) {
    auto created = std::make_unique<kit::LayoutGroup>();
    created->setSize(width, height);
    return created;
}

class DrawersTest : public ::testing::Test {
protected:
    DrawersTest() : stage(world.platform()) {
        // addChild and setContent take ownership and hand back plain pointers, so the fixture must
        // not delete them. The cast holds because group() made the content a LayoutGroup.
        drawers = stage.addChild(std::make_unique<kit::Drawers>());
        content = static_cast<kit::LayoutGroup*>(drawers->setContent(group(10, 10)));
    }

    double stageW() const { return stage.stageWidth(); }
    double stageH() const { return stage.stageHeight(); }

    // Must stay above the stage: members are built in declaration order, and the stage is
    // constructed from this world's platform.
    sim::World world;  // an upright phone
    kit::Stage stage;
    kit::Drawers* drawers = nullptr;
    kit::LayoutGroup* content = nullptr;
};

TEST_F(DrawersTest, ADockedTopDrawerAlwaysShowsAboveTheContent) {
    // The width of 1 does not matter: a docked top drawer is stretched to the stage width, and its
    // height of 60 is what the content loses.
    drawers->setTopDrawer(group(1, 60));
    drawers->setTopDrawerDockMode(DockMode::Both);
    world.advanceFrames(1);
    EXPECT_TRUE(drawers->isTopDrawerDocked());
    EXPECT_TRUE(drawers->topDrawer()->visible());
    EXPECT_DOUBLE_EQ(drawers->topDrawer()->width(), stageW());
    EXPECT_DOUBLE_EQ(content->y(), 60);
    EXPECT_DOUBLE_EQ(content->height(), stageH() - 60);
    EXPECT_DOUBLE_EQ(content->width(), stageW());
    drawers->toggleTopDrawer();  // docked: nothing to open
    EXPECT_FALSE(drawers->isTopDrawerOpen());
}

TEST_F(DrawersTest, ALeftDrawerDockedInLandscapeOnlyFollowsTheOrientation) {
    drawers->setLeftDrawer(group(100, 1));
    drawers->setLeftDrawerDockMode(DockMode::Landscape);
    world.advanceFrames(1);
    EXPECT_FALSE(drawers->isLeftDrawerDocked());
    EXPECT_FALSE(drawers->leftDrawer()->visible());
    EXPECT_DOUBLE_EQ(content->x(), 0);

    world.stage().rotate();
    world.advanceFrames(1);
    ASSERT_GT(stageW(), stageH());
    EXPECT_TRUE(drawers->isLeftDrawerDocked());
    EXPECT_TRUE(drawers->leftDrawer()->visible());
    // The drawer keeps its own width of 100, which shifts and narrows the content, while its
    // height of 1 is stretched to the stage's.
    EXPECT_DOUBLE_EQ(content->x(), 100);
    EXPECT_DOUBLE_EQ(content->width(), stageW() - 100);
    EXPECT_DOUBLE_EQ(drawers->leftDrawer()->height(), stageH());

    world.stage().rotate();  // upright again: hidden
    world.advanceFrames(1);
    EXPECT_FALSE(drawers->leftDrawer()->visible());
    EXPECT_DOUBLE_EQ(content->x(), 0);
}

TEST_F(DrawersTest, AnUndockedDrawerOpensOverTheContentAndTheOverlayClosesIt) {
    drawers->setLeftDrawer(group(200, 1));
    world.advanceFrames(1);
    int opens = 0;
    int closes = 0;
    auto a = drawers->addEventListener(kit::Drawers::EVENT_OPEN, [&](kit::Event&) { ++opens; });
    auto b = drawers->addEventListener(kit::Drawers::EVENT_CLOSE, [&](kit::Event&) { ++closes; });

    drawers->toggleLeftDrawer();
    EXPECT_TRUE(drawers->isLeftDrawerOpen());
    world.advance(100);
    EXPECT_LT(drawers->leftDrawer()->x(), 0);  // on its way in
    // With the 100 ms before, 300 ms have passed, by when the slide must have ended.
    world.advance(200);
    EXPECT_DOUBLE_EQ(drawers->leftDrawer()->x(), 0);
    EXPECT_DOUBLE_EQ(content->x(), 0);  // the content stays where it is
    EXPECT_TRUE(drawers->overlaySkin()->visible());
    EXPECT_DOUBLE_EQ(drawers->overlaySkin()->alpha(), 0.4);
    EXPECT_EQ(opens, 1);

    // A tap on the overlay, right of the drawer.
    world.press(300, 200);
    world.touch(platform::NativeTouch::Phase::Ended, 300, 200);
    world.advance(400);
    EXPECT_FALSE(drawers->isLeftDrawerOpen());
    EXPECT_FALSE(drawers->leftDrawer()->visible());
    EXPECT_FALSE(drawers->overlaySkin()->visible());
    EXPECT_EQ(closes, 1);
}

}  // namespace
