/*
 * Feeds broken and very large markup to kit::TextLayout and checks that it still yields
 * predictable text and a coherent layout. Each test sets up a layout on fixed metrics, passes HTML
 * through setHtmlText and reads the result back. The first and last tests also send every layout
 * through expectConsistent, which ties lines, links, runs and glyphs to each other without knowing
 * the expected text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/text/TextLayout.h"
#include "platform/sim/FixedFontMetrics.h"

namespace {

// What every layout must satisfy, whatever its input.
void expectConsistent(const kit::TextLayout& layout, const std::string& input) {
    SCOPED_TRACE(testing::PrintToString(input));
    const auto count = layout.charCount();
    // Lines must tile the text: each starts where the one before it ended, none is empty, and
    // together they cover every character.
    std::uint32_t next = 0;
    for (const auto& line : layout.lines()) {
        EXPECT_EQ(line.firstChar, next);
        EXPECT_GT(line.charCount, 0u);
        next = line.firstChar + line.charCount;
    }
    EXPECT_EQ(next, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto box = layout.getCharBoundaries(i);
        // Some characters, such as line breaks, have no box, so a missing one is accepted here.
        if (box) {
            EXPECT_TRUE(std::isfinite(box->x) && std::isfinite(box->y));
        }
    }
    // lastChar is inclusive, so a link without characters could not meet these bounds.
    for (const auto& link : layout.links()) {
        EXPECT_LE(link.firstChar, link.lastChar);
        EXPECT_LT(link.lastChar, count);
    }
    // Runs must split the glyph array in order, with no gap or overlap.
    std::size_t glyphs = 0;
    for (const auto& run : layout.runs()) {
        EXPECT_EQ(run.glyphBegin, glyphs);
        glyphs += run.glyphCount;
    }
    EXPECT_EQ(glyphs, layout.glyphs().size());
    EXPECT_GE(layout.textHeight(), 0);
    EXPECT_TRUE(std::isfinite(layout.textWidth()));
}

TEST(MalformedHtmlTest, LenientReadingOfBrokenMarkup) {
    struct Case {
        std::string html;
        std::string rendered;
    };
    // A "<" with no later ">" stays literal, while an unclosed quote does not swallow the text
    // after the ">". The entity with ten hex digits exceeds 32 bits and must still give one
    // U+FFFD. The input with an embedded NUL needs its explicit length of 5, or the string would
    // end after "<b".
    const std::vector<Case> cases = {
        {"<", "<"},
        {">", ">"},
        {"<<<", "<<<"},
        {"a<b", "a<b"},
        {"<b", "<b"},
        {"<>", "<>"},
        {"< b>x", "< b>x"},
        {"a</>b", "ab"},
        {"<b>unclosed", "unclosed"},
        {"</b></i></font></a>x", "x"},
        {"<a href=\"x>link", "link"},
        {"<a href=\"x>link</a>", "link"},
        {"<font size=abc color=zz face=>x</font>", "x"},
        {"<font size=1e40>x</font><font size=-100>y</font><font size=nan>z</font>", "xyz"},
        {"&", "&"},
        {"&;", "&;"},
        {"&#", "&#"},
        {"&#x", "&#x"},
        {"&#xFFFFFFFFFF;", "\uFFFD"},
        {"<!--", "<!--"},
        {"<!-- unclosed > x", " x"},
        {"<!x>y", "y"},
        {"<?xml version=\"1.0\"?>t", "t"},
        {"<p", "<p"},
        {"</p", "</p"},
        {"<li><li><li>", ""},
        {"</li></li>", "\n\n"},
        {"<br></br>", "\n\n"},  // as browsers read it
        {"<a href=a><a href=b>x</a>y</a>", "xy"},
        {"\xff<\xfe", "\uFFFD<\uFFFD"},
        {"<a\xff href=x>y</a>", "y"},
        {std::string("<b\0>x", 5), "x"},
        {"<font color='#ff0000' size='+2' face='A, B' weight='900'>x</font>", "x"},
        {"<a href= >x</a><a href>y</a><a =x>z</a>", "xyz"},
        {"<font size=\"12\"/>q", "q"},
        {"<p align=\"center\">c</p>", "c\n"},
    };
    sim::FixedFontMetrics metrics;
    kit::TextLayout layout(metrics);
    layout.setWordWrap(true);
    layout.setWidth(30);
    // One layout takes all cases in turn, so state left over from one input would show in the
    // next.
    for (const auto& c : cases) {
        layout.setHtmlText(c.html);
        EXPECT_EQ(layout.renderedText(), c.rendered) << testing::PrintToString(c.html);
        expectConsistent(layout, c.html);
    }
}

// Each character belongs to its innermost link only: x (0) goes to b and y (1) to a, and b comes
// first in the list.
TEST(MalformedHtmlTest, NestedLinksEachKeepTheirCharacters) {
    sim::FixedFontMetrics metrics;
    kit::TextLayout layout(metrics);
    layout.setHtmlText("<a href=a><a href=b>x</a>y</a>");
    ASSERT_EQ(layout.links().size(), 2u);
    EXPECT_EQ(layout.links()[0].href, "b");
    EXPECT_EQ(layout.links()[0].lastChar, 0u);
    EXPECT_EQ(layout.links()[1].href, "a");
    EXPECT_EQ(layout.links()[1].firstChar, 1u);
}

TEST(MalformedHtmlTest, HugeInputsStayBounded) {
    sim::FixedFontMetrics metrics;
    kit::TextLayout layout(metrics);
    layout.setWordWrap(true);
    layout.setWidth(100);
    std::string deep;
    // Leaves 15000 elements open at once, with 5000 relative size steps among them.
    for (int i = 0; i < 5000; ++i) {
        deep += "<b><font size=\"+1\"><a href=\"x\">";
    }
    deep += "deep";
    std::string attributes = "<font";
    for (int i = 0; i < 5000; ++i) {
        attributes += " color=\"#123456\"";
    }
    attributes += ">a</font>";
    const std::vector<std::string> inputs = {
        deep,
        attributes,
        std::string(100000, '<'),
        std::string(100000, '&'),
        std::string(50000, '\n'),
        "<!--" + std::string(100000, '<'),
    };
    for (const auto& input : inputs) {
        layout.setHtmlText(input);
        // The second argument only labels failures, so 40 bytes are enough to recognise the input.
        expectConsistent(layout, input.substr(0, 40));
    }
    layout.setHtmlText(deep);
    EXPECT_EQ(layout.renderedText(), "deep");
}

}  // namespace
