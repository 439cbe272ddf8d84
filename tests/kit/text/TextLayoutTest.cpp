/*
 * Checks TextLayout against numbers that can be worked out by hand, since the simulated font gives
 * each character a fixed advance. Tests set the text, width and format, then read back lines,
 * character boxes, glyphs, links and runs. Character indices refer to the rendered text, after
 * tags are removed and entities decoded, and a line break holds an index without having a box. The
 * fixture keeps one format and one layout per test, so settings add up from one call to the next.
 */
#include "kit/text/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/sim/FixedFontMetrics.h"

namespace {

using kit::TextAlign;
using kit::TextFormat;
using kit::TextLayout;

// Size 10 with the sim metrics: advance 5 (bold 6), ascent 8, descent 2, line height 10.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() : layout(metrics) {
        format.size = 10;
        layout.setFormat(format);
    }

    // The changed format stays in the fixture, so a later call builds on it: a test that sets the
    // alignment and then the leading would have both.
    void setFormat(const std::function<void(TextFormat&)>& change) {
        change(format);
        layout.setFormat(format);
    }

    void expectBox(std::uint32_t index, float x, float y, float width, float height) {
        auto box = layout.getCharBoundaries(index);
        // ASSERT leaves this helper but not the test that called it. It keeps the lines below from
        // reading an empty optional.
        ASSERT_TRUE(box.has_value()) << "char " << index;
        EXPECT_FLOAT_EQ(box->x, x) << "char " << index;
        EXPECT_FLOAT_EQ(box->y, y) << "char " << index;
        EXPECT_FLOAT_EQ(box->width, width) << "char " << index;
        EXPECT_FLOAT_EQ(box->height, height) << "char " << index;
    }

    void expectNoBox(std::uint32_t index) {
        EXPECT_FALSE(layout.getCharBoundaries(index).has_value()) << "char " << index;
    }

    // Members are initialised in the order of declaration, and layout is constructed from metrics,
    // so metrics has to come first.
    sim::FixedFontMetrics metrics;
    TextFormat format;
    TextLayout layout;
};

TEST_F(TextLayoutTest, PlainTextOnOneLine) {
    layout.setText("Hello");
    EXPECT_EQ(layout.renderedText(), "Hello");
    ASSERT_EQ(layout.lines().size(), 1u);
    const auto& line = layout.lines()[0];
    EXPECT_FLOAT_EQ(line.y, 0);
    EXPECT_FLOAT_EQ(line.width, 25);
    EXPECT_FLOAT_EQ(line.height, 10);
    EXPECT_FLOAT_EQ(line.ascent, 8);
    EXPECT_EQ(line.charCount, 5u);
    EXPECT_FLOAT_EQ(layout.textWidth(), 25);
    EXPECT_FLOAT_EQ(layout.textHeight(), 10);
    expectBox(0, 0, 0, 5, 10);
    expectBox(4, 20, 0, 5, 10);
    // Index 5 is one past the last character and has no box.
    expectNoBox(5);
    ASSERT_EQ(layout.glyphs().size(), 5u);
    EXPECT_EQ(layout.glyphs()[1].codepoint, U'e');
    EXPECT_FLOAT_EQ(layout.glyphs()[1].x, 5);
    // Glyphs are placed on the baseline, at the line's y plus its ascent, while boxes start at the
    // top of the line.
    EXPECT_FLOAT_EQ(layout.glyphs()[1].y, 8);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
    layout.setHtmlText("");
    EXPECT_TRUE(layout.lines().empty());
    EXPECT_FLOAT_EQ(layout.textWidth(), 0);
    EXPECT_FLOAT_EQ(layout.textHeight(), 0);
    EXPECT_EQ(layout.getCharIndexAtPoint(0, 0), -1);
}

