/*
 * Checks the desktop font metrics against the font files and against Qt's raw fonts. The tests
 * cover which file a face and weight load from, how measures grow with the size, whether advances
 * agree with the raw font, and which fallback face supplies a character the main one lacks.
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
    // An unknown face name gives the default face and is not an error.
    EXPECT_EQ(fonts.faceId("any theme face"), platform::FontFiles::DEFAULT_FACE);
    EXPECT_NE(gothic.face, platform::FontFiles::DEFAULT_FACE);
    // Only part of the source is matched, so the folder and the file extension may vary between
    // systems.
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
        // Checked first because an advance of zero would pass the proportion test below.
        EXPECT_GT(fonts.advance(small, c), 0);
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
    // Design metrics are the advances without hinting. The tolerance of 0.02 pixels leaves room
    // for rounding between the two sources.
    EXPECT_NEAR(fonts.advance(font, U'M'), advances.front().x(), 0.02);
    EXPECT_GT(fonts.advance(font, U'M'), fonts.advance(font, U'i'));
}

// A character the theme's face lacks comes from the first fallback face that has it; one it has
// stays in it.
TEST(DesktopFontMetricsTest, MissingCharactersComeFromTheFirstFallbackFaceThatHasThem) {
    DesktopFontMetrics fonts;
    platform::FontSpec font;
    font.size = 20;
    struct Case {
        char32_t codepoint;
        int face;
    };
    // A fallback's face number is its slot plus one. The second argument of fallbackSlot asks for
    // the bold variant.
    const Case cases[] = {
        {U'A', DesktopFontMetrics::OWN_FACE},
        {U'\u0416', DesktopFontMetrics::OWN_FACE},  // Cyrillic the theme's face has
        {U'\u05E9', 1 + platform::FontFiles::fallbackSlot(0, false)},  // Hebrew: DejaVu Sans
        {U'\u674E', 1 + platform::FontFiles::fallbackSlot(1, false)},  // Han: Droid Sans Fallback
        {U'\U0001F3BE', 1 + platform::FontFiles::fallbackSlot(2, false)},  // emoji: Symbola
    };
    for (const auto& c : cases) {
        const auto ref = fonts.glyph(font, c.codepoint);
        EXPECT_EQ(ref.face, c.face) << "U+" << std::hex << static_cast<std::uint32_t>(c.codepoint);
        // Glyph 0 is the font's mark for a missing character, so any other index means the face
        // really has it.
        EXPECT_NE(ref.index, 0u);
        EXPECT_GT(fonts.advance(font, c.codepoint), 0);
        const QRawFont& raw = fonts.rawFont(font, ref.face);
        ASSERT_TRUE(raw.isValid());
        // A box with an area shows that there is something to draw, not just an entry in the
        // character map.
        EXPECT_FALSE(raw.boundingRect(ref.index).isEmpty());
    }
    platform::FontSpec bold = font;
    bold.bold = true;
    // The weight carries over to the fallback: bold Hebrew takes the bold slot of the same
    // fallback.
    EXPECT_EQ(fonts.glyph(bold, U'\u05E9').face, 1 + platform::FontFiles::fallbackSlot(0, true));
}

}  // namespace
