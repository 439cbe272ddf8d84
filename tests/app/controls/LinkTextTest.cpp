#include <gtest/gtest.h>

#include "controls/LinkLocator.h"
#include "kit/text/TextLayout.h"
#include "platform/sim/FixedFontMetrics.h"
#include "tools/highlightHyperlinks.h"

namespace {

using app::highlightHyperlinks;
using app::LinkLocator;

TEST(HighlightHyperlinks, WrapsOnlyTheAnchors) {
    struct Case {
        const char* html;
        std::uint32_t color;
        bool underline;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a <a href=\"x\">b</a> c", 0xCC0000, true,
         "a <font color=\"#cc0000\"><u><a href=\"x\">b</a></u></font> c"},
        {"<a href='x'>b</a>-<a target=\"_blank\" href=\"y\">d</a>", 0x0000FF, false,
         "<font color=\"#ff\"><a href='x'>b</a></font>-<font color=\"#ff\"><a "
         "target=\"_blank\" href=\"y\">d</a></font>"},
        {"<A HREF=\"x\">Up</A>", 0xCC0000, false,
         "<font color=\"#cc0000\"><A HREF=\"x\">Up</A></font>"},
        {"no links <b>here</b>", 0xCC0000, true, "no links <b>here</b>"},
        // An anchor without an href stays plain, and does not reach out to the next one.
        {"<a name=\"n\">t</a> <a href=\"u\">v</a>", 0xCC0000, false,
         "<a name=\"n\">t</a> <font color=\"#cc0000\"><a href=\"u\">v</a></font>"},
        // Tags, attributes and the link's text may run over line breaks, in any case.
        {"<a href=\"x\">b\n</a>", 0xCC0000, false,
         "<font color=\"#cc0000\"><a href=\"x\">b\n</a></font>"},
        {"<A\nclass=\"c\"\nHREF='x'>two\nlines</A >", 0xCC0000, false,
         "<font color=\"#cc0000\"><A\nclass=\"c\"\nHREF='x'>two\nlines</A ></font>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(highlightHyperlinks(c.html, c.color, c.underline), c.expected) << c.html;
    }
    EXPECT_FALSE(highlightHyperlinks(""));
}

// Size 10 with the sim metrics: every character 5 wide, lines 10 high.
class LinkLocatorTest : public ::testing::Test {
protected:
    LinkLocatorTest() : layout(metrics) {
        kit::TextFormat format;
        format.size = 10;
        layout.setFormat(format);
        layout.setWordWrap(true);
    }

    std::vector<LinkLocator::Link> links(const std::string& html, float width = 0) {
        layout.setWidth(width);
        layout.setHtmlText(html);
        return LinkLocator::findLinks(layout);
    }

    std::string renderedSpan(const LinkLocator::Link& link) {
        auto rendered = layout.renderedChars();
        if (link.lastChar >= rendered.size()) {
            return "<out of range>";
        }
        std::string text;
        for (auto i = link.firstChar; i <= link.lastChar; ++i) {
            text += static_cast<char>(rendered[i]);
        }
        return text;
    }

    std::vector<kit::Rectangle> areas(const LinkLocator::Link& link, double width) {
        return LinkLocator::areas(
            link,
            [&](std::uint32_t i) -> std::optional<kit::Rectangle> {
                auto box = layout.getCharBoundaries(i);
                if (!box) {
                    return std::nullopt;
                }
                return kit::Rectangle{box->x, box->y, box->width, box->height};
            },
            width);
    }