TEST_F(TextLayoutTest, NewlinesInPlainTextStartLines) {
    // The pair \r\n counts as one break, so e is character 7, and the empty third line still takes
    // 10 points, which puts the fourth at 30.
    layout.setText("ab\ncd\r\n\nef");
    EXPECT_EQ(layout.renderedText(), "ab\ncd\n\nef");
    ASSERT_EQ(layout.lines().size(), 4u);
    EXPECT_EQ(layout.lines()[1].firstChar, 3u);
    EXPECT_FLOAT_EQ(layout.lines()[3].y, 30);
    expectNoBox(2);
    expectBox(3, 0, 10, 5, 10);
    expectBox(7, 0, 30, 5, 10);
    expectBox(8, 5, 30, 5, 10);
    EXPECT_FLOAT_EQ(layout.textHeight(), 40);
    EXPECT_EQ(layout.getLineIndexOfChar(4), 1);
}

TEST_F(TextLayoutTest, WordWrapBreaksAtSpaces) {
    layout.setWordWrap(true);
    // Room for 8 characters: "aaa bbb " fills it, so the third word starts the second line at
    // index 8.
    layout.setWidth(40);
    layout.setText("aaa bbb ccc");
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].charCount, 8u);
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 35);  // the trailing space hangs
    EXPECT_EQ(layout.lines()[1].firstChar, 8u);
    // The hanging space still has a box although the line's width leaves it out.
    expectBox(7, 35, 0, 5, 10);
    expectBox(8, 0, 10, 5, 10);
    EXPECT_FLOAT_EQ(layout.textWidth(), 35);
    EXPECT_FLOAT_EQ(layout.textHeight(), 20);
    EXPECT_EQ(layout.renderedText(), "aaa bbb ccc");
}

TEST_F(TextLayoutTest, LongWordBreaksByCharacter) {
    layout.setWordWrap(true);
    layout.setWidth(20);
    // The word of 8 characters does not use the place left after "ab ". It starts on a line of its
    // own and is then cut into two pieces of 4.
    layout.setText("ab cdefghij");
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(layout.lines()[0].charCount, 3u);  // "ab "
    EXPECT_EQ(layout.lines()[1].charCount, 4u);  // "cdef"
    EXPECT_EQ(layout.lines()[2].firstChar, 7u);  // "ghij"
    expectBox(3, 0, 10, 5, 10);
    expectBox(7, 0, 20, 5, 10);
    expectBox(10, 15, 20, 5, 10);
}

TEST_F(TextLayoutTest, NarrowerThanOneCharacterStillPlacesOnePerLine) {
    layout.setWordWrap(true);
    // A line has to take at least one character even when that is too wide, or the layout could
    // not move forward.
    layout.setWidth(1);
    layout.setText("abc");
    ASSERT_EQ(layout.lines().size(), 3u);
    expectBox(2, 0, 20, 5, 10);
}

TEST_F(TextLayoutTest, ParagraphsEndWithOneBreakCharacter) {
    layout.setHtmlText("<p>ab</p><p>cd</p>");
    EXPECT_EQ(layout.renderedText(), "ab\ncd\n");
    // The break that ends the last paragraph is part of the text but opens no third line, so the
    // height stays at 20.
    ASSERT_EQ(layout.lines().size(), 2u);
    expectNoBox(2);
    expectBox(3, 0, 10, 5, 10);
    expectNoBox(5);
    EXPECT_FLOAT_EQ(layout.textHeight(), 20);
}

TEST_F(TextLayoutTest, ParagraphOpeningAfterTextEndsThePreviousLine) {
    // The opening tag has to add the break at index 2 itself, as the text before it is in no
    // paragraph.
    layout.setHtmlText("ab<p>cd</p>");
    EXPECT_EQ(layout.renderedText(), "ab\ncd\n");
    expectBox(3, 0, 10, 5, 10);
}

TEST_F(TextLayoutTest, LineBreakTags) {
    // Three spellings of the same tag. The last one adds a character but no fourth line.
    layout.setHtmlText("a<br>b<BR/>c<br />");
    EXPECT_EQ(layout.renderedText(), "a\nb\nc\n");
    ASSERT_EQ(layout.lines().size(), 3u);
    expectBox(4, 0, 20, 5, 10);
}

