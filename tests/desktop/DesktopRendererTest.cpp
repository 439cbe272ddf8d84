/*
 * Renders a command list with one red square, adds a bitmap to the stage and compares single
 * pixels of a snapshot, while counting how often the renderer announces a frame.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "DesktopRenderer.h"
#include "platform/sim/World.h"

namespace {

TEST(DesktopRendererTest, AFrameIsShownOnceAndTheLaunchBitmapLiesOverTheTree) {
    desktop::DesktopStage stage(*platform::DeviceProfile::byName("iphone"));
    stage.setPixelsPerPoint(2);
    desktop::DesktopFontMetrics fonts;
    desktop::DesktopImageDecoder images;
    desktop::DesktopRenderer renderer(stage, fonts, images);
    int repaints = 0;
    renderer.setFrameReady([&] { ++repaints; });

    platform::RenderList list;
    list.clearColor = 0x00FF00;
    platform::RenderCommand quad;
    quad.rect = {0, 0, 10, 10};
    quad.color = 0xFF0000;
    list.commands.push_back(quad);
    renderer.render(list);
    EXPECT_EQ(repaints, 1);

    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    const auto launch = images.adopt(blue);
    stage.addBitmap(launch.handle, 0, 100, 40, 40, false);

    const QImage frame = renderer.snapshot();
    EXPECT_EQ(frame.size(), QSize(750, 1334));
    // The square ends at pixel 20, so 19 is still red and 21 shows the green clear colour.
    EXPECT_EQ(frame.pixelColor(19, 19), QColor(Qt::red)) << "10 points are 20 pixels";
    EXPECT_EQ(frame.pixelColor(21, 21), QColor(Qt::green));
    // The bitmap is placed in pixels, from y 100 to 140, so this is its middle. Scaled as points
    // it would start at y 200.
    EXPECT_EQ(frame.pixelColor(20, 120), QColor(Qt::blue));
    EXPECT_EQ(repaints, 1) << "taking a picture is no new frame";
}

}  // namespace
