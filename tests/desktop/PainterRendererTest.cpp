#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "PainterRenderer.h"

namespace {

using Kind = platform::RenderCommand::Kind;

std::string pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

platform::RenderCommand command(Kind kind, platform::Rect rect, std::uint32_t color = 0) {
    platform::RenderCommand c;
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    return c;
}

class PainterRendererTest : public ::testing::Test {
protected:
    QImage paint(const platform::RenderList& list, double scale = 1, int size = 100) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        mRenderer.paint(painter, list, QTransform::fromScale(scale, scale));
        painter.end();
        return image;
    }

    platform::TextureHandle texture(QColor color, int w = 2, int h = 2) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        return mImages.decode(pngOf(image))->handle;
    }

    desktop::DesktopFontMetrics mFonts;
    desktop::DesktopImageDecoder mImages;
    desktop::PainterRenderer mRenderer{mFonts, mImages};
};

TEST_F(PainterRendererTest, DrawsQuadsImagesTintsAlphaAndClipsWhereTheListSays) {
    platform::RenderList list;
    list.commands.push_back(command(Kind::Quad, {10, 10, 20, 20}, 0xFF0000));
    auto image = command(Kind::Image, {40, 10, 20, 20}, 0xFFFFFF);
    image.texture = texture(Qt::green);
    list.commands.push_back(image);
    auto tinted = command(Kind::Image, {70, 10, 20, 20}, 0x0000FF);
    tinted.texture = texture(Qt::white);
    list.commands.push_back(tinted);
    list.commands.push_back(command(Kind::PushClip, {0, 50, 15, 15}));
    list.commands.push_back(command(Kind::Quad, {0, 50, 30, 30}, 0x0000FF));
    list.commands.push_back(command(Kind::PopClip, {}));
    auto half = command(Kind::Quad, {50, 50, 20, 20}, 0x000000);
    half.alpha = 0.5f;
    list.commands.push_back(half);
    auto moved = command(Kind::Quad, {0, 0, 10, 10}, 0xFF0000);
    moved.transform.tx = 80;
    moved.transform.ty = 80;
    list.commands.push_back(moved);

    const QImage out = paint(list);
    EXPECT_EQ(out.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(50, 20), QColor(Qt::green));
    EXPECT_EQ(out.pixelColor(80, 20), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(5, 55), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(25, 55), QColor(Qt::white)) << "outside the clip";
    EXPECT_EQ(out.pixelColor(20, 75), QColor(Qt::white)) << "outside the clip";
    EXPECT_NEAR(out.pixelColor(60, 60).red(), 128, 2);
    EXPECT_EQ(out.pixelColor(85, 85), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(75, 75), QColor(Qt::white));
}

TEST_F(PainterRendererTest, PointsScaleToPixelsAndSourceRectanglesPickPartOfATexture) {
    QImage halves(4, 2, QImage::Format_ARGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) {
            halves.setPixelColor(x, y, Qt::blue);
        }
    }
    platform::RenderList list;
    auto image = command(Kind::Image, {0, 0, 10, 10}, 0xFFFFFF);
    image.texture = mImages.decode(pngOf(halves))->handle;
    image.source = {2, 0, 2, 2};
    image.smoothing = false;
    list.commands.push_back(image);
    const QImage out = paint(list, 2.0);
    EXPECT_EQ(out.pixelColor(19, 19), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(21, 21), QColor(Qt::white));
}

TEST_F(PainterRendererTest, UnknownTexturesAndBrokenClipNestingDrawNothing) {
    platform::RenderList list;
    auto image = command(Kind::Image, {0, 0, 50, 50}, 0xFFFFFF);
    image.texture = 999;
    list.commands.push_back(image);
    list.commands.push_back(command(Kind::PopClip, {}));
    list.commands.push_back(command(Kind::PushClip, {0, 0, 10, 10}));
    const QImage out = paint(list);
    EXPECT_EQ(out.pixelColor(25, 25), QColor(Qt::white));
}