TEST_F(TextLayoutTest, ListItemsGetABulletAndAHangingIndent) {
    layout.setWordWrap(true);
    layout.setWidth(35);  // 25 after the 10 of "• "
    layout.setHtmlText("<li>aaa bbb</li><li>c</li>");
    // The bullets are glyphs and not characters: they are missing here, and index 0 is the first a
    // of the item.
    EXPECT_EQ(layout.renderedText(), "aaa bbb\nc\n");
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_FLOAT_EQ(layout.lines()[0].x, 10);
    expectBox(0, 10, 0, 5, 10);
    expectBox(4, 10, 10, 5, 10);  // wrapped line keeps the indent
    expectBox(8, 10, 20, 5, 10);
    const auto& glyphs = layout.glyphs();
    std::vector<float> bulletXs;
    std::vector<float> bulletYs;
    for (const auto& glyph : glyphs) {
        if (glyph.codepoint == U'\u2022') {
            bulletXs.push_back(glyph.x);
            bulletYs.push_back(glyph.y);
        }
    }
    EXPECT_EQ(bulletXs, (std::vector<float>{0, 0}));
    // One bullet for each item at the baseline of its first line, 0 + 8 and 20 + 8. The wrapped
    // line at y 10 gets none.
    EXPECT_EQ(bulletYs, (std::vector<float>{8, 28}));
    // The indent counts: 10 and the 15 of "aaa" make 25.
    EXPECT_FLOAT_EQ(layout.textWidth(), 25);
}

TEST_F(TextLayoutTest, EntitiesAreOneCharacterEach) {
    layout.setHtmlText("a&amp;b&lt;&gt;&quot;&apos;&#65;&#x42;&eacute;&nbsp;&copy;");
    EXPECT_EQ(layout.renderedText(), "a&b<>\"'AB\u00e9\u00a0\u00a9");
    EXPECT_EQ(layout.charCount(), 12u);
    expectBox(2, 10, 0, 5, 10);
    // Each entity takes one index whatever its length in the markup, so the twelfth character
    // stands at 11 * 5 = 55.
    expectBox(11, 55, 0, 5, 10);
}

TEST_F(TextLayoutTest, TextThatIsNoEntityStaysLiteral) {
    struct Case {
        const char* html;
        const char* rendered;
    };
    // Unknown names, a missing semicolon and malformed numbers are left as typed. Well formed
    // numbers that name no valid character, here zero, a surrogate and a value past 0x10FFFF, each
    // turn into U+FFFD. Names are case sensitive: Eacute is known and AMP is not.
    const Case cases[] = {
        {"&bogus; &amp", "&bogus; &amp"},   {"a & b", "a & b"},
        {"&#;&#x;&#12a;", "&#;&#x;&#12a;"}, {"&#0;&#xD800;&#x110000;", "\uFFFD\uFFFD\uFFFD"},
        {"&AMP;&Eacute;", "&AMP;\u00c9"},   {"&verylongentityname;", "&verylongentityname;"},
    };
    for (const auto& c : cases) {
        layout.setHtmlText(c.html);
        EXPECT_EQ(layout.renderedText(), c.rendered) << c.html;
    }
}

TEST_F(TextLayoutTest, NonBreakingSpaceDoesNotWrap) {
    layout.setWordWrap(true);
    layout.setWidth(20);
    layout.setHtmlText("ab&nbsp;cd ef");
    // The group of 5 characters needs 25 points and has 20. A break at the non-breaking space
    // would have left 3 characters here.
    EXPECT_EQ(layout.lines()[0].charCount, 4u);  // "ab\u00a0c" broken by character
}

TEST_F(TextLayoutTest, LinkOnOneLine) {
    layout.setHtmlText("go <a href=\"http://x.org/?a=1&amp;b=2\">here</a> now");
    ASSERT_EQ(layout.links().size(), 1u);
    const auto& link = layout.links()[0];
    // Entities inside an attribute are decoded too.
    EXPECT_EQ(link.href, "http://x.org/?a=1&b=2");
    EXPECT_EQ(link.firstChar, 3u);
    // lastChar is inclusive: "here" covers 3 to 6.
    EXPECT_EQ(link.lastChar, 6u);
    expectBox(3, 15, 0, 5, 10);
    expectBox(6, 30, 0, 5, 10);
    EXPECT_EQ(layout.renderedText(), "go here now");
}

