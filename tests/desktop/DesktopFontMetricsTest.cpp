/*
 * Checks that a FontSpec leads to the expected font file and that its measurements agree with the
 * QRawFont the same object supplies for drawing. If measuring and drawing disagreed, laid-out text
 * would not fit its glyphs.
 */
#include <gtest/gtest.h>

#include "DesktopFontMetrics.h"

namespace {

using desktop::DesktopFontMetrics;

TEST(DesktopFontMetricsTest, FacesComeFromTheFreeFontFiles) {
    DesktopFontMetrics fonts;
    platform::FontSpec regular;
    platform::FontSpec bold;
    bold.bold = true;
    platform::FontSpec gothic;
    gothic.face = fonts.faceId("GothicNonCFF");
    // An unknown face name falls back to the default face instead of failing.
    EXPECT_EQ(fonts.faceId("any theme face"), platform::FontFiles::DEFAULT_FACE);
    EXPECT_NE(gothic.face, platform::FontFiles::DEFAULT_FACE);
    EXPECT_NE(fonts.sourceOf(regular).find("NimbusSans-Regular"), std::string::npos);
    EXPECT_NE(fonts.sourceOf(bold).find("NimbusSans-Bold"), std::string::npos);
    EXPECT_NE(fonts.sourceOf(gothic).find("URWGothic-Book"), std::string::npos);
}

TEST(DesktopFontMetricsTest, MetricsScaleLinearlyWithTheSize) {
    DesktopFontMetrics fonts;
    platform::FontSpec small;
    small.size = 10;
    platform::FontSpec large = small;
    large.size = 30;
    for (char32_t c : {U'W', U'i', U'\u00E4', U'\u20AC'}) {
        EXPECT_GT(fonts.advance(small, c), 0);
        // Size 30 is three times size 10, and the tolerance of 1e-9 leaves no room for advances
        // rounded to whole pixels.
        EXPECT_NEAR(fonts.advance(large, c), 3 * fonts.advance(small, c), 1e-9);
    }
    EXPECT_NEAR(fonts.ascent(large), 3 * fonts.ascent(small), 1e-9);
    EXPECT_GT(fonts.descent(small), 0);
    EXPECT_EQ(fonts.advance(small, U'\n'), 0);
}

TEST(DesktopFontMetricsTest, AdvancesAreThoseOfTheFontTheRendererDrawsWith) {
    DesktopFontMetrics fonts;
    platform::FontSpec font;
    font.size = 17;
    font.bold = true;
    const QRawFont& raw = fonts.rawFont(font);
    ASSERT_TRUE(raw.isValid());
    EXPECT_DOUBLE_EQ(raw.pixelSize(), 17);
    const auto index = fonts.glyphIndex(font, U'M');
    const auto advances =
        raw.advancesForGlyphIndexes(QList<quint32>{index}, QRawFont::UseDesignMetrics);
    // Design metrics are the unhinted advances, which is what a linearly scaling measurement must
    // be compared with; 0.02 pixels allows for rounding between the two.
    EXPECT_NEAR(fonts.advance(font, U'M'), advances.front().x(), 0.02);
    EXPECT_GT(fonts.advance(font, U'M'), fonts.advance(font, U'i'));
}

}  // namespace
