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

constexpr std::int64_t FRAME_MS = 17;

// A 320 x 480 zoom view filling an iPhone stage (2 pixels per point), holding a picture.
class ZoomViewTest : public ::testing::Test {
protected:
    ZoomViewTest() {
        zoom = stage.addChild(std::make_unique<ZoomView>());
        zoom->setSize(320, 480);
        for (auto name : {ZoomView::EVENT_MOVING, ZoomView::EVENT_ROTATING, ZoomView::EVENT_SCALING,
                          ZoomView::EVENT_DOUBLE_TAP, ZoomView::EVENT_TRIGGERED}) {
            listeners.push_back(zoom->addEventListener(
                name, [this, name](kit::Event&) { ++events[std::string(name)]; }));
        }
    }

    kit::ImageLoader* showPicture(int width, int height) {
        auto loader = std::make_unique<kit::ImageLoader>();
        loader->setSource(
            kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(width, height)));
        picture = loader.get();
        zoom->setView(std::move(loader));
        world.advance(FRAME_MS);
        world.advance(FRAME_MS);
        return picture;
    }

    void send(int id, Phase phase, double x, double y) {
        world.stage().touch({id, phase, x * 2, y * 2});
    }
    void frame() { world.advance(FRAME_MS); }
    void down(int id, double x, double y) {
        send(id, Phase::Began, x, y);
        frame();
    }
    void move(int id, double x, double y) {
        send(id, Phase::Moved, x, y);
        frame();
    }
    void up(int id, double x, double y) {
        send(id, Phase::Ended, x, y);
        frame();
    }
    void tap(double x, double y) {
        const int id = ++touchId;
        down(id, x, y);
        up(id, x, y);
    }
    // Two fingers about (cx, cy) on a horizontal line, from one distance to another in steps.
    void pinch(double cx, double cy, double from, double to, int steps = 5) {
        const int a = ++touchId;
        const int b = ++touchId;
        send(a, Phase::Began, cx - from / 2, cy);
        send(b, Phase::Began, cx + from / 2, cy);
        frame();
        for (int i = 1; i <= steps; ++i) {
            const double d = from + (to - from) * i / steps;
            send(a, Phase::Moved, cx - d / 2, cy);
            send(b, Phase::Moved, cx + d / 2, cy);
            frame();
        }
        send(a, Phase::Ended, cx - to / 2, cy);
        send(b, Phase::Ended, cx + to / 2, cy);
        frame();
    }

    sim::World world;
    kit::Stage stage{world.platform()};
    ZoomView* zoom = nullptr;
    kit::ImageLoader* picture = nullptr;
    std::map<std::string, int> events;
    std::vector<kit::ScopedConnection> listeners;
    int touchId = 0;
};

TEST_F(ZoomViewTest, FitsAPictureInsideItsAreaAtItsAspectRatio) {
    struct Case {
        int width, height;
        kit::Rectangle frame;
    };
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
    world.advance(FRAME_MS);
    EXPECT_EQ(zoom->view()->x(), 0);
    EXPECT_EQ(zoom->view()->width(), 320);
    EXPECT_EQ(zoom->view()->height(), 480);
}

TEST_F(ZoomViewTest, APinchNeverLeavesTheZoomLimits) {
    auto* view = showPicture(1000, 500);
    pinch(160, 240, 40, 300);  // 7.5 times as far apart
    EXPECT_EQ(view->scaleX(), 5);
    EXPECT_EQ(view->scaleY(), 5);
    EXPECT_GT(events["scaling"], 0);
    pinch(160, 240, 300, 20);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->scaleY(), 1);
}

TEST_F(ZoomViewTest, APinchScalesAboutTheFingersMidpoint) {
    auto* view = showPicture(1000, 500);
    pinch(100, 240, 40, 80, 1);
    EXPECT_DOUBLE_EQ(view->scaleX(), 2);
    // The picture's point under the midpoint (100, 240) stays there.
    const kit::Point under = view->globalToLocal({100, 240});
    EXPECT_NEAR(under.x, 100, 1e-9);
    EXPECT_NEAR(under.y, 80, 1e-9);
}

TEST_F(ZoomViewTest, FingersOnOnePointChangeNothing) {
    auto* view = showPicture(1000, 500);
    const int a = ++touchId;
    const int b = ++touchId;
    send(a, Phase::Began, 160, 240);
    send(b, Phase::Began, 160, 240);
    frame();
    // Both move, the previous distance was zero: no scale can come of it.
    send(a, Phase::Moved, 150, 240);
    send(b, Phase::Moved, 170, 240);
    frame();
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->scaleY(), 1);
    EXPECT_EQ(view->rotation(), 0);
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(view->y(), 160);
    EXPECT_EQ(events["scaling"], 0);
    // From there on the fingers have a distance and the pinch works.
    send(a, Phase::Moved, 140, 240);
    send(b, Phase::Moved, 180, 240);
    frame();
    EXPECT_DOUBLE_EQ(view->scaleX(), 2);
    EXPECT_TRUE(std::isfinite(view->x()) && std::isfinite(view->pivotX()));
}

TEST_F(ZoomViewTest, OneFingerAtScaleOneMovesNothing) {
    auto* view = showPicture(1000, 500);
    const int id = ++touchId;
    down(id, 200, 240);
    for (double x = 190; x >= 100; x -= 10) {
        move(id, x, 240);
    }
    up(id, 100, 240);
    world.advance(400);
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(view->y(), 160);
    EXPECT_TRUE(events.empty() || (events["moving"] == 0 && events["triggered"] == 0));
}

