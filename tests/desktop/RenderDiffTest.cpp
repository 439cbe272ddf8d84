/*
 * Checks that RenderDiff::changed() narrows two frames to the rectangle, in points, that has to be
 * repainted, and that PainterRenderer gives the right pixels when only that part is painted. The
 * first tests alter one detail of a made-up screen() and look at the rectangle's edges; no result
 * means that the frames are equal. A simulated session then supplies two real menu frames, where a
 * partial repaint is compared with a full one. The last test follows the renderer's cache of
 * scaled pictures as the scale changes.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "PainterRenderer.h"
#include "RenderDiff.h"
#include "SimSession.h"

namespace {

using desktop::RenderDiff;
using Kind = platform::RenderCommand::Kind;

platform::RenderCommand step(Kind kind, platform::Rect rect, std::uint32_t color = 0) {
    platform::RenderCommand c;
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    return c;
}

// Appends the characters to the list's shared glyph array and returns a command that refers to
// them by start and count. The caller must push the command into the same list, or the range
// points at other glyphs. Each char is taken as one code point, so the text has to be ASCII.
platform::RenderCommand text(platform::RenderList& list, double x, double y, const char* chars) {
    platform::RenderCommand c;
    c.kind = Kind::Glyphs;
    c.font.size = 10;
    c.transform.tx = x;
    c.transform.ty = y;
    c.glyphBegin = static_cast<std::uint32_t>(list.glyphs.size());
    float pen = 0;
    // Each character advances the pen by 6 points, so the 16 characters of "Centre Court 6:4" take
    // up 96.
    for (const char* p = chars; *p; ++p, pen += 6) {
        list.glyphs.push_back({static_cast<char32_t>(*p), pen, 10});
    }
    c.glyphCount = static_cast<std::uint32_t>(list.glyphs.size()) - c.glyphBegin;
    return c;
}

// A screen with a header bar, a clipped strip with running text, and a picture below.
platform::RenderList screen(double textX) {
    // The tests below change commands by index: 1 is the strip's clip and 4 the picture. A new
    // step in between would shift them.
    platform::RenderList list;
    list.commands.push_back(step(Kind::Quad, {0, 0, 320, 60}, 0x3B1F6B));
    list.commands.push_back(step(Kind::PushClip, {0, 60, 320, 20}));
    list.commands.push_back(text(list, textX, 62, "Centre Court 6:4"));
    list.commands.push_back(step(Kind::PopClip, {}));
    list.commands.push_back(step(Kind::Quad, {0, 300, 320, 100}, 0x00FF00));
    return list;
}

TEST(RenderDiffTest, AnUnchangedFrameNeedsNoPaint) {
    // The two lists are built separately, so only their contents can make them equal.
    EXPECT_FALSE(RenderDiff::changed(screen(10), screen(10)));
}

TEST(RenderDiffTest, RunningTextRepaintsItsStripAlone) {
    const auto changed = RenderDiff::changed(screen(10), screen(8));
    ASSERT_TRUE(changed);
    // Cut to the strip's clip, though the glyph boxes reach above and below it.
    EXPECT_GE(changed->y, 60);
    EXPECT_LE(changed->y + changed->height, 80);
    EXPECT_LE(changed->x, 8);
    // The new text starts at 8 and is 16 * 6 = 96 wide, so the rectangle must reach at least 104.
    EXPECT_GE(changed->x + changed->width, 8 + 16 * 6);
}

TEST(RenderDiffTest, OldAndNewPlacesOfAMovedStepCount) {
    auto before = screen(10);
    auto after = screen(10);
    // The picture, 100 high, moves from 300 to 420, so the old and new places together span 300 to
    // 520.
    after.commands[4].rect.y = 420;
    const auto changed = RenderDiff::changed(before, after);
    ASSERT_TRUE(changed);
    EXPECT_LE(changed->y, 300);
    EXPECT_GE(changed->y + changed->height, 520);
    EXPECT_GE(changed->y, 290) << "the header and the strip stay untouched";
}

TEST(RenderDiffTest, AStepMoreOrLessAndAMovedClip) {
    auto before = screen(10);
    auto after = screen(10);
    after.commands.push_back(step(Kind::Quad, {100, 500, 10, 10}, 0));
    auto changed = RenderDiff::changed(before, after);
    ASSERT_TRUE(changed);
    // The tolerances leave room for a small margin around the added quad.
    EXPECT_NEAR(changed->y, 500, 1.5);
    EXPECT_NEAR(changed->height, 10, 3);

    after = screen(10);
    after.commands[1].rect.y = 100;  // the strip moves, its text with it in view
    changed = RenderDiff::changed(before, after);
    ASSERT_TRUE(changed);
    // The old strip starts at 60 and the new one ends at 100 + 20 = 120; both must be covered.
    EXPECT_LE(changed->y, 60);
    EXPECT_GE(changed->y + changed->height, 120);

    after = screen(10);
    // No command differs here, yet the clear colour lies behind everything, so the full width
    // counts as changed.
    after.clearColor = 0;
    changed = RenderDiff::changed(before, after);
    ASSERT_TRUE(changed);
    EXPECT_LE(changed->x, 0);
    EXPECT_GE(changed->width, 320);
}

// The real menu of the demo content: a frame later only the newsticker moved, and painting only
// what changed over the old frame gives exactly the pixels of a full repaint.
TEST(RenderDiffTest, ADirtyRepaintOfTheRealMenuEqualsAFullRepaint) {
    desktop::DesktopFontMetrics fonts;
    desktop::DesktopImageDecoder images;
    velantis_sim::SimSession::Options options;
    // The session has to use the same fonts and decoder as the renderers below, since its frames
    // name faces and textures by their ids. Both objects are declared before the session and so
    // outlive it.
    options.beforeStart = [&](platform::Platform& ports) {
        ports.fonts = &fonts;
        ports.images = &images;
    };
    velantis_sim::SimSession session(options);
    session.advance(6000);
    // A copy, because the session goes on to draw another frame before the two are compared.
    const platform::RenderList before = session.world().renderer().lastFrame();
    session.advance(34);
    const platform::RenderList after = session.world().renderer().lastFrame();
    const auto changed = RenderDiff::changed(before, after);
    ASSERT_TRUE(changed) << "the newsticker runs";

    const auto& profile = session.world().profile();
    const int width = profile.resolutionX;
    const int height = profile.resolutionY;
    const double scale = session.stage()->contentScaleFactor();
    const QTransform pointsToDevice = QTransform::fromScale(scale, scale);
    EXPECT_LT(changed->height * scale, height * 0.1) << "a strip, not the screen";

    auto fresh = [&] {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    };
    desktop::PainterRenderer full(fonts, images);
    QImage expected = fresh();
    {
        // The block ends the painter before the image is read.
        QPainter painter(&expected);
        full.paint(painter, after, pointsToDevice);
    }
    desktop::PainterRenderer partial(fonts, images);
    // This image first receives the old frame in full; the new one is then painted over it inside
    // the dirty rectangle only.
    QImage updated = fresh();
    {
        QPainter painter(&updated);
        partial.paint(painter, before, pointsToDevice);
    }
    {
        // Scaled to pixels and rounded outwards, so that a pixel the change covers only in part is
        // repainted too, then cut to the image.
        const QRect dirty =
            pointsToDevice.mapRect(QRectF(changed->x, changed->y, changed->width, changed->height))
                .toAlignedRect()
                .intersected(QRect(0, 0, width, height));
        QPainter painter(&updated);
        painter.setClipRect(dirty);
        // Puts back the white that fresh() started from. Otherwise translucent and smoothed edges
        // would blend with the old frame and differ from the full repaint.
        painter.fillRect(dirty, Qt::white);
        partial.paint(painter, after, pointsToDevice, dirty);
    }
    EXPECT_TRUE(expected == updated);
    EXPECT_GT(full.scaledCacheEntries(), 0u) << "menu pictures are drawn from the cache";
}

}  // namespace

namespace {

TEST(ScaledPictureCacheTest, APictureIsScaledOncePerDrawnSizeAndDroppedWithTheScale) {
    desktop::DesktopFontMetrics fonts;
    desktop::DesktopImageDecoder images;
    QImage source(64, 48, QImage::Format_ARGB32);
    source.fill(Qt::red);
    const auto texture = images.adopt(source).handle;
    platform::RenderList list;
    auto picture = step(Kind::Image, {10, 10, 40, 30}, 0xFFFFFF);
    picture.texture = texture;
    list.commands.push_back(picture);

    desktop::PainterRenderer renderer(fonts, images);
    QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
    auto paintAt = [&](double scale) {
        target.fill(Qt::white);
        QPainter painter(&target);
        renderer.paint(painter, list, QTransform::fromScale(scale, scale));
    };
    paintAt(2);
    EXPECT_EQ(renderer.scaledCacheEntries(), 1u);
    // The picture of 40 by 30 points at (10,10) covers the pixels from (20,20) up to (100,80) at
    // scale 2, so (99,79) is its last pixel and (101,81) is outside.
    EXPECT_EQ(target.pixelColor(20 + 1, 20 + 1), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(99, 79), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(101, 81), QColor(Qt::white));
    paintAt(2);
    EXPECT_EQ(renderer.scaledCacheEntries(), 1u) << "the same size is not scaled again";
    paintAt(3);
    EXPECT_EQ(renderer.scaledCacheEntries(), 1u) << "a new scale drops the old sizes";
    // At scale 3 the one remaining entry is 120 by 90 pixels with 4 bytes each, 43200 bytes.
    EXPECT_EQ(renderer.scaledCacheBytes(), 120u * 90u * 4u);
}

}  // namespace
