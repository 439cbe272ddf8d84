/*
 * Drives a ZoomView with simulated fingers and checks the scale, position and rotation of the
 * picture inside it, along with the events it sends. showPicture() puts in a picture fitted to the
 * area at scale 1; pinches, drags and taps then change it between the zoom limits, 1 and 5 unless
 * a test sets others. Touches sent one by one take effect in the next frame and a single tap is
 * reported only after a delay, so the tests advance the clock before reading results. bounds() is
 * taken in the wrapper's space, where the area runs from (0, 0) to (320, 480).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "controls/ZoomView.h"
#include "kit/ImageLoader.h"
#include "kit/LayoutGroup.h"
#include "kit/Stage.h"
#include "kit/Texture.h"
#include "platform/sim/World.h"

namespace {

using app::ZoomView;
using Phase = platform::NativeTouch::Phase;

// A 320 x 480 zoom view filling an iPhone stage (2 pixels per point), holding a picture.
class ZoomViewTest : public ::testing::Test {
protected:
    // Each listener counts its event under its own name. The handlers write to events, and
    // listeners is declared after that map, so the connections end before the map is destroyed.
    ZoomViewTest() {
        zoom = stage.addChild(std::make_unique<ZoomView>());
        zoom->setSize(320, 480);
        for (auto name : {ZoomView::EVENT_MOVING, ZoomView::EVENT_ROTATING, ZoomView::EVENT_SCALING,
                          ZoomView::EVENT_DOUBLE_TAP, ZoomView::EVENT_TRIGGERED}) {
            listeners.push_back(zoom->addEventListener(
                name, [this, name](kit::Event&) { ++events[std::string(name)]; }));
        }
    }

    // Hands the loader to the zoom view and runs two frames, after which the picture is fitted.
    // The raw pointer is taken before the move and stays valid only while the zoom view keeps the
    // loader. The previous view, which setView() returns, is dropped here and so destroyed.
    kit::ImageLoader* showPicture(int width, int height) {
        auto loader = std::make_unique<kit::ImageLoader>();
        loader->setSource(
            kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(width, height)));
        picture = loader.get();
        zoom->setView(std::move(loader));
        world.advanceFrames(1);
        world.advanceFrames(1);
        return picture;
    }

    sim::World world;
    kit::Stage stage{world.platform()};
    ZoomView* zoom = nullptr;
    kit::ImageLoader* picture = nullptr;
    std::map<std::string, int> events;
    std::vector<kit::ScopedConnection> listeners;
};

TEST_F(ZoomViewTest, FitsAPictureInsideItsAreaAtItsAspectRatio) {
    struct Case {
        int width, height;
        kit::Rectangle frame;
    };
    // The picture is scaled by the smaller of two ratios: 1000 x 500 gives min(320 / 1000, 480 /
    // 500) = 0.32, hence 320 x 160 with (480 - 160) / 2 = 160 above it.
    const Case cases[] = {{1000, 500, {0, 160, 320, 160}},
                          {500, 1000, {40, 0, 240, 480}},
                          {640, 960, {0, 0, 320, 480}}};
    for (const auto& c : cases) {
        auto* view = showPicture(c.width, c.height);
        EXPECT_DOUBLE_EQ(view->x(), c.frame.x) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(view->y(), c.frame.y) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(view->width(), c.frame.width) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(view->height(), c.frame.height) << c.width << "x" << c.height;
        EXPECT_EQ(view->scaleX(), 1);
        zoom->setView(nullptr);
    }
}

TEST_F(ZoomViewTest, AViewWithoutAPictureFillsTheArea) {
    zoom->setView(std::make_unique<kit::ImageLoader>());
    world.advanceFrames(1);
    EXPECT_EQ(zoom->view()->x(), 0);
    EXPECT_EQ(zoom->view()->width(), 320);
    EXPECT_EQ(zoom->view()->height(), 480);
}

TEST_F(ZoomViewTest, APinchNeverLeavesTheZoomLimits) {
    auto* view = showPicture(1000, 500);
    world.pinch(160, 240, 40, 300, 85);  // 7.5 times as far apart
    EXPECT_EQ(view->scaleX(), 5);
    EXPECT_EQ(view->scaleY(), 5);
    EXPECT_GT(events["scaling"], 0);
    // From scale 5 the fingers close to a fifteenth of their distance, which would give about 0.33
    // without the lower limit.
    world.pinch(160, 240, 300, 20, 85);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->scaleY(), 1);
}

TEST_F(ZoomViewTest, APinchScalesAboutTheFingersMidpoint) {
    auto* view = showPicture(1000, 500);
    world.pinch(100, 240, 40, 80, 17);
    EXPECT_DOUBLE_EQ(view->scaleX(), 2);
    // The picture's point under the midpoint (100, 240) stays there.
    const kit::Point under = view->globalToLocal({100, 240});
    // The fitted picture starts at y 160, so before the pinch the stage point (100, 240) was
    // picture point (100, 80).
    EXPECT_NEAR(under.x, 100, 1e-9);
    EXPECT_NEAR(under.y, 80, 1e-9);
}

TEST_F(ZoomViewTest, FingersOnOnePointChangeNothing) {
    auto* view = showPicture(1000, 500);
    const int a = world.touch(Phase::Began, 160, 240);
    const int b = world.touch(Phase::Began, 160, 240);
    world.advanceFrames(1);
    // Both move, the previous distance was zero: no scale can come of it.
    world.touch(Phase::Moved, 150, 240, a);
    world.touch(Phase::Moved, 170, 240, b);
    world.advanceFrames(1);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->scaleY(), 1);
    EXPECT_EQ(view->rotation(), 0);
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(view->y(), 160);
    EXPECT_EQ(events["scaling"], 0);
    // From there on the fingers have a distance and the pinch works.
    world.touch(Phase::Moved, 140, 240, a);
    world.touch(Phase::Moved, 180, 240, b);
    world.advanceFrames(1);
    // The fingers were last 20 apart (150 to 170) and are now 40 apart (140 to 180), so the scale
    // doubles.
    EXPECT_DOUBLE_EQ(view->scaleX(), 2);
    // Dividing by the earlier zero distance would have left NaN or infinity in the position or
    // pivot.
    EXPECT_TRUE(std::isfinite(view->x()) && std::isfinite(view->pivotX()));
}

TEST_F(ZoomViewTest, OneFingerAtScaleOneMovesNothing) {
    auto* view = showPicture(1000, 500);
    world.press(200, 240);
    for (double x = 190; x >= 100; x -= 10) {
        world.moveTo(x, 240);
    }
    world.release(100, 240);
    // Longer than the 250 ms a single tap waits, so a drag mistaken for a tap would show up below.
    world.advance(400);
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(view->y(), 160);
    EXPECT_TRUE(events.empty() || (events["moving"] == 0 && events["triggered"] == 0));
}

TEST_F(ZoomViewTest, OneFingerMovesAZoomedPictureWithinBounds) {
    auto* view = showPicture(1000, 500);
    world.pinch(160, 240, 40, 120, 85);  // scale 3: 960 x 480, as high as the area
    ASSERT_DOUBLE_EQ(view->scaleX(), 3);
    world.press(160, 240);
    world.moveTo(200, 250);
    EXPECT_GT(events["moving"], 0);
    kit::Rectangle box = view->bounds(zoom->wrapper());
    EXPECT_NEAR(box.x, -320 + 40, 1e-9);  // moved right by 40 from the centre
    EXPECT_NEAR(box.y, 0, 1e-9);          // no gap above or below
    // Far to the right: the left edge stops at 0.
    for (int i = 0; i < 10; ++i) {
        world.moveTo(250 + i * 50, 250);
    }
    world.release(700, 250);
    box = view->bounds(zoom->wrapper());
    EXPECT_NEAR(box.x, 0, 1e-9);
    EXPECT_NEAR(box.x + box.width, 960, 1e-9);
}

TEST_F(ZoomViewTest, AWobbleOfOnePointIsStillATap) {
    showPicture(1000, 500);
    world.press(160, 240);
    // On the diagonal this is about 1.41 points, but only 1 on each axis, and it still counts as a
    // tap.
    world.moveTo(161, 239);
    world.moveTo(160, 240);
    world.release(160, 240);
    world.advance(300);
    EXPECT_EQ(events["triggered"], 1);

    world.press(160, 240);
    world.moveTo(161.5, 240);
    world.release(161.5, 240);
    world.advance(300);
    EXPECT_EQ(events["triggered"], 1);  // more than 1 point: no tap
}

TEST_F(ZoomViewTest, ASingleTapIsReportedAfter250MsUnlessANewTouchBegins) {
    showPicture(1000, 500);
    world.tap(160, 240);
    world.advance(200);
    EXPECT_EQ(events["triggered"], 0);
    EXPECT_TRUE(zoom->isSingleTapPending());
    world.advance(60);
    EXPECT_EQ(events["triggered"], 1);

    world.tap(60, 240);  // far from the last tap: a new series
    world.advance(100);
    world.press(160, 300);
    EXPECT_FALSE(zoom->isSingleTapPending());
    world.advance(500);
    EXPECT_EQ(events["triggered"], 1);
    world.release(160, 300);
}

TEST_F(ZoomViewTest, DoubleTapsToggleBetweenTheLimits) {
    auto* view = showPicture(1000, 500);
    // The 400 ms outlast the single-tap delay, so a report wrongly kept would be counted before
    // the checks.
    auto doubleTap = [&](double x, double y) {
        world.tap(x, y);
        world.tap(x, y);
        world.advance(400);
    };
    doubleTap(160, 240);
    EXPECT_EQ(view->scaleX(), 5);
    EXPECT_EQ(view->scaleY(), 5);
    EXPECT_EQ(events["doubleTap"], 1);
    EXPECT_EQ(events["triggered"], 0);  // the second touch took the first tap's report
    doubleTap(160, 240);
    EXPECT_EQ(view->scaleX(), 1);
    const kit::Rectangle fitted = view->bounds(zoom->wrapper());
    EXPECT_DOUBLE_EQ(fitted.x, 0);
    EXPECT_DOUBLE_EQ(fitted.y, 160);

    // Between the limits a double tap goes up, to 5; the return to 1 above started from the upper
    // limit.
    world.pinch(160, 240, 40, 120, 85);
    ASSERT_DOUBLE_EQ(view->scaleX(), 3);
    doubleTap(160, 240);
    EXPECT_EQ(view->scaleX(), 5);
}

// The slow debug build on a tablet: a frame every 400 ms, and the two taps of a double tap,
// 150 ms apart, handled in two frames.
TEST_F(ZoomViewTest, ADoubleTapBetweenSlowFramesIsStillADoubleTap) {
    auto* view = showPicture(1000, 500);
    world.clock().setFrameIntervalMs(400);
    const std::int64_t start = world.now();
    // Times count from start, and the wait is computed from now() because the previous tap has
    // already used 40 ms: the second one waits 450 - 340 = 110 ms.
    auto tapAt = [&](std::int64_t atMs) {
        world.advance(start + atMs - world.now());
        world.touch(Phase::Began, 160, 240);
        world.advance(40);
        world.touch(Phase::Ended, 160, 240);
    };
    tapAt(300);  // handled in the frame at 400
    tapAt(450);  // handled in the frame at 800
    // The frames are 400 ms apart, longer than the single-tap delay, so pairing the taps cannot
    // rest on the times at which frames handle them.
    world.advance(start + 2000 - world.now());
    EXPECT_EQ(events["doubleTap"], 1);
    EXPECT_EQ(events["triggered"], 0);
    EXPECT_EQ(view->scaleX(), 5);

    world.clock().setFrameIntervalMs(0);
    world.tap(160, 240);
    world.advance(400);
    EXPECT_EQ(events["triggered"], 1) << "back at 60 frames a second, one tap is one tap";
}

TEST_F(ZoomViewTest, DoubleTapZoomKeepsThePictureInBounds) {
    auto* view = showPicture(1000, 500);
    world.tap(10, 170);  // near the picture's top left corner
    world.tap(10, 170);
    const kit::Rectangle box = view->bounds(zoom->wrapper());
    EXPECT_DOUBLE_EQ(box.width, 1600);
    // Scaled by 5 about the tapped point alone, the top edge would come to 170 - 5 * 10 = 120,
    // leaving a gap above the picture.
    EXPECT_LE(box.x, 0);
    EXPECT_GE(box.x + box.width, 320);
    EXPECT_LE(box.y, 0);
    EXPECT_GE(box.y + box.height, 480);
}

TEST_F(ZoomViewTest, WithoutScalingTwoFingersOnlyRotate) {
    auto* view = showPicture(1000, 500);
    zoom->setIsScalingEnabled(false);
    zoom->setIsRotatingEnabled(true);
    world.tap(160, 240);
    world.tap(160, 240);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(events["doubleTap"], 0);

    // The pair turns from side by side, 80 apart, to upright, 120 apart. With scaling enabled that
    // would be a factor of 1.5.
    const int a = world.touch(Phase::Began, 120, 240);
    const int b = world.touch(Phase::Began, 200, 240);
    world.advanceFrames(1);
    // Turn the pair a quarter about the centre and pull it apart.
    world.touch(Phase::Moved, 160, 180, a);
    world.touch(Phase::Moved, 160, 300, b);
    world.advanceFrames(1);
    EXPECT_EQ(view->scaleX(), 1);
    // A quarter turn either way, whatever multiple of a whole turn the angles differ by.
    EXPECT_NEAR(std::abs(std::remainder(view->rotation(), std::numbers::pi)), std::numbers::pi / 2,
                1e-9);
    EXPECT_EQ(events["rotating"], 1);
    EXPECT_EQ(events["scaling"], 0);
}

TEST_F(ZoomViewTest, NewLimitsAndNewPicturesResetTheView) {
    auto* view = showPicture(1000, 500);
    world.pinch(160, 240, 40, 120, 85);
    ASSERT_GT(view->scaleX(), 1);
    // Scale 3 would still be allowed under the new limit of 4, yet the view goes back to 1.
    zoom->setMaxZoom(4);
    world.advanceFrames(1);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->y(), 160);

    world.pinch(160, 240, 40, 120, 85);
    ASSERT_GT(view->scaleX(), 1);
    view->setSource(
        kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(500, 1000)));
    world.advanceFrames(1);
    world.advanceFrames(1);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->x(), 40);
    EXPECT_EQ(view->width(), 240);
}

TEST_F(ZoomViewTest, SetViewHandsThePreviousViewBackReset) {
    auto* first = showPicture(1000, 500);
    world.pinch(160, 240, 40, 120, 85);
    auto previous = zoom->setView(nullptr);
    ASSERT_EQ(previous.get(), first);
    EXPECT_EQ(previous->parent(), nullptr);
    EXPECT_EQ(previous->scaleX(), 1);
    EXPECT_EQ(previous->pivotX(), 0);
    EXPECT_EQ(zoom->view(), nullptr);
}

}  // namespace