TEST_F(PainterRendererTest, NativeViewsAreRecordedNotDrawn) {
    platform::RenderList list;
    auto view = command(Kind::NativeView, {5, 6, 10, 20});
    view.nativeViewId = 7;
    list.commands.push_back(view);
    const QImage out = paint(list, 2.0);
    ASSERT_EQ(mRenderer.nativeViews().size(), 1u);
    EXPECT_EQ(mRenderer.nativeViews()[0].id, 7u);
    EXPECT_EQ(mRenderer.nativeViews()[0].rect, QRectF(10, 12, 20, 40));
}

// The ink of a glyph lands where the metrics say: the same face, size and position.
TEST_F(PainterRendererTest, GlyphsLandWhereTheMetricsPutThem) {
    for (const char* face : {"", "GothicNonCFF"}) {
        SCOPED_TRACE(face);
        platform::FontSpec font;
        font.face = mFonts.faceId(face);
        font.size = 40;
        platform::RenderList list;
        auto glyphs = command(Kind::Glyphs, {}, 0x000000);
        glyphs.font = font;
        glyphs.glyphCount = 2;
        const float baseline = 60;
        const float second = 20 + static_cast<float>(mFonts.advance(font, U'H'));
        list.glyphs = {{U'H', 20, baseline}, {U'H', second, baseline}};
        list.commands.push_back(glyphs);
        const QImage out = paint(list, 1, 120);

        const QRawFont& raw = mFonts.rawFont(font);
        const QRectF ink = raw.boundingRect(mFonts.glyphIndex(font, U'H'));
        int left = 999, right = -1, top = 999, bottom = -1;
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                if (qGray(out.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_NEAR(left, 20 + ink.left(), 1.5);
        EXPECT_NEAR(right + 1, second + ink.right(), 1.5);
        EXPECT_NEAR(top, baseline + ink.top(), 1.5);
        EXPECT_NEAR(bottom + 1, baseline + ink.bottom(), 1.5);
        EXPECT_LT(-ink.top(), mFonts.ascent(font)) << "capitals fit under the ascent";
    }
}

// One run mixing the theme's face with fallback faces draws every glyph where the layout put it.
TEST_F(PainterRendererTest, GlyphsOfFallbackFacesAreDrawnInTheirPlaces) {
    platform::FontSpec font;
    font.size = 30;
    platform::RenderList list;
    auto glyphs = command(Kind::Glyphs, {}, 0x000000);
    glyphs.font = font;
    const std::u32string text = U"A\u674E\U0001F3BE\u05E9";
    glyphs.glyphCount = static_cast<std::uint32_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        list.glyphs.push_back({text[i], 10 + 40 * static_cast<float>(i), 50});
    }
    list.commands.push_back(glyphs);
    const QImage out = paint(list, 1, 200);
    for (std::size_t i = 0; i < text.size(); ++i) {
        int ink = 0;
        for (int y = 20; y < 60; ++y) {
            for (int x = 10 + 40 * static_cast<int>(i); x < 40 + 40 * static_cast<int>(i); ++x) {
                ink += qGray(out.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 20) << "glyph " << i;
    }
}

TEST_F(PainterRendererTest, UnderlinesFollowEachLineOfARun) {
    platform::FontSpec font;
    font.size = 20;
    platform::RenderList list;
    auto glyphs = command(Kind::Glyphs, {}, 0xFF0000);
    glyphs.font = font;
    glyphs.underline = true;
    glyphs.glyphCount = 2;
    list.glyphs = {{U' ', 10, 30}, {U' ', 10, 70}};
    list.commands.push_back(glyphs);
    const QImage out = paint(list);
    const int offset = static_cast<int>(std::lround(mFonts.underlinePosition(font)));
    auto reddest = [&](int baseline) {
        int green = 255;
        for (int y = baseline + offset - 2; y <= baseline + offset + 2; ++y) {
            green = std::min(green, out.pixelColor(12, y).green());
        }
        return green;
    };
    EXPECT_LT(reddest(30), 160);
    EXPECT_LT(reddest(70), 160);
    EXPECT_EQ(out.pixelColor(12, 50), QColor(Qt::white));
    EXPECT_EQ(out.pixelColor(40, 30 + offset), QColor(Qt::white)) << "only under the glyph";
}

}  // namespace