TEST_F(ZoomViewTest, OneFingerMovesAZoomedPictureWithinBounds) {
    auto* view = showPicture(1000, 500);
    pinch(160, 240, 40, 120);  // scale 3: 960 x 480, as high as the area
    ASSERT_DOUBLE_EQ(view->scaleX(), 3);
    const int id = ++touchId;
    down(id, 160, 240);
    move(id, 200, 250);
    EXPECT_GT(events["moving"], 0);
    kit::Rectangle box = view->bounds(zoom->wrapper());
    EXPECT_NEAR(box.x, -320 + 40, 1e-9);  // moved right by 40 from the centre
    EXPECT_NEAR(box.y, 0, 1e-9);          // no gap above or below
    // Far to the right: the left edge stops at 0.
    for (int i = 0; i < 10; ++i) {
        move(id, 250 + i * 50, 250);
    }
    up(id, 700, 250);
    box = view->bounds(zoom->wrapper());
    EXPECT_NEAR(box.x, 0, 1e-9);
    EXPECT_NEAR(box.x + box.width, 960, 1e-9);
}

TEST_F(ZoomViewTest, AWobbleOfOnePointIsStillATap) {
    showPicture(1000, 500);
    const int id = ++touchId;
    down(id, 160, 240);
    move(id, 161, 239);
    move(id, 160, 240);
    up(id, 160, 240);
    world.advance(300);
    EXPECT_EQ(events["triggered"], 1);

    const int moved = ++touchId;
    down(moved, 160, 240);
    move(moved, 161.5, 240);
    up(moved, 161.5, 240);
    world.advance(300);
    EXPECT_EQ(events["triggered"], 1);  // more than 1 point: no tap
}

TEST_F(ZoomViewTest, ASingleTapIsReportedAfter250MsUnlessANewTouchBegins) {
    showPicture(1000, 500);
    tap(160, 240);
    world.advance(200);
    EXPECT_EQ(events["triggered"], 0);
    EXPECT_TRUE(zoom->isSingleTapPending());
    world.advance(60);
    EXPECT_EQ(events["triggered"], 1);

    tap(60, 240);  // far from the last tap: a new series
    world.advance(100);
    const int id = ++touchId;
    down(id, 160, 300);
    EXPECT_FALSE(zoom->isSingleTapPending());
    world.advance(500);
    EXPECT_EQ(events["triggered"], 1);
    up(id, 160, 300);
}

TEST_F(ZoomViewTest, DoubleTapsToggleBetweenTheLimits) {
    auto* view = showPicture(1000, 500);
    auto doubleTap = [&](double x, double y) {
        tap(x, y);
        tap(x, y);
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

    pinch(160, 240, 40, 120);
    ASSERT_DOUBLE_EQ(view->scaleX(), 3);
    doubleTap(160, 240);
    EXPECT_EQ(view->scaleX(), 5);
}

TEST_F(ZoomViewTest, DoubleTapZoomKeepsThePictureInBounds) {
    auto* view = showPicture(1000, 500);
    tap(10, 170);  // near the picture's top left corner
    tap(10, 170);
    const kit::Rectangle box = view->bounds(zoom->wrapper());
    EXPECT_DOUBLE_EQ(box.width, 1600);
    EXPECT_LE(box.x, 0);
    EXPECT_GE(box.x + box.width, 320);
    EXPECT_LE(box.y, 0);
    EXPECT_GE(box.y + box.height, 480);
}

TEST_F(ZoomViewTest, WithoutScalingTwoFingersOnlyRotate) {
    auto* view = showPicture(1000, 500);
    zoom->setIsScalingEnabled(false);
    zoom->setIsRotatingEnabled(true);
    tap(160, 240);
    tap(160, 240);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(events["doubleTap"], 0);

    const int a = ++touchId;
    const int b = ++touchId;
    send(a, Phase::Began, 120, 240);
    send(b, Phase::Began, 200, 240);
    frame();
    // Turn the pair a quarter about the centre and pull it apart.
    send(a, Phase::Moved, 160, 180);
    send(b, Phase::Moved, 160, 300);
    frame();
    EXPECT_EQ(view->scaleX(), 1);
    // A quarter turn either way, whatever multiple of a whole turn the angles differ by.
    EXPECT_NEAR(std::abs(std::remainder(view->rotation(), std::numbers::pi)), std::numbers::pi / 2,
                1e-9);
    EXPECT_EQ(events["rotating"], 1);
    EXPECT_EQ(events["scaling"], 0);
}

TEST_F(ZoomViewTest, NewLimitsAndNewPicturesResetTheView) {
    auto* view = showPicture(1000, 500);
    pinch(160, 240, 40, 120);
    ASSERT_GT(view->scaleX(), 1);
    zoom->setMaxZoom(4);
    world.advance(FRAME_MS);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->y(), 160);

    pinch(160, 240, 40, 120);
    ASSERT_GT(view->scaleX(), 1);
    view->setSource(
        kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(500, 1000)));
    world.advance(FRAME_MS);
    world.advance(FRAME_MS);
    EXPECT_EQ(view->scaleX(), 1);
    EXPECT_EQ(view->x(), 40);
    EXPECT_EQ(view->width(), 240);
}

TEST_F(ZoomViewTest, SetViewHandsThePreviousViewBackReset) {
    auto* first = showPicture(1000, 500);
    pinch(160, 240, 40, 120);
    auto previous = zoom->setView(nullptr);
    ASSERT_EQ(previous.get(), first);
    EXPECT_EQ(previous->parent(), nullptr);
    EXPECT_EQ(previous->scaleX(), 1);
    EXPECT_EQ(previous->pivotX(), 0);
    EXPECT_EQ(zoom->view(), nullptr);
}

}  // namespace