TEST_F(TextLayoutTest, LinkWrappedAcrossLines) {
    layout.setWordWrap(true);
    // Six characters fit, so the second line starts at index 6 with "ef". The link stays one
    // entry, and its last character, 10, stands at (10 - 6) * 5 = 20.
    layout.setWidth(30);
    layout.setHtmlText("ab <a href='u'>cd ef gh</a>");
    ASSERT_EQ(layout.links().size(), 1u);
    EXPECT_EQ(layout.links()[0].firstChar, 3u);
    EXPECT_EQ(layout.links()[0].lastChar, 10u);
    expectBox(3, 15, 0, 5, 10);
    expectBox(10, 20, 10, 5, 10);
}

TEST_F(TextLayoutTest, LinksAfterEntitiesAndParagraphsLieOverTheirText) {
    layout.setHtmlText(
        "<p>Tom &amp; Jerry <a href=\"a\">x</a></p><p>two <a href=\"b\">yes</a>&hellip;</p>");
    EXPECT_EQ(layout.renderedText(), "Tom & Jerry x\ntwo yes\u2026\n");
    ASSERT_EQ(layout.links().size(), 2u);
    // The entity counts as one character, so x is number 12. The paragraph break takes 13 and "two
    // " takes 14 to 17, which puts the second link at 18.
    EXPECT_EQ(layout.links()[0].firstChar, 12u);
    EXPECT_EQ(layout.links()[0].lastChar, 12u);
    EXPECT_EQ(layout.links()[1].firstChar, 18u);
    EXPECT_EQ(layout.links()[1].lastChar, 20u);
    expectBox(12, 60, 0, 5, 10);
    expectBox(18, 20, 10, 5, 10);
    EXPECT_EQ(layout.renderedChars()[18], U'y');
}

TEST_F(TextLayoutTest, AnchorsWithoutHrefAreNoLinksAndUpperCaseIsAccepted) {
    layout.setHtmlText(
        "<a name=\"n\">plain</a> <A HREF=\"up\">Up</A> <a href=\"\">e</a><a href=x></a>");
    EXPECT_EQ(layout.renderedText(), "plain Up e");
    // Two of four anchors count. One has no href and the last one encloses no text, while an empty
    // href with text is still a link.
    ASSERT_EQ(layout.links().size(), 2u);
    EXPECT_EQ(layout.links()[0].href, "up");
    EXPECT_EQ(layout.links()[0].firstChar, 6u);
    EXPECT_EQ(layout.links()[0].lastChar, 7u);
    EXPECT_EQ(layout.links()[1].href, "");
    EXPECT_EQ(layout.links()[1].firstChar, 9u);
}

TEST_F(TextLayoutTest, AlignmentWithinTheWidth) {
    struct Case {
        TextAlign align;
        float firstX;
    };
    for (auto [align, firstX] :
         {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 15}, Case{TextAlign::Right, 30}}) {
        // The init capture makes a plain copy, because a structured binding could not be captured
        // by lambdas before C++20. The slack is 50 - 20 = 30, which gives 0, 15 and 30.
        setFormat([align = align](TextFormat& f) { f.align = align; });
        layout.setWidth(50);
        layout.setText("abcd");
        EXPECT_FLOAT_EQ(layout.lines()[0].x, firstX);
        expectBox(1, firstX + 5, 0, 5, 10);
        EXPECT_FLOAT_EQ(layout.textWidth(), 20);
    }
}

TEST_F(TextLayoutTest, AlignmentWithoutWidthUsesTheWidestLine) {
    setFormat([](TextFormat& f) { f.align = TextAlign::Right; });
    layout.setText("abcd\nab");
    EXPECT_FLOAT_EQ(layout.lines()[0].x, 0);
    // With no width set, the widest line, 20, is the measure, and the second line has 10 of slack.
    EXPECT_FLOAT_EQ(layout.lines()[1].x, 10);
    setFormat([](TextFormat& f) { f.align = TextAlign::Center; });
    EXPECT_FLOAT_EQ(layout.lines()[1].x, 5);
}