    sim::FixedFontMetrics metrics;
    kit::TextLayout layout;
};

TEST_F(LinkLocatorTest, EveryLinkLiesOverItsRenderedText) {
    struct Case {
        const char* html;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"Go <a href=\"u1\">here</a> now", {"here"}},
        {"<p>One <a href=\"a\">first</a></p><p>Two</p><p><a href='b'>second</a> end</p>",
         {"first", "second"}},
        {"line<br/>next <a href=\"a\">link</a><ul><li>item</li><li><a href=\"b\">in "
         "list</a></li></ul>",
         {"link", "in list"}},
        // Entities render as one character each, before and inside a link.
        {"Tom &amp; Jerry &#8211; <a href=\"a\">caf&eacute; &lt;3</a> and <a href=\"b\">b</a>",
         {"caf\xE9 <3", "b"}},
        // Inner markup of the link text renders nothing.
        {"x <a href=\"a\"><b>bold</b> link</a> y", {"bold link"}},
        // Upper case anchors are links; href-less ones are markup, later links still in place.
        {"<A HREF=\"a\">Up</A> <a name=\"n\">plain</a> <a href=\"b\">real</a>", {"Up", "real"}},
        // A tag and the link's text may run over line breaks.
        {"x <a\nhref=\"a\">two\nlines</a> <a href='b'>next</a>", {"two\nlines", "next"}},
        // What the engine draws as text or drops whole: a literal '<', a comment holding
        // '>', unknown elements and their content.
        {"1 < 2 and <a href=\"a\">less</a>", {"less"}},
        {"<!-- a > b --><a href=\"a\">after</a> <a href='b'>c</a>", {"after", "c"}},
        {"<pre>x > y</pre> <a href=\"a\">pre</a>", {"pre"}},
        {"<script>if (a <3) go();</script> <a href=\"a\">code</a>", {"code"}},
        {"<style>a[x=\"<\"]{}</style> <a href=\"a\">styled</a>", {"styled"}},
    };
    for (const auto& c : cases) {
        auto found = links(c.html);
        EXPECT_EQ(found.size(), c.texts.size()) << c.html;
        if (found.size() != c.texts.size()) {
            continue;
        }
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(renderedSpan(found[i]), c.texts[i]) << c.html;
        }
    }
    EXPECT_EQ(links("<a href=\"u\">x</a>")[0].url, "u");
    // The address is handed on with its entities decoded.
    const auto decoded = links("<a href=\"https://x.example/?a=1&amp;b=&#50;&quot;\">q</a>");
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].url, "https://x.example/?a=1&b=2\"");
    EXPECT_EQ(decoded[0].name, "q");
}

TEST_F(LinkLocatorTest, OneLineLinkIsOneRectangle) {
    auto found = links("Go <a href=\"u\">here</a>", 200);
    ASSERT_EQ(found.size(), 1u);
    auto rects = areas(found[0], 200);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (kit::Rectangle{15, 0, 20, 10}));
}

TEST_F(LinkLocatorTest, LinkOverThreeLinesGetsThreeRectangles) {
    // 10 characters per line at width 50.
    auto found = links("ab <a href=\"u\">cccccc dddddddd eeee</a> f", 50);
    ASSERT_EQ(found.size(), 1u);
    auto rects = areas(found[0], 50);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].y, 0);
    EXPECT_EQ(rects[0].x, 15);
    EXPECT_EQ(rects[0].right(), 50);
    EXPECT_EQ(rects[1], (kit::Rectangle{0, 10, 50, 10}));
    EXPECT_EQ(rects[2].x, 0);
    EXPECT_EQ(rects[2].y, 20);
    EXPECT_EQ(rects[2].right(), 20);
}

TEST_F(LinkLocatorTest, LinkWithoutVisibleCharactersGetsNoRectangle) {
    LinkLocator::Link link{"u", "x", 0, 0};
    auto none = [](std::uint32_t) { return std::optional<kit::Rectangle>{}; };
    EXPECT_TRUE(LinkLocator::areas(link, none, 100).empty());
}

}  // namespace

namespace {

// Line boxes at fractional points: the link's second line still gets its own button.
TEST(LinkLocatorAreas, TwoLinesOfFractionalHeightGiveTwoRectangles) {
    const double top = 12.7;
    const double height = 14.7;
    LinkLocator::Link link{"u", "x", 0, 1};
    auto boxes = [&](std::uint32_t index) -> std::optional<kit::Rectangle> {
        if (index == 0) {
            return kit::Rectangle{40, top, 8, height};
        }
        return kit::Rectangle{0, top + height, 8, height};
    };
    const auto rects = LinkLocator::areas(link, boxes, 100);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x, 40);
    EXPECT_EQ(rects[1].x, 0);
    EXPECT_EQ(rects[1].right(), 8);
}

}  // namespace
