/*
 * Checks a display tree both by querying it directly and by reading the render list that a stage
 * makes from it. Geometry, hit tests and child lists need just a bare container as root. The other
 * tests put a stage on a simulated world and advance it, so that a frame is drawn before they read
 * the renderer. Parents own their children; the raw pointers from addChild serve the tests while
 * the child lives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/DeviceCapabilities.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Image.h"
#include "kit/NativeViewPort.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace {

using kit::DisplayObject;
using kit::DisplayObjectContainer;
using kit::Quad;

// In x the pivot cancels the quad's position, 5 - 5 = 0, so its left edge lands at 10 + 2 * 0 = 10
// in the root; in y the top is 20 + 2 * 5 = 30. The group's scale doubles 30 by 40 to 60 by 80.
TEST(DisplayTreeTest, BoundsAndCoordinatesFollowTransforms) {
    DisplayObjectContainer root;
    auto* group = root.addChild(std::make_unique<DisplayObjectContainer>());
    group->setPosition(10, 20);
    group->setScale(2);
    auto* quad = group->addChild(std::make_unique<Quad>(30, 40));
    quad->setPosition(5, 5);
    quad->setPivotX(5);

    const kit::Rectangle inRoot = quad->bounds(&root);
    EXPECT_EQ(inRoot, (kit::Rectangle{10, 30, 60, 80}));
    EXPECT_EQ(group->bounds(&root), inRoot);
    EXPECT_EQ(quad->bounds(group), (kit::Rectangle{0, 5, 30, 40}));
    EXPECT_EQ(quad->localToGlobal({0, 0}), (kit::Point{10, 30}));
    EXPECT_EQ(quad->globalToLocal({10, 30}), (kit::Point{0, 0}));
    // Width is measured in the parent's space, so the group's scale leaves the quad at 30 but
    // doubles the group's own width.
    EXPECT_DOUBLE_EQ(quad->width(), 30);
    EXPECT_DOUBLE_EQ(group->width(), 60);
}

// Later children lie on top, so both the hidden quad and the glass cover the clipped group, and
// neither may stop the search.
TEST(DisplayTreeTest, HitTestSkipsUntouchableAndClippedChildren) {
    DisplayObjectContainer root;
    auto* bottom = root.addChild(std::make_unique<Quad>(100, 100));
    auto* clipped = root.addChild(std::make_unique<DisplayObjectContainer>());
    clipped->setClipRect(kit::Rectangle{0, 0, 50, 50});
    auto* inner = clipped->addChild(std::make_unique<Quad>(100, 100));
    auto* glass = root.addChild(std::make_unique<Quad>(100, 100));
    glass->setTouchable(false);
    auto* hidden = root.addChild(std::make_unique<Quad>(100, 100));
    hidden->setVisible(false);

    EXPECT_EQ(root.hitTest({10, 10}), inner);   // the glass above lets touches through
    EXPECT_EQ(root.hitTest({75, 75}), bottom);  // outside the clip the lower quad gets it
    EXPECT_EQ(root.hitTest({150, 10}), nullptr);
    // A touch group answers for its descendants, so the hit on inner is reported as the container.
    // Making the container untouchable takes its whole subtree out of the search.
    clipped->setTouchGroup(true);
    EXPECT_EQ(root.hitTest({10, 10}), clipped);
    clipped->setTouchable(false);
    EXPECT_EQ(root.hitTest({10, 10}), bottom);
}

// Each change comes after the list has been read once, so a list kept from the earlier call would
// show up here as stale.
TEST(DisplayTreeTest, VisibleChildrenFollowVisibilityOrderAndMembership) {
    DisplayObjectContainer root;
    auto* a = root.addChild(std::make_unique<Quad>(1, 1));
    auto* b = root.addChild(std::make_unique<Quad>(1, 1));
    auto* c = root.addChild(std::make_unique<Quad>(1, 1));
    using Children = std::vector<DisplayObject*>;
    EXPECT_EQ(root.visibleChildren(), (Children{a, b, c}));
    b->setVisible(false);
    EXPECT_EQ(root.visibleChildren(), (Children{a, c}));
    b->setVisible(true);
    root.setChildIndex(c, 0);
    EXPECT_EQ(root.visibleChildren(), (Children{c, a, b}));
    root.removeChild(a, true);
    auto* d = root.addChild(std::make_unique<Quad>(1, 1));
    EXPECT_EQ(root.visibleChildren(), (Children{c, b, d}));
}

// The listeners sit on the grandchild, so the log also proves that joining and leaving the stage
// is announced below the object that was added or removed.
TEST(DisplayTreeTest, RemovalDisposesOrHandsBackAndStageEventsFollow) {
    sim::World world;
    kit::Stage stage(world.platform());
    std::vector<std::string> log;
    auto child = std::make_unique<DisplayObjectContainer>();
    auto* grandChild = child->addChild(std::make_unique<Quad>(1, 1));
    auto c1 = grandChild->addEventListener(DisplayObject::EVENT_ADDED_TO_STAGE,
                                           [&](kit::Event&) { log.push_back("added"); });
    auto c2 = grandChild->addEventListener(DisplayObject::EVENT_REMOVED_FROM_STAGE,
                                           [&](kit::Event&) { log.push_back("removed"); });
    auto* raw = stage.addChild(std::move(child));
    EXPECT_EQ(grandChild->stage(), &stage);

    // Without the second argument the caller gets ownership back and can add the same subtree
    // again. With true the result is null, yet the removed event still arrives and gives the
    // fourth log entry.
    auto back = stage.removeChild(raw);
    ASSERT_EQ(back.get(), raw);
    EXPECT_EQ(grandChild->stage(), nullptr);
    EXPECT_FALSE(raw->isDisposed());
    stage.addChild(std::move(back));
    EXPECT_EQ(stage.removeChild(raw, true), nullptr);
    EXPECT_EQ(stage.numChildren(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"added", "removed", "added", "removed"}));
}

// The clip wraps the commands of the group's children in a push and a pop, and the invisible quad
// adds none, which makes three.
TEST(DisplayTreeTest, RenderListOfASmallTree) {
    sim::World world;
    kit::Stage stage(world.platform());
    stage.setColor(0x123456);
    auto* group = stage.addChild(std::make_unique<DisplayObjectContainer>());
    group->setPosition(10, 20);
    group->setAlpha(0.5);
    group->setClipRect(kit::Rectangle{0, 0, 40, 40});
    auto* quad = group->addChild(std::make_unique<Quad>(30, 40, 0xFF0000));
    quad->setPosition(5, 0);
    group->addChild(std::make_unique<Quad>(1, 1))->setVisible(false);
    world.advance(20);

    const auto& list = world.renderer().lastFrame();
    using Kind = kit::RenderCommand::Kind;
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.clearColor, 0x123456u);
    EXPECT_EQ(list.commands[0].kind, Kind::PushClip);
    EXPECT_DOUBLE_EQ(list.commands[0].transform.tx, 10);
    EXPECT_DOUBLE_EQ(list.commands[0].rect.width, 40);
    EXPECT_EQ(list.commands[1].kind, Kind::Quad);
    EXPECT_EQ(list.commands[1].color, 0xFF0000u);
    // Alpha multiplies down the tree, 0.5 * 1, while the offsets add up: 10 + 5 = 15 across and 20
    // + 0 = 20 down.
    EXPECT_FLOAT_EQ(list.commands[1].alpha, 0.5f);
    EXPECT_DOUBLE_EQ(list.commands[1].transform.tx, 15);
    EXPECT_DOUBLE_EQ(list.commands[1].transform.ty, 20);
    EXPECT_DOUBLE_EQ(list.commands[1].rect.height, 40);
    EXPECT_EQ(list.commands[2].kind, Kind::PopClip);
}

TEST(DisplayTreeTest, ImagesAndNativeViewPortsInTheRenderList) {
    sim::World world;
    kit::Stage stage(world.platform());
    auto texture =
        kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(64, 32), 2);
    auto* image = stage.addChild(std::make_unique<kit::Image>(texture));
    image->setColor(0x3E4146);
    image->setSmoothing(false);
    image->setRotation(3.14159265358979 / 2);
    auto* port = stage.addChild(std::make_unique<kit::NativeViewPort>(7));
    port->setPosition(0, 100);
    port->setSize(320, 200);
    world.advanceFrames(1);
    const auto& commands = world.renderer().lastFrame().commands;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, kit::RenderCommand::Kind::Image);
    EXPECT_EQ(commands[0].texture, texture->handle());
    EXPECT_EQ(commands[0].color, 0x3E4146u);
    EXPECT_FALSE(commands[0].smoothing);
    EXPECT_DOUBLE_EQ(commands[0].rect.width, 32);  // points at scale 2
    // The source rectangle counts the texture's pixels, unlike the drawn rectangle above.
    EXPECT_DOUBLE_EQ(commands[0].source.width, 64);
    EXPECT_NEAR(commands[0].transform.b, 1, 1e-9);  // a quarter turn
    EXPECT_EQ(commands[1].kind, kit::RenderCommand::Kind::NativeView);
    EXPECT_EQ(commands[1].nativeViewId, 7u);
    EXPECT_DOUBLE_EQ(commands[1].transform.ty, 100);
    EXPECT_DOUBLE_EQ(commands[1].rect.height, 200);
}

TEST(DisplayTreeTest, AFrameWithoutChangesDrawsNothing) {
    sim::World world;
    kit::Stage stage(world.platform());
    auto* quad = stage.addChild(std::make_unique<Quad>(10, 10));
    world.advance(20);
    // The number of frames drawn so far is not fixed, so it becomes the baseline for the later
    // checks.
    const int drawn = world.renderer().framesDrawn();
    EXPECT_GE(drawn, 1);
    world.advance(500);
    EXPECT_EQ(world.renderer().framesDrawn(), drawn);
    quad->setX(3);
    world.advanceFrames(1);
    EXPECT_EQ(world.renderer().framesDrawn(), drawn + 1);
    quad->setX(3);  // unchanged value
    world.advance(100);
    EXPECT_EQ(world.renderer().framesDrawn(), drawn + 1);
}

TEST(DisplayTreeTest, StageSizeIsInPointsByDensity) {
    struct Case {
        const char* device;
        double scale;
        double width;
    };
    const Case cases[] = {{"iphone", 2, 375},
                          {"iphone-plus", 3, 414},
                          {"ipad", 2, 768},
                          {"android-phone", 3, 360},
                          {"android-tablet", 2, 800}};
    // The app's tablet test (6.2 inches); the kit's own default would count a 5.5-inch phone
    // as a tablet.
    const double kitDefault = kit::DeviceCapabilities::tabletScreenMinimumInches;
    // The threshold is static and shared by the whole program, so the old value is put back after
    // the loop; otherwise later tests would run with 6.2. EXPECT carries on after a failure, so a
    // wrong size does not skip the restoring line.
    kit::DeviceCapabilities::tabletScreenMinimumInches = 6.2;
    for (const auto& c : cases) {
        sim::World world(c.device);
        kit::Stage stage(world.platform());
        EXPECT_DOUBLE_EQ(stage.contentScaleFactor(), c.scale) << c.device;
        EXPECT_DOUBLE_EQ(stage.stageWidth(), c.width) << c.device;
    }
    kit::DeviceCapabilities::tabletScreenMinimumInches = kitDefault;
}

}  // namespace