TEST_F(TextLayoutTest, CentredWrappedLinesAreAlignedOneByOne) {
    setFormat([](TextFormat& f) { f.align = TextAlign::Center; });
    layout.setWordWrap(true);
    layout.setWidth(40);
    layout.setText("aaa bbb cc");
    ASSERT_EQ(layout.lines().size(), 2u);
    // The trailing space is left out of the 35, or the line would sit too far to the left.
    EXPECT_FLOAT_EQ(layout.lines()[0].x, 2.5f);  // (40 - 35) / 2
    EXPECT_FLOAT_EQ(layout.lines()[1].x, 15);    // (40 - 10) / 2
    expectBox(8, 15, 10, 5, 10);
}

TEST_F(TextLayoutTest, ParagraphAlignOverridesTheFormat) {
    layout.setWidth(50);
    layout.setHtmlText("<p align=\"CENTER\">ab</p>cd<p align=right>ef</p><p>gh</p>");
    ASSERT_EQ(layout.lines().size(), 4u);
    EXPECT_FLOAT_EQ(layout.lines()[0].x, 20);
    // Text outside a paragraph and a paragraph without the attribute both use the format's
    // alignment, so nothing carries over from the paragraph before.
    EXPECT_FLOAT_EQ(layout.lines()[1].x, 0);
    EXPECT_FLOAT_EQ(layout.lines()[2].x, 40);
    EXPECT_FLOAT_EQ(layout.lines()[3].x, 0);
    expectBox(1, 25, 0, 5, 10);
}

TEST_F(TextLayoutTest, JustifyStretchesWrappedLinesOnly) {
    setFormat([](TextFormat& f) { f.align = TextAlign::Justify; });
    layout.setWordWrap(true);
    layout.setWidth(35);
    layout.setText("aa bb cc");
    ASSERT_EQ(layout.lines().size(), 2u);
    // "aa bb" is 25 wide in a box of 35. The hanging space takes no share, so the single inner one
    // grows from 5 to 15.
    expectBox(2, 10, 0, 15, 10);  // the inner space takes the 10 of slack
    expectBox(3, 25, 0, 5, 10);
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 35);
    // The last line keeps its natural spacing, with the second c right after the first at 5.
    expectBox(7, 5, 10, 5, 10);
}

TEST_F(TextLayoutTest, NegativeLeadingPullsLinesTogether) {
    setFormat([](TextFormat& f) { f.leading = -2; });
    layout.setText("a\nb\nc");
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_FLOAT_EQ(layout.lines()[1].y, 8);
    EXPECT_FLOAT_EQ(layout.lines()[2].y, 16);
    expectBox(4, 0, 16, 5, 10);
    // Leading counts between lines and not after the last one: 10 + 8 + 8 = 26.
    EXPECT_FLOAT_EQ(layout.textHeight(), 26);
    setFormat([](TextFormat& f) { f.leading = 3; });
    EXPECT_FLOAT_EQ(layout.lines()[2].y, 26);
}

TEST_F(TextLayoutTest, SizeChangesInsideALineShareTheBaseline) {
    layout.setHtmlText("a<font size=\"20\">B</font><font size=\"-4\">c</font>");
    ASSERT_EQ(layout.lines().size(), 1u);
    const auto& line = layout.lines()[0];
    EXPECT_FLOAT_EQ(line.ascent, 16);
    EXPECT_FLOAT_EQ(line.height, 20);
    // A box takes the height of its line, 20 here, even for the smaller letters.
    expectBox(0, 0, 0, 5, 20);
    expectBox(1, 5, 0, 10, 20);
    expectBox(2, 15, 0, 3, 20);
    ASSERT_EQ(layout.runs().size(), 3u);
    for (const auto& glyph : layout.glyphs()) {
        EXPECT_FLOAT_EQ(glyph.y, 16);
    }
    EXPECT_FLOAT_EQ(layout.runs()[1].font.size, 20);
    // A signed size is relative to the base, 10 - 4 = 6, which makes the advance 3.
    EXPECT_FLOAT_EQ(layout.runs()[2].font.size, 6);
}

// A larger-text setting reaches the sizes markup gives as it reaches the base size.
TEST_F(TextLayoutTest, MarkupSizesTakeTheFormatsMarkupScale) {
    setFormat([](TextFormat& f) {
        f.size = 20;
        f.markupScale = 2;
    });
    layout.setHtmlText("a<font size=\"14\">B</font><font size=\"+2\">c</font>");
    ASSERT_EQ(layout.runs().size(), 3u);
    EXPECT_FLOAT_EQ(layout.runs()[0].font.size, 20);
    // The scale applies to what the markup gives: 14 * 2 = 28, and for the signed size 20 + 2 * 2
    // = 24. The base size of 20 is taken as it is.
    EXPECT_FLOAT_EQ(layout.runs()[1].font.size, 28);
    EXPECT_FLOAT_EQ(layout.runs()[2].font.size, 24);
}

