/*
 * Checks text renderers, labels, headers, progress bars and page indicators by their measured
 * sizes and the places of their parts. Each case sets up a control on the fixture's stage, runs a
 * frame so that it validates, and compares the result with sums worked out from font metrics,
 * paddings and gaps. One case also reads the renderer's last frame to compare drawn glyphs with
 * the layout, and the page indicator cases send taps or count the symbols made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/Header.h"
#include "kit/Label.h"
#include "kit/PageIndicator.h"
#include "kit/ProgressBar.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/TextFieldTextRenderer.h"
#include "platform/sim/World.h"

namespace {

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : stage(world.platform()) {}
    // Some tests register theme functions in global providers. Clearing them here also works when
    // an ASSERT ends a test early, and the body runs before the stage and world are destroyed.
    ~ControlsTest() override {
        kit::StyleNameFunctionStyleProvider::clearAllGlobalStyleProviders();
    }

    sim::World world;
    kit::Stage stage;
};

TEST_F(ControlsTest, TextBlockMeasuresAndDrawsGlyphsWhereTheLayoutPutThem) {
    auto* text = stage.addChild(std::make_unique<kit::TextBlockTextRenderer>());
    kit::TextFormat format;
    format.size = 10;
    format.color = 0xCC0000;
    text->setTextFormat(format);
    text->setText("ab cd");
    text->setPosition(7, 3);
    world.advanceFrames(1);
    // Nimbus Sans at 10 pt: "ab cd" is 24.46 wide, a line 13.74 high; sizes round up.
    EXPECT_DOUBLE_EQ(text->width(), 25);
    EXPECT_DOUBLE_EQ(text->height(), 14);

    const auto& list = world.renderer().lastFrame();
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run on an
    // empty one.
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& command = list.commands[0];
    EXPECT_EQ(command.kind, kit::RenderCommand::Kind::Glyphs);
    EXPECT_EQ(command.color, 0xCC0000u);
    // The position of the text travels in the command's transform, so the glyphs themselves can be
    // compared with the layout in local coordinates.
    EXPECT_DOUBLE_EQ(command.transform.tx, 7);
    EXPECT_DOUBLE_EQ(command.transform.ty, 3);
    const auto& glyphs = text->textLayout().glyphs();
    ASSERT_EQ(command.glyphCount, glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The frame keeps glyphs in one list, and a command names its own run by a start and a
        // count.
        const auto& drawn = list.glyphs[command.glyphBegin + i];
        EXPECT_EQ(drawn.codepoint, glyphs[i].codepoint);
        EXPECT_FLOAT_EQ(drawn.x, glyphs[i].x);
        EXPECT_FLOAT_EQ(drawn.y, glyphs[i].y);
    }
}

TEST_F(ControlsTest, WrappedHtmlTextFieldGivesCharacterBoxes) {
    auto* field = stage.addChild(std::make_unique<kit::TextFieldTextRenderer>());
    kit::TextFormat format;
    format.font = "GothicNonCFF";
    format.size = 10;
    field->setTextFormat(format);
    field->setIsHtmlText(true);
    field->setWordWrap(true);
    field->setWidth(50);
    field->setText("<p>one two three</p>");
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(field->width(), 50);
    // "one two" / "three", URW Gothic at 10 pt: a line is 12.79 high.
    EXPECT_DOUBLE_EQ(field->height(), 26);
    // Indexes count the visible text without the tags, and the space at the line break keeps its
    // place: "one" is 0 to 2, "two" 4 to 6, "three" starts at 8. Its box begins the second line,
    // so x is 0 and y is one line height.
    auto box = field->textLayout().getCharBoundaries(8);  // the "t" of "three"
    ASSERT_TRUE(box.has_value());
    EXPECT_DOUBLE_EQ(box->x, 0);
    EXPECT_FLOAT_EQ(box->y, 12.79f);
}

TEST_F(ControlsTest, TextRendererTakesItsFormatFromTheThemeByStyleName) {
    // The function is registered for the text renderer, but the name is added to the label below.
    // The test passes only if the name reaches the renderer inside the label.
    kit::TextBlockTextRenderer::globalStyleProvider().setFunctionForStyleName(
        "medium-text", [](kit::Control& control) {
            kit::TextFormat format;
            format.size = 14;
            static_cast<kit::BaseTextRenderer&>(control).setTextFormat(format);
        });
    auto* label = stage.addChild(std::make_unique<kit::Label>());
    label->addStyleName("medium-text");
    label->setText("abc");
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(label->width(), 23);  // "abc" at 14 pt: 22.57
    EXPECT_DOUBLE_EQ(label->textRenderer()->textFormat().size, 14);
}

TEST_F(ControlsTest, HeaderPlacesItemsAndCentresTheTitle) {
    auto* header = stage.addChild(std::make_unique<kit::Header>());
    header->setWidth(200);
    header->setPadding(5);
    header->setGap(2);
    header->setTitle("title");  // 18.67 x 16.49 at 12 pt: measured 19 x 17
    kit::Header::Items left;
    left.push_back(std::make_unique<kit::Quad>(20, 30));
    header->setLeftItems(std::move(left));
    kit::Header::Items right;
    right.push_back(std::make_unique<kit::Quad>(10, 10));
    right.push_back(std::make_unique<kit::Quad>(10, 10));
    header->setRightItems(std::move(right));
    world.advanceFrames(1);
    // The tallest item, 30, plus a padding of 5 above and below.
    EXPECT_DOUBLE_EQ(header->height(), 40);
    EXPECT_DOUBLE_EQ(header->leftItems()[0]->x(), 5);
    // The right group is 10 + 2 + 10 = 22 wide and ends at the padding, so its items start at 173
    // and 185. Each is centred vertically: (40 - 10) / 2 = 15.
    EXPECT_DOUBLE_EQ(header->rightItems()[0]->x(), 200 - 5 - 22);
    EXPECT_DOUBLE_EQ(header->rightItems()[1]->x(), 200 - 5 - 10);
    EXPECT_DOUBLE_EQ(header->rightItems()[0]->y(), 15);
    // The title is centred on the whole header, at 90.5, even though the left and right items take
    // up different widths.
    EXPECT_DOUBLE_EQ(header->titleTextRenderer()->x(), (200 - 19) / 2.0);
    EXPECT_DOUBLE_EQ(header->titleTextRenderer()->y(), (40 - 17) / 2.0);

    // Handing items back keeps them alive for the owner.
    auto previous = header->setLeftItems({});
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_FALSE(previous[0]->isDisposed());
}

TEST_F(ControlsTest, AHeadersMinimumHeightIsThatOfTheBarBelowTheStatusBar) {
    auto* header = stage.addChild(std::make_unique<kit::Header>());
    header->setWidth(200);
    header->setUseExtraPaddingForOSStatusBar(true);  // 20 on top
    header->setPaddingTop(12);
    header->setPaddingBottom(18);
    // The minimum of 61 leaves 31 for content between the paddings and does not include the 20 for
    // the status bar.
    header->setMinHeight(31 + 12 + 18);
    // Items below and exactly at the 31 of content room give the same height of 81: 20 for the
    // status bar plus the minimum of 61.
    for (double itemHeight : {10.0, 30.0, 31.0}) {
        kit::Header::Items center;
        center.push_back(std::make_unique<kit::Quad>(20, itemHeight));
        header->setCenterItems(std::move(center));
        world.advanceFrames(1);
        EXPECT_DOUBLE_EQ(header->height(), 20 + 12 + 31 + 18) << itemHeight;
    }
    kit::Header::Items tall;
    tall.push_back(std::make_unique<kit::Quad>(20, 50));
    header->setCenterItems(std::move(tall));
    world.advanceFrames(1);
    // An item of 50 outgrows the minimum, so the height follows the content and becomes 100.
    EXPECT_DOUBLE_EQ(header->height(), 20 + 12 + 50 + 18);
}

TEST_F(ControlsTest, ProgressBarFillFollowsTheValue) {
    auto* bar = stage.addChild(std::make_unique<kit::ProgressBar>());
    bar->setBackgroundSkin(std::make_unique<kit::Quad>(4, 4, 0xEBEBEB));
    bar->setFillSkin(std::make_unique<kit::Quad>(4, 4, 0xCC0000));
    bar->setWidth(104);
    bar->setValue(0.5);
    world.advanceFrames(1);
    // The fill keeps its own width of 4 as a base and grows over the remaining 100: 4 + 0.5 * 100
    // = 54. At the full value it covers all 104.
    EXPECT_DOUBLE_EQ(bar->fillSkin()->width(), 54);
    bar->setValue(7);  // clamped to the maximum
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(bar->value(), 1);
    EXPECT_DOUBLE_EQ(bar->fillSkin()->width(), 104);
}

TEST_F(ControlsTest, PageIndicatorStepsBySideOfTheSelectedSymbol) {
    auto* indicator = stage.addChild(std::make_unique<kit::PageIndicator>());
    indicator->setNormalSymbolFactory([] { return std::make_unique<kit::Quad>(10, 10, 0x3E4146); });
    indicator->setSelectedSymbolFactory([] { return std::make_unique<kit::Quad>(10, 10, 0); });
    indicator->setGap(5);
    indicator->setPageCount(3);
    int changes = 0;
    auto c = indicator->addEventListener(kit::PageIndicator::EVENT_CHANGE,
                                         [&](kit::Event&) { ++changes; });
    world.advanceFrames(1);
    // Three symbols of 10 and two gaps of 5, so the symbols start at 0, 15 and 30.
    EXPECT_DOUBLE_EQ(indicator->width(), 40);
    // The tap is on the third symbol, but it only says which side of the selected one was hit, so
    // the selection moves one step, from 0 to 1.
    world.tap(35, 5);
    EXPECT_EQ(indicator->selectedIndex(), 1);
    world.tap(35, 5);
    EXPECT_EQ(indicator->selectedIndex(), 2);
    world.tap(35, 5);  // already the last
    EXPECT_EQ(indicator->selectedIndex(), 2);
    world.tap(2, 5);
    EXPECT_EQ(indicator->selectedIndex(), 1);
    // Three of the four taps moved the selection; the one at the end raised no event.
    EXPECT_EQ(changes, 3);
}

TEST_F(ControlsTest, PageIndicatorMovesTheSelectedSymbolInsteadOfMakingNewOnes) {
    auto* indicator = stage.addChild(std::make_unique<kit::PageIndicator>());
    // Both factories count here, so the total shows whether symbols are reused or made again.
    int made = 0;
    indicator->setNormalSymbolFactory([&] {
        ++made;
        return std::make_unique<kit::Quad>(10, 10, 0x3E4146);
    });
    indicator->setSelectedSymbolFactory([&] {
        ++made;
        return std::make_unique<kit::Quad>(10, 10, 0);
    });
    indicator->setGap(5);
    indicator->setPageCount(4);
    world.advanceFrames(1);
    // Three normal symbols and one selected.
    ASSERT_EQ(made, 4);
    auto colourAt = [&](std::size_t i) {
        return static_cast<kit::Quad*>(indicator->getChildAt(i))->color();
    };
    // The order covers a jump ahead, a step to the last page, a jump back to the first and a step
    // forward.
    for (int selected : {2, 3, 0, 1}) {
        indicator->setSelectedIndex(selected);
        world.advanceFrames(1);
        // Checked before the loop, which reads four children by index.
        ASSERT_EQ(indicator->numChildren(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // The children must stand in page order after each move, since colour and x are both
            // looked up by child index. Black marks the selected page.
            EXPECT_EQ(colourAt(i), i == std::size_t(selected) ? 0u : 0x3E4146u) << selected;
            EXPECT_DOUBLE_EQ(indicator->getChildAt(i)->x(), 15.0 * double(i));
        }
    }
    EXPECT_EQ(made, 4);
    indicator->setPageCount(2);  // a new count builds the row again
    world.advanceFrames(1);
    // The two symbols of the new row are made afresh, on top of the earlier 4.
    EXPECT_EQ(made, 6);
    // The loop ended with page 1 selected, and that selection survives the rebuild because it
    // still exists among two pages.
    EXPECT_EQ(colourAt(1), 0u);
}

}  // namespace
