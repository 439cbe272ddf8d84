/*
 * Paints small hand-built render lists through PainterRenderer into white images and checks the
 * pixels that come out. The first fixture probes single points for each kind of command, and
 * compares glyph ink and underlines with what DesktopFontMetrics reports. The second builds one
 * dense scene around a clip rectangle and paints it twice, plainly and with the renderer's own
 * clips, expecting equal pixels. Fonts and images are shared between the lists and the renderers,
 * since texture handles and glyph advances have a meaning only with the objects they came from.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <ostream>
#include <string>

#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "PainterRenderer.h"

namespace {

using Kind = platform::RenderCommand::Kind;

// Encodes in memory: the buffer writes straight into `bytes` and has to be open before save() can
// use it. The tests need encoded data because decode() takes a picture file's content.
std::string pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Colours are 0xRRGGBB without alpha; opacity is the command's separate alpha field. Fields not
// set here keep the defaults of RenderCommand.
platform::RenderCommand command(Kind kind, platform::Rect rect, std::uint32_t color = 0) {
    platform::RenderCommand c;
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    return c;
}

// mRenderer is built from mFonts and mImages, so it has to stay declared after them.
class PainterRendererTest : public ::testing::Test {
protected:
    // `scale` is the number of pixels per point, while `size` is in pixels. The painter is ended
    // before the image is handed back, so nothing is still drawing on it.
    QImage paint(const platform::RenderList& list, double scale = 1, int size = 100) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        mRenderer.paint(painter, list, QTransform::fromScale(scale, scale));
        painter.end();
        return image;
    }

    // A picture of one colour, sent through the real PNG decoder so that the handle is one the
    // renderer can look up.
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
    // The command's colour multiplies the texture: white leaves the green as it is, while blue
    // over the white texture further down gives blue.
    auto image = command(Kind::Image, {40, 10, 20, 20}, 0xFFFFFF);
    image.texture = texture(Qt::green);
    list.commands.push_back(image);
    auto tinted = command(Kind::Image, {70, 10, 20, 20}, 0x0000FF);
    tinted.texture = texture(Qt::white);
    list.commands.push_back(tinted);
    // The quad of 30 by 30 that follows is cut to the clip's 15 by 15, so (5, 55) is blue while
    // (25, 55) and (20, 75) stay white. The pop has to take effect as well, or the
    // half-transparent quad at (50, 50) would be missing.
    list.commands.push_back(command(Kind::PushClip, {0, 50, 15, 15}));
    list.commands.push_back(command(Kind::Quad, {0, 50, 30, 30}, 0x0000FF));
    list.commands.push_back(command(Kind::PopClip, {}));
    auto half = command(Kind::Quad, {50, 50, 20, 20}, 0x000000);
    half.alpha = 0.5f;
    list.commands.push_back(half);
    auto moved = command(Kind::Quad, {0, 0, 10, 10}, 0xFF0000);
    // The translation moves the quad from the origin to 80..90 on both axes. The probe at (75, 75)
    // lies in the gap between it and the translucent quad, which ends at 70.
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
    // Black at half alpha over white gives 127.5, so the tolerance allows for rounding either way.
    EXPECT_NEAR(out.pixelColor(60, 60).red(), 128, 2);
    EXPECT_EQ(out.pixelColor(85, 85), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(75, 75), QColor(Qt::white));
}

// The texture is red on the left and blue on the right, and the source rectangle takes only the
// two right columns. Any red in the result would mean that the source was ignored or misplaced.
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
    // Without smoothing each pixel takes the colour of one texel, so the red next to the source
    // rectangle cannot blend into the edge that (1, 1) probes.
    image.smoothing = false;
    list.commands.push_back(image);
    const QImage out = paint(list, 2.0);
    // At two pixels per point the 10 points cover pixels 0 to 19, so 19 is the last one painted
    // and 21 is outside.
    EXPECT_EQ(out.pixelColor(19, 19), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(21, 21), QColor(Qt::white));
}

TEST_F(PainterRendererTest, UnknownTexturesAndBrokenClipNestingDrawNothing) {
    platform::RenderList list;
    auto image = command(Kind::Image, {0, 0, 50, 50}, 0xFFFFFF);
    // No picture was decoded in this test, so no texture has this handle.
    image.texture = 999;
    list.commands.push_back(image);
    // Nested wrongly both ways: this pop has no clip to remove, and the push after it never gets
    // its pop. The paint has to finish regardless.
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
    // Asserted, not just expected, because the lines below index the first entry.
    ASSERT_EQ(mRenderer.nativeViews().size(), 1u);
    EXPECT_EQ(mRenderer.nativeViews()[0].id, 7u);
    // The recorded rectangle is in device pixels: {5, 6, 10, 20} in points doubles to {10, 12, 20,
    // 40}.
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
        // The second H starts one advance after the first, so the right edge of the ink depends on
        // the advance as well as on the glyph's shape.
        const float second = 20 + static_cast<float>(mFonts.advance(font, U'H'));
        list.glyphs = {{U'H', 20, baseline}, {U'H', second, baseline}};
        list.commands.push_back(glyphs);
        const QImage out = paint(list, 1, 120);

        const QRawFont& raw = mFonts.rawFont(font);
        // The ink box is relative to the glyph's origin on the baseline with y growing downwards,
        // so its top is negative for a capital. Adding the pen position and the baseline turns it
        // into image coordinates.
        const QRectF ink = raw.boundingRect(mFonts.glyphIndex(font, U'H'));
        // Starts beyond both ends of the image, so that a run that drew nothing leaves 999 and -1
        // and fails the comparisons below.
        int left = 999, right = -1, top = 999, bottom = -1;
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                // Counts a pixel as ink when it is more than about half covered, which leaves out
                // the faint antialiased fringe.
                if (qGray(out.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_NEAR(left, 20 + ink.left(), 1.5);
        // `right` is the index of the last inked pixel while the ink box gives the edge behind it,
        // hence the added one. The same holds for `bottom`.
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
    // A Latin letter, a Chinese character, an emoji and a Hebrew letter. In UTF-32 each is one
    // element, so the size of the string is also the glyph count; the emoji would take two units
    // in UTF-16.
    const std::u32string text = U"A\u674E\U0001F3BE\u05E9";
    glyphs.glyphCount = static_cast<std::uint32_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every glyph gets a slot of 40 pixels, starting at 10, 50, 90 and 130, whatever its real
        // advance, so that the ink of one can be counted apart from the others.
        list.glyphs.push_back({text[i], 10 + 40 * static_cast<float>(i), 50});
    }
    list.commands.push_back(glyphs);
    const QImage out = paint(list, 1, 200);
    for (std::size_t i = 0; i < text.size(); ++i) {
        int ink = 0;
        for (int y = 20; y < 60; ++y) {
            // Looks at the first 30 pixels of a slot and leaves a gap of 10 before the next one.
            // More than 20 dark pixels out of these 1200 show that something was drawn there.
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
    // Spaces have no ink of their own, so all colour found comes from the underline. Two baselines
    // in one run stand for two lines of text.
    list.glyphs = {{U' ', 10, 30}, {U' ', 10, 70}};
    list.commands.push_back(glyphs);
    const QImage out = paint(list);
    const int offset = static_cast<int>(std::lround(mFonts.underlinePosition(font)));
    // Red on white leaves the red channel at 255 and lowers green, so the lowest green marks the
    // strongest red. Two rows either way allow for the rounded offset and the thickness of the
    // line.
    auto reddest = [&](int baseline) {
        int green = 255;
        for (int y = baseline + offset - 2; y <= baseline + offset + 2; ++y) {
            green = std::min(green, out.pixelColor(12, y).green());
        }
        return green;
    };
    // Green below 160 means that the line covers more than about 37% of a pixel, which lets an
    // antialiased line pass and a bare white row fail.
    EXPECT_LT(reddest(30), 160);
    EXPECT_LT(reddest(70), 160);
    // Between the two baselines, where a line drawn for the run as a whole instead of for each
    // line could show.
    EXPECT_EQ(out.pixelColor(12, 50), QColor(Qt::white));
    EXPECT_EQ(out.pixelColor(40, 30 + offset), QColor(Qt::white)) << "only under the glyph";
}

// The clips kept by the renderer cut fills, picture copies and text exactly where the
// painter's own clipping would, at fractional edges and partly off the device, with alpha.
struct ClipCase {
    const char* name;
    platform::Rect clip;  // points
    double scale;
    // Whole gives the renderer no area. The other two pass it the same area, and differ in whether
    // the painter already has that area set as its clip.
    enum class Area { Whole, CallerClips, CallerDoesNot } area;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case paints one scene with two renderers that share mFonts and mImages, so the same texture
// handle and glyphs serve both.
class KeptClipTest : public ::testing::TestWithParam<ClipCase> {
protected:
    // Nearly everything is placed relative to the clip, with fractional offsets and sizes, so that
    // in each case the shapes cross its edges and end inside pixels. Many are translucent, so a
    // pixel painted twice or with the wrong coverage changes its colour.
    platform::RenderList scene(const platform::Rect& clip) {
        QImage gradient(37, 23, QImage::Format_ARGB32);
        for (int y = 0; y < gradient.height(); ++y) {
            for (int x = 0; x < gradient.width(); ++x) {
                // Every texel differs from its neighbours, which makes a copy shifted by one pixel
                // show up. The factors stay in range: at the last texel (36, 22) they give 252,
                // 242, 232 and an alpha of 228.
                gradient.setPixelColor(x, y, QColor(x * 7, y * 11, (x + y) * 4, 120 + x * 3));
            }
        }
        const auto texture = mImages.adopt(gradient).handle;
        platform::RenderList list;
        // The returned pointer leads into the vector, and the next push_back may move its
        // elements, so callers change the command before they add another.
        auto add = [&](Kind kind, platform::Rect rect, std::uint32_t color, float alpha = 1) {
            auto c = command(kind, rect, color);
            c.alpha = alpha;
            c.texture = texture;
            list.commands.push_back(c);
            return &list.commands.back();
        };
        auto text = [&](float x, float y, float size, std::uint32_t color, float alpha,
                        bool underline) {
            auto c = command(Kind::Glyphs, {}, color);
            c.font.size = size;
            c.alpha = alpha;
            c.underline = underline;
            // All runs share the list's one glyph array. The first run takes glyphs 0 to 5 and the
            // next begins at 6, so the start is noted before the glyphs are added and the count is
            // worked out after.
            c.glyphBegin = static_cast<std::uint32_t>(list.glyphs.size());
            float pen = x;
            for (char32_t ch : std::u32string(U"Wg\u00E9y|Q")) {
                list.glyphs.push_back({ch, pen, y});
                pen += static_cast<float>(mFonts.advance(c.font, ch));
            }
            c.glyphCount = static_cast<std::uint32_t>(list.glyphs.size()) - c.glyphBegin;
            list.commands.push_back(c);
        };
        // These first two quads come before any push, so they are painted with no clip of the list
        // in force and lie under the clipped content.
        add(Kind::Quad, {clip.x - 3.3, clip.y - 2.6, clip.width + 7.1, 9.7}, 0x336699, 0.6f);
        add(Kind::Quad, {1.7, 2.2, 6.5, 110.6}, 0x22AA99, 0.3f);  // tall and translucent
        add(Kind::PushClip, clip, 0);
        add(Kind::Quad, {clip.x + 2.3, clip.y - 20.2, 14.6, 200}, 0x7733AA, 0.45f);
        add(Kind::Quad, {clip.x - 4.25, clip.y + 1.5, 20.4, clip.height + 9}, 0xCC2211);
        add(Kind::Quad, {clip.x + 5.5, clip.y - 6.1, clip.width, 12.3}, 0x11AA44, 0.37f);
        // Drawn at the texture's own size of 37 by 23 points and unsmoothed, so at scale 1 it is a
        // copy without resizing, cut at the clip's left edge.
        add(Kind::Image, {clip.x - 7, clip.y + 3, 37, 23}, 0xFFFFFF, 0.8f)->smoothing = false;
        // Enlarged from the texture's size, and reaching 25.2 points past the clip's right edge.
        add(Kind::Image, {clip.x + clip.width - 20.3, clip.y + 8.6, 45.5, 31.25}, 0xFFFFFF);
        auto* cropped =
            add(Kind::Image, {clip.x + 10, clip.y + clip.height - 12, 50, 30}, 0xFFFFFF, 0.9f);
        cropped->source = {3.5, 2.25, 20, 12.5};
        // Smoothed and cropped, exactly as large as the clip.
        add(Kind::Image, clip, 0xFFFFFF, 0.4f)->source = {1.5, 0.75, 30.25, 20.5};
        text(clip.x - 12.5f, clip.y + 14.3f, 18, 0x202020, 0.7f, false);
        text(clip.x + clip.width - 40.2f, clip.y + clip.height - 3.7f, 15, 0x0000CC, 1, true);
        text(clip.x + 4.6f, clip.y + clip.height + 10.1f, 40, 0x880088, 0.55f, false);
        // A clip within the clip. With the clip {20, 15, 60, 40} it is {30.2, 20.7, 30, 20}, and
        // the quad that follows, as large as the outer clip, may show only inside it.
        add(Kind::PushClip, {clip.x + 10.2, clip.y + 5.7, clip.width / 2, clip.height / 2}, 0);
        add(Kind::Quad, {clip.x, clip.y, clip.width, clip.height}, 0xDDCC00, 0.5f);
        text(clip.x + 8.1f, clip.y + 20.6f, 22, 0x004400, 1, true);
        add(Kind::PopClip, {}, 0);
        auto* turned = add(Kind::Quad, {-8, -5, 16, 10}, 0x990000, 0.75f);
        // A pure rotation, as 0.8² + 0.6² = 1, by about 37 degrees. The quad is centred on its own
        // origin, so its middle lands on the clip's right edge.
        turned->transform = {0.8, 0.6, -0.6, 0.8, clip.x + clip.width, clip.y + 10};
        auto* turnedClip = add(Kind::PushClip, {-15, -15, 30, 30}, 0);
        // Turned by about 16 degrees, so this clip is not an upright rectangle on the device and
        // cannot be kept as one.
        turnedClip->transform = {0.96, 0.28, -0.28, 0.96, clip.x + 20, clip.y + clip.height};
        add(Kind::Quad, {-30, -4.5, 60, 9}, 0x00CCCC, 0.9f);
        text(-25, 6, 16, 0x000000, 1, false);
        add(Kind::PopClip, {}, 0);
        add(Kind::PopClip, {}, 0);
        return list;
    }

    QImage paint(desktop::PainterRenderer& renderer, const platform::RenderList& list,
                 const ClipCase& c) {
        QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QTransform toDevice = QTransform::fromScale(c.scale, c.scale);
        if (c.area == ClipCase::Area::Whole) {
            renderer.paint(painter, list, toDevice);
            return image;
        }
        // In pixels, not points, and with odd numbers: it covers 13 to 114 across and 9 to 86
        // down.
        const QRect area(13, 9, 101, 77);
        if (c.area == ClipCase::Area::CallerClips) {
            painter.setClipRect(area);
        }
        renderer.paint(painter, list, toDevice, area);
        painter.end();
        return image;
    }

    desktop::DesktopFontMetrics mFonts;
    desktop::DesktopImageDecoder mImages;
};

// The renderer with plain painting clips through QPainter and gives the expected picture. Not one
// pixel may differ, so there is no tolerance for rounding.
TEST_P(KeptClipTest, GivesThePixelsOfThePainterClipping) {
    const ClipCase& c = GetParam();
    const auto list = scene(c.clip);
    desktop::PainterRenderer plain(mFonts, mImages);
    plain.setPlainPainting(true);
    desktop::PainterRenderer kept(mFonts, mImages);
    const QImage expected = paint(plain, list, c);
    const QImage painted = paint(kept, list, c);
    int differ = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            differ += expected.pixel(x, y) != painted.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
    // Two blank pictures would be equal too, so the result must also differ from the paint of an
    // empty list.
    EXPECT_FALSE(painted == paint(kept, platform::RenderList{}, c)) << "the scene drew something";
}

using Area = ClipCase::Area;
// The scales put the clip's edges in different places within a pixel: 10.25 at scale 2 falls on
// 20.5, and 7.3333 at 3 just short of 22. The dirty-area cases use a clip that lies inside the
// area, 30.6 to 111 across, except the last, whose 4.4 to 155.4 reaches past it on both sides. The
// names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptClipTest,
    ::testing::Values(
        ClipCase{"WholePixels", {20, 15, 60, 40}, 1, Area::Whole},
        ClipCase{"QuarterPoints", {20.25, 15.75, 60.5, 40.25}, 2, Area::Whole},
        ClipCase{"HalfPixelEdges", {10.25, 7.25, 30.5, 20.25}, 2, Area::Whole},
        ClipCase{"ThirdsAtThree", {7.3333, 4.6667, 25.1, 17.9}, 3, Area::Whole},
        ClipCase{"OddScale", {9.41, 6.07, 31.3, 21.77}, 2.625, Area::Whole},
        ClipCase{"PartlyOffTheLeftTop", {-6.3, -4.9, 50.2, 35.6}, 2, Area::Whole},
        ClipCase{"PartlyOffTheRightBottom", {55.5, 40.3, 60, 50}, 1.5, Area::Whole},
        ClipCase{"DirtyAreaCallerClips", {15.3, 10.6, 40.2, 30.9}, 2, Area::CallerClips},
        ClipCase{"DirtyAreaCallerDoesNotClip", {15.3, 10.6, 40.2, 30.9}, 2, Area::CallerDoesNot},
        ClipCase{"ClipBeyondTheDirtyArea", {2.2, 1.1, 75.5, 55.5}, 2, Area::CallerClips}),
    [](const ::testing::TestParamInfo<ClipCase>& param) { return param.param.name; });

}  // namespace