TEST_F(TextLayoutTest, FaceBoldItalicUnderlineAndColourMarkup) {
    layout.setHtmlText(
        "<font face=\"GothicNonCFF\" color=\"#cc0000\">g</font><b>b</b><i>i</i><u>u</u>"
        "<font weight=\"bold\" color=\"#00f\">w</font><FONT COLOR=\"0x123456\">x</FONT>");
    const auto& runs = layout.runs();
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].font.face, metrics.faceId("GothicNonCFF"));
    EXPECT_EQ(runs[0].color, 0xCC0000u);
    EXPECT_TRUE(runs[1].font.bold);
    EXPECT_TRUE(runs[2].font.italic);
    EXPECT_TRUE(runs[3].underline);
    EXPECT_TRUE(runs[4].font.bold);
    // The three digit form doubles each digit, so 00f becomes 0000FF.
    EXPECT_EQ(runs[4].color, 0x0000FFu);
    EXPECT_EQ(runs[5].color, 0x123456u);
    expectBox(1, 5, 0, 6, 10);  // bold advance 0.6
    expectBox(2, 11, 0, 5, 10);
}

TEST_F(TextLayoutTest, BaseFormatAppliesToEveryCharacter) {
    setFormat([](TextFormat& f) {
        f.font = "GothicNonCFF";
        f.bold = true;
        f.size = 20;
        f.color = 0x3E4146;
    });
    layout.setHtmlText("ab<b>c</b>");
    // The base is bold already, so the b tag changes nothing and no new run starts.
    ASSERT_EQ(layout.runs().size(), 1u);
    EXPECT_EQ(layout.runs()[0].font.face, metrics.faceId("GothicNonCFF"));
    EXPECT_EQ(layout.runs()[0].color, 0x3E4146u);
    // Three bold characters at 0.6 * 20 = 12 each.
    EXPECT_FLOAT_EQ(layout.textWidth(), 36);
    EXPECT_FLOAT_EQ(layout.textHeight(), 20);
}

TEST_F(TextLayoutTest, MisnestedTagsCloseTheRightElement) {
    // The closing b ends the bold element although the italic one inside it is still open, so y
    // stays italic until its own closing tag.
    layout.setHtmlText("<b><i>x</b>y</i>z");
    const auto& runs = layout.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].font.bold && runs[0].font.italic);
    EXPECT_TRUE(!runs[1].font.bold && runs[1].font.italic);
    EXPECT_TRUE(!runs[2].font.bold && !runs[2].font.italic);
}

TEST_F(TextLayoutTest, MultibyteUtf8IsOneCharacterPerCodePoint) {
    layout.setText("\u00e9\u20ac\U0001F600z");
    // The characters take 2, 3, 4 and 1 bytes in UTF-8 and one index each.
    EXPECT_EQ(layout.charCount(), 4u);
    EXPECT_EQ(layout.renderedChars(), U"\u00e9\u20ac\U0001F600z");
    EXPECT_EQ(layout.renderedText(), "\u00e9\u20ac\U0001F600z");
    expectBox(3, 15, 0, 5, 10);
    layout.setHtmlText("<a href=\"\u00fc\">\u00e4\u00f6</a>\u00df");
    ASSERT_EQ(layout.links().size(), 1u);
    EXPECT_EQ(layout.links()[0].href, "\u00fc");
    EXPECT_EQ(layout.links()[0].lastChar, 1u);
}

TEST_F(TextLayoutTest, InvalidUtf8BecomesReplacementCharacters) {
    // The literal is split because the hex escape would otherwise take the b as another digit. The
    // stray byte gives one replacement character, and so does the sequence cut short after two
    // bytes.
    layout.setText(
        "a\xff"
        "b\xe2\x82");
    EXPECT_EQ(layout.renderedChars(), U"a\uFFFDb\uFFFD");
}

TEST_F(TextLayoutTest, CharIndexAtPoint) {
    layout.setText("abc\nde");
    EXPECT_EQ(layout.getCharIndexAtPoint(7, 3), 1);
    EXPECT_EQ(layout.getCharIndexAtPoint(0, 0), 0);
    // The second line spans y 10 to 20 and begins at index 4, so x 5 falls on index 5.
    EXPECT_EQ(layout.getCharIndexAtPoint(5, 15), 5);
    // The first line ends at 15. Points to its right, below the last line or left of 0 hit no
    // character.
    EXPECT_EQ(layout.getCharIndexAtPoint(16, 3), -1);
    EXPECT_EQ(layout.getCharIndexAtPoint(2, 25), -1);
    EXPECT_EQ(layout.getCharIndexAtPoint(-1, 3), -1);
}

TEST_F(TextLayoutTest, SingleLineKeepsBreaksAsInvisibleCharacters) {
    // Single line mode wins over word wrap and a width of one character. The break keeps its index
    // but takes no room, so b follows a at 5 and the text is 20 wide.
    layout.setMultiline(false);
    layout.setWordWrap(true);
    layout.setWidth(5);
    layout.setHtmlText("a<br>b c");
    EXPECT_EQ(layout.renderedText(), "a\nb c");
    ASSERT_EQ(layout.lines().size(), 1u);
    expectNoBox(1);
    expectBox(2, 5, 0, 5, 10);
    EXPECT_FLOAT_EQ(layout.textWidth(), 20);
}

TEST_F(TextLayoutTest, UnknownTagsAreDroppedAndTheirTextKept) {
    layout.setHtmlText(
        "<ul><li>a</li></ul><span class=\"x\">b</span><textformat leading=\"2\">c"
        "</textformat><!-- note -->d");
    // The list item still adds its break inside the dropped ul, and the markup comment vanishes
    // with its content.
    EXPECT_EQ(layout.renderedText(), "a\nbcd");
}

TEST_F(TextLayoutTest, AppendsGlyphRunsWhereTheEngineDrewThem) {
    layout.setHtmlText("ab<u>cd</u>");
    platform::RenderList list;
    platform::Matrix transform;
    transform.tx = 100;
    transform.ty = 50;
    // Reserving up front keeps the vectors from growing, so the storage can be compared by address
    // at the end.
    list.commands.reserve(8);
    list.glyphs.reserve(16);
    layout.appendTo(list, transform, 0.5f);
    // The underline splits the text into two runs, and each run becomes one command.
    ASSERT_EQ(list.commands.size(), 2u);
    const auto& second = list.commands[1];
    EXPECT_EQ(second.kind, platform::RenderCommand::Kind::Glyphs);
    EXPECT_FLOAT_EQ(static_cast<float>(second.transform.tx), 100);
    EXPECT_FLOAT_EQ(second.alpha, 0.5f);
    EXPECT_TRUE(second.underline);
    EXPECT_FALSE(list.commands[0].underline);
    ASSERT_EQ(second.glyphCount, 2u);
    const auto& glyph = list.glyphs[second.glyphBegin + 1];
    EXPECT_EQ(glyph.codepoint, U'd');
    auto box = layout.getCharBoundaries(3);
    // Glyph positions stay in the layout's own coordinates, 15 for d. The offset of 100 is carried
    // by the command's transform.
    EXPECT_FLOAT_EQ(glyph.x, box->x);
    EXPECT_FLOAT_EQ(glyph.y, box->y + layout.lines()[0].ascent);

    // A steady frame reuses the list's storage.
    const auto* commands = list.commands.data();
    const auto* glyphs = list.glyphs.data();
    list.clear();
    layout.appendTo(list, transform);
    EXPECT_EQ(list.commands.data(), commands);
    EXPECT_EQ(list.glyphs.data(), glyphs);
}

TEST_F(TextLayoutTest, TrailingSpacesAndBreaksAreNotDrawn) {
    layout.setWordWrap(true);
    layout.setWidth(20);
    // Four characters fit, so both spaces end the first line. The break after cd has no glyph
    // either.
    layout.setText("ab  cd\n");
    std::u32string drawn;
    for (const auto& glyph : layout.glyphs()) {
        drawn.push_back(glyph.codepoint);
    }
    EXPECT_EQ(drawn, U"abcd");
}

// Joins the glyphs in drawing order. Lines run together without a separator, inner spaces are
// included, and an ellipsis appears here although it is not part of the rendered text.
std::u32string drawnText(const TextLayout& layout) {
    std::u32string drawn;
    for (const auto& glyph : layout.glyphs()) {
        drawn.push_back(glyph.codepoint);
    }
    return drawn;
}

TEST_F(TextLayoutTest, TruncationCutsEachLineThatIsTooWideWithAnEllipsis) {
    layout.setTruncate(true);
    layout.setWidth(40);
    layout.setText("Lindqvist, Anna\n\nAb cdef gh");
    EXPECT_EQ(layout.renderedText(), "Lindqvist, Anna\n\nAb cdef gh") << "the text itself stays";
    ASSERT_EQ(layout.lines().size(), 3u);
    // 7 characters and the ellipsis fill the 40 points; the blank before a cut is dropped.
    EXPECT_EQ(drawnText(layout), U"Lindqvi\u2026Ab cdef\u2026");
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 40);
    EXPECT_FLOAT_EQ(layout.textWidth(), 40);
    EXPECT_FLOAT_EQ(layout.glyphs()[7].x, 35);
    expectBox(6, 30, 0, 5, 10);
    // Character 7 was cut, and the ellipsis drawn in its place has no box of its own.
    expectNoBox(7);
    EXPECT_EQ(layout.getCharIndexAtPoint(37, 5), -1) << "the ellipsis is no character";
    EXPECT_EQ(layout.shownText(), "Lindqvi\u2026\n\nAb cdef\u2026");

    // Room for 3 characters and the ellipsis. "Ab " ends in a blank, so the second line shrinks to
    // "Ab" before it.
    layout.setWidth(20);
    EXPECT_EQ(drawnText(layout), U"Lin\u2026Ab\u2026") << "no blank before the ellipsis";
    // Room for 12. The first line needs 15 and keeps 11, less the blank at the end, while the
    // second needs 10 and is not cut.
    layout.setWidth(60);
    EXPECT_EQ(drawnText(layout), U"Lindqvist,\u2026Ab cdef gh") << "a line that fits stays whole";
    layout.setTruncate(false);
    EXPECT_EQ(drawnText(layout), U"Lindqvist, AnnaAb cdef gh");
    EXPECT_EQ(layout.shownText(), layout.renderedText());
    EXPECT_FLOAT_EQ(layout.textWidth(), 75);
}

TEST_F(TextLayoutTest, TruncationNeedsAWidthAndLeavesWrappedLinesAlone) {
    layout.setTruncate(true);
    layout.setText("abcdefgh");
    EXPECT_EQ(drawnText(layout), U"abcdefgh") << "no width: nothing to fit";
    layout.setWordWrap(true);
    layout.setWidth(20);
    layout.setText("ab cd efgh");
    // The lines are "ab ", "cd " and "efgh", and each fits in 20 once its trailing space hangs, so
    // no ellipsis is due.
    EXPECT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(drawnText(layout), U"abcdefgh");
    layout.setWordWrap(false);
    setFormat([](TextFormat& f) { f.align = TextAlign::Right; });
    // Room for 5 whole characters: 4 and the ellipsis make 25, which leaves 1 of slack on the
    // left.
    layout.setWidth(26);
    EXPECT_EQ(drawnText(layout), U"ab c\u2026");
    EXPECT_FLOAT_EQ(layout.lines()[0].x, 1) << "aligned by its cut width";
}

TEST_F(TextLayoutTest, SettersRelayOut) {
    layout.setText("abcd");
    EXPECT_FLOAT_EQ(layout.textWidth(), 20);
    setFormat([](TextFormat& f) { f.size = 20; });
    EXPECT_FLOAT_EQ(layout.textWidth(), 40);
    layout.setWordWrap(true);
    layout.setWidth(20);
    // The text is not set again. At size 20 each character is 10 wide, so two fit on a line.
    EXPECT_EQ(layout.lines().size(), 2u);
}

}  // namespace
