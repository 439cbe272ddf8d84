/*
 * Drives lists on a simulated stage with taps, drags and passing frames, and checks paging,
 * selection, row reuse and placement. The fixture supplies the world, the stage and helpers that
 * add a list or count events. A test sets the list up, lets a frame pass so that the rows exist,
 * acts on it and reads the list or its renderers back. Many numbers rest on rows 50 high in a view
 * of 480, so a change to those sizes has to be carried through the expectations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/HorizontalLayout.h"
#include "kit/TiledRowsLayout.h"
#include "kit/VerticalLayout.h"
#include "kit/scroll/ScrollFixture.h"

namespace scrolltest {
namespace {

// Adds lists whose rows respond to taps; tests that only scroll or measure use the fixture's own
// list helper.
class ListTest : public ScrollFixture {
protected:
    // Replaces the factory of a finished list, so a frame has to pass before the new rows can be
    // tapped or looked up.
    kit::List* addTappableList(int items) {
        kit::List* list = addList(items, 320, 50);
        list->setItemRendererFactory([] {
            auto row = std::make_unique<Row>(320, 50);
            row->setTapToSelect(true);
            return row;
        });
        world.advanceFrames(1);
        return list;
    }
};

// One swipe that starts at x = 300. A negative dx drags the content to the left, towards later
// pages.
struct PageCase {
    const char* name;
    double dx;
    // Number of frames the drag takes. Together with dx it sets the speed: 60 points in 2 steps is
    // a flick, 100 points in 10 steps a slow drag.
    int steps;
    int holdFrames;  // the finger rests before lifting: no velocity left
    int expectedPage;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings the GoogleTest base class, so only the parameter interface is added
// here.
class ListPagingTest : public ListTest, public ::testing::WithParamInterface<PageCase> {};

// Items are as wide as the view, so page n starts at 320 * n and five items make five pages.
TEST_P(ListPagingTest, AHorizontalListSnapsToAPageAfterASwipe) {
    const PageCase& c = GetParam();
    kit::List* list = addList(5, 320, 480, true);
    list->setSnapToPages(true);
    world.advanceFrames(1);
    ASSERT_EQ(list->horizontalPageCount(), 5);
    int completes = 0;
    count(*list, kit::Scroller::EVENT_SCROLL_COMPLETE, completes);

    world.dragAndHold(300, 240, 300 + c.dx, 240, c.steps * sim::World::FRAME_MS);
    // Repeats the same position frame after frame, so that the movement of the drag is too old to
    // count when the finger lifts.
    for (int i = 0; i < c.holdFrames; ++i) {
        world.moveTo(300 + c.dx, 240);
    }
    world.release(300 + c.dx, 240);
    world.advance(600);  // the page throw lasts 0.5 s
    // The drag and the page throw after it count as one scroll, and so does a swipe that ends
    // where it began.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(list->horizontalPageIndex(), c.expectedPage);
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 320.0 * c.expectedPage);
}

// Half a page is 160: a slow swipe of 100 falls short and returns, one of 220 goes on to page 1.
// The flick of 60 is far below half a page but turns it by its speed. The flick the other way has
// no page before the first to go to.
INSTANTIATE_TEST_SUITE_P(Swipes, ListPagingTest,
                         ::testing::Values(PageCase{"ShortSlowSwipeSnapsBack", -100, 10, 10, 0},
                                           PageCase{"LongSlowSwipeSnapsToTheNearestPage", -220, 20,
                                                    10, 1},
                                           PageCase{"ShortQuickFlickTurnsThePage", -60, 2, 0, 1},
                                           PageCase{"FlickBackAtTheStartStays", 60, 2, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ListTest, ScrollToPageIndexUsesThePageThrowDuration) {
    kit::List* list = addList(5, 320, 480, true);
    list->setSnapToPages(true);
    world.advanceFrames(1);
    // No duration is given, so the half second of a page throw applies: after 250 ms the list is
    // still short of 3 * 320 = 960, and after 510 ms it has arrived.
    list->scrollToPageIndex(3, -1);
    world.advance(250);
    EXPECT_LT(list->horizontalScrollPosition(), 960);
    world.advance(260);
    EXPECT_EQ(list->horizontalPageIndex(), 3);
    // A duration of zero jumps at once; the position is read with no frame in between.
    list->scrollToPageIndex(1, -1, 0);
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 320);
}

// Row numbers follow from the tap's y: 125 / 50 gives row 2 and 25 / 50 gives row 0. Two counters
// keep the events apart, since a tap triggers a row even where the selection stays the same.
TEST_F(ListTest, ATapSelectsARowAndRaisesChange) {
    kit::List* list = addTappableList(20);
    int changes = 0;
    int triggers = 0;
    count(*list, kit::List::EVENT_CHANGE, changes);
    count(*list, kit::List::EVENT_TRIGGERED, triggers);

    world.tap(100, 125);  // the third row
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(std::any_cast<int>(*list->selectedItem()), 2);
    EXPECT_TRUE(list->itemToItemRenderer(2)->isSelected());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(triggers, 1);

    // Without multiple selection the new row replaces the old one, and the old renderer loses its
    // mark without waiting for a frame.
    world.tap(100, 25);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_FALSE(list->itemToItemRenderer(2)->isSelected());
    EXPECT_EQ(changes, 2);

    world.tap(100, 25);  // already selected: triggered again, no change
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(triggers, 3);

    // An index of -1 clears the selection, which counts as a change like a tap on another row.
    list->setSelectedIndex(-1);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(list->itemToItemRenderer(0)->isSelected());
}

TEST_F(ListTest, MultipleSelectionTogglesRows) {
    kit::List* list = addTappableList(20);
    list->setAllowMultipleSelection(true);
    world.tap(100, 25);
    world.tap(100, 125);
    EXPECT_EQ(list->selectedIndices(), (std::vector<int>{0, 2}));
    // A second tap on a selected row takes it out again and leaves the other one alone.
    world.tap(100, 25);
    EXPECT_EQ(list->selectedIndices(), (std::vector<int>{2}));
    list->setAllowMultipleSelection(false);
    // With multiple selection off, only the first of the given indices is kept.
    list->setSelectedIndices({1, 3});
    EXPECT_EQ(list->selectedIndices(), (std::vector<int>{1}));
}

TEST_F(ListTest, AListThatIsNotSelectableKeepsNoSelection) {
    kit::List* list = addTappableList(20);
    // Set before the counter is attached, so that only the tap and the call below could be
    // counted. Both ways of selecting, by finger and by code, have to be refused.
    list->setIsSelectable(false);
    int changes = 0;
    count(*list, kit::List::EVENT_CHANGE, changes);
    world.tap(100, 25);
    list->setSelectedIndex(3);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_FALSE(list->itemToItemRenderer(0)->isSelected());
    EXPECT_EQ(changes, 0);
}

TEST_F(ListTest, RenderersHearTheListStartScrollingAndADragSelectsNothing) {
    kit::List* list = addTappableList(100);
    auto* row = static_cast<Row*>(list->itemToItemRenderer(1));
    ASSERT_NE(row, nullptr);
    // Starts on row 1 (75 / 50) and moves 100 points up in 85 ms. That makes it a scroll, so the
    // row under the finger must not take the release as a tap.
    world.drag(100, 75, 100, -25, 85);
    EXPECT_EQ(row->scrollStarts, 1);
    EXPECT_EQ(list->selectedIndex(), -1);
    world.advance(3000);
}

TEST_F(ListTest, NewDataClearsTheSelectionAndAllRowsOfANonVirtualListStayCreated) {
    kit::List* list = addList(50, 320, 50);
    list->setUseVirtualLayout(false);
    // The selection is made before the counter is attached; the one change counted later is its
    // clearing by the new data.
    list->setSelectedIndex(4);
    int changes = 0;
    count(*list, kit::List::EVENT_CHANGE, changes);
    list->setDataProvider(numbers(60));
    world.advanceFrames(1);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->rendererCount(), 60u);
    // 60 rows of 50 make 3000, less the 480 in view leaves 2520 to scroll.
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 60 * 50 - 480);
    // Rows out of view are not drawn.
    EXPECT_TRUE(list->itemToItemRenderer(0)->visible());
    // Row 30 starts at 1500, far below the view. Scrolling to 1500 puts it at the top and row 0
    // out of sight, and the flags follow at once, with no frame in between.
    EXPECT_FALSE(list->itemToItemRenderer(30)->visible());
    list->setVerticalScrollPosition(1500);
    EXPECT_FALSE(list->itemToItemRenderer(0)->visible());
    EXPECT_TRUE(list->itemToItemRenderer(30)->visible());
}

// Counts what reaches the renderer rather than what exists: all thousand rows are created, but
// drawing them would make a frame's cost grow with the data.
TEST_F(ListTest, AListThatMakesEveryRowDrawsOnlyTheRowsInView) {
    kit::List* list = addList(1000, 320, 50);
    list->setUseVirtualLayout(false);
    world.advanceFrames(1);
    ASSERT_EQ(list->rendererCount(), 1000u);
    // The tops of the rows the last frame drew, in the list's space.
    auto drawnTops = [&] {
        std::vector<double> tops;
        for (const auto& command : world.renderer().lastFrame().commands) {
            // Rows are told from other quads by this colour, so it has to match the one the
            // fixture's rows are drawn with.
            if (command.kind == kit::RenderCommand::Kind::Quad && command.color == 0x336699) {
                tops.push_back(command.transform.ty);
            }
        }
        return tops;
    };
    // 480 / 50 = 9.6, so the tenth row is cut off at the bottom and still has to be drawn.
    EXPECT_EQ(drawnTops().size(), 10u);

    // The position is 25025. Row 500 starts at 25000 and so shows at -25; row 510 starts at 25500
    // and shows at 475, just inside the 480. That makes eleven rows where the top position showed
    // ten.
    list->setVerticalScrollPosition(500 * 50 + 25);  // rows 500 to 510, cut at both ends
    // The commands belong to the last drawn frame, so a new frame is needed before they show the
    // new position.
    world.advanceFrames(1);
    const std::vector<double> tops = drawnTops();
    ASSERT_EQ(tops.size(), 11u);
    EXPECT_DOUBLE_EQ(tops.front(), -25);
    EXPECT_DOUBLE_EQ(tops.back(), 475);

    // The end of the range is where an error in the last visible row would hide it: row 999 starts
    // at 49950, and 49950 - 49520 = 430.
    list->setVerticalScrollPosition(list->maxVerticalScrollPosition());
    world.advanceFrames(1);
    ASSERT_FALSE(drawnTops().empty());
    EXPECT_DOUBLE_EQ(drawnTops().back(), 480 - 50) << "the last row shows";
}

TEST_F(ListTest, AVirtualListReusesAFewRenderersAsItScrolls) {
    kit::List* list = addList(500, 320, 50);
    const std::size_t created = list->rendererCount();
    // Ten rows touch the view, which leaves room for two spare ones. The bound stays the same
    // whatever the number of items.
    EXPECT_LE(created, 12u);
    // The range covers all 500 items, although only a few have a renderer.
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 500 * 50 - 480);

    list->setVerticalScrollPosition(10000);
    world.advanceFrames(1);
    // An item without a renderer yields null, so a lookup in a virtual list has to be checked
    // before use.
    EXPECT_EQ(list->itemToItemRenderer(0), nullptr);
    // 10000 / 50 = 200 is the row at the top of the view. Its data and its y show that the
    // renderer was set up for this item, not left from an earlier one.
    kit::ListItemRenderer* row = list->itemToItemRenderer(200);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(std::any_cast<int>(row->data()), 200);
    EXPECT_DOUBLE_EQ(row->y(), 10000);
    // One more is allowed than at the top, and no more: scrolling by 200 rows must not create 200
    // renderers.
    EXPECT_LE(list->rendererCount(), created + 1);

    list->setSelectedIndex(201);
    EXPECT_TRUE(list->itemToItemRenderer(201)->isSelected());
    list->setVerticalScrollPosition(0);
    world.advanceFrames(1);
    EXPECT_FALSE(list->itemToItemRenderer(1)->isSelected());  // a reused renderer is reset
}

// A list laid out before its parent has given it a length (an anchored one is measured first)
// makes the rows a stage's length holds, not every row; its content still holds them all.
TEST_F(ListTest, AVirtualListMeasuredWithoutALengthMakesAStageOfRows) {
    // Both directions run the same checks. A list given no layout here stacks its rows downwards,
    // hence the stage's height for the first pass and its width for the second.
    for (bool horizontal : {false, true}) {
        auto list = std::make_unique<kit::List>();
        if (horizontal) {
            list->setLayout(std::make_unique<kit::HorizontalLayout>());
        }
        list->setItemRendererFactory([] { return std::make_unique<Row>(50, 50); });
        list->setDataProvider(numbers(1000));
        auto* raw = stage.addChild(std::move(list));
        // Measures the list while it has no size of its own and before any frame has passed.
        raw->validate();
        const double stageLength = horizontal ? stage.stageWidth() : stage.stageHeight();
        EXPECT_GT(raw->rendererCount(), 0u) << "horizontal " << horizontal;
        // The whole rows in the stage's length, and two more for cut or spare ones. With a length
        // of 480 that is 9 + 2 = 11, against 1000 items.
        EXPECT_LE(raw->rendererCount(), static_cast<std::size_t>(stageLength / 50) + 2)
            << "horizontal " << horizontal;
        EXPECT_DOUBLE_EQ(horizontal ? raw->width() : raw->height(), 1000 * 50.0);
        // Leaves the stage to the second pass; the pointer is not used after this.
        stage.removeChild(raw, true);
    }
}

// The flag picks a column or a strip, and both alignments are passed on. One of them works along
// the rows and the other across them, so a case covers both axes.
struct AlignCase {
    const char* name;
    bool vertical;
    kit::HorizontalAlign horizontal;
    kit::VerticalAlign verticalAlign;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class ListAlignTest : public ListTest, public ::testing::WithParamInterface<AlignCase> {
protected:
    // Three 65 x 65 rows, 6 apart, in a list 363 x 81 (or 81 x 363), virtual or not.
    std::vector<kit::Point> positions(bool virtualLayout) {
        const AlignCase& c = GetParam();
        std::unique_ptr<kit::LinearLayout> layout;
        if (c.vertical) {
            layout = std::make_unique<kit::VerticalLayout>();
        } else {
            layout = std::make_unique<kit::HorizontalLayout>();
        }
        layout->setGap(6);
        // Only the top and left are padded, so a layout that ignores the padding or applies it to
        // the wrong side gives different places.
        layout->setPaddingTop(8);
        layout->setPaddingLeft(4);
        layout->setHorizontalAlign(c.horizontal);
        layout->setVerticalAlign(c.verticalAlign);
        auto list = std::make_unique<kit::List>();
        // The long side follows the layout's direction. Three rows and two gaps take 3 * 65 + 2 *
        // 6 = 207 of the 363, so there is free space for the alignment to share out.
        c.vertical ? list->setSize(81, 363) : list->setSize(363, 81);
        list->setUseVirtualLayout(virtualLayout);
        list->setLayout(std::move(layout));
        list->setItemRendererFactory([] { return std::make_unique<Row>(65, 65); });
        list->setDataProvider(numbers(3));
        // The stage takes ownership; the plain pointer serves for reading until the list is
        // removed.
        auto* raw = stage.addChild(std::move(list));
        world.advanceFrames(1);
        std::vector<kit::Point> points;
        for (int i = 0; i < 3; ++i) {
            const kit::ListItemRenderer* row = raw->itemToItemRenderer(i);
            // A row with no renderer is noted as -1, -1 instead of being read through a null
            // pointer.
            points.push_back(row ? kit::Point{row->x(), row->y()} : kit::Point{-1, -1});
        }
        stage.removeChild(raw, true);
        return points;
    }
};

// Expects no fixed coordinates: the full layout, which has all its rows to place, is the reference
// for the virtual one, which has to work from an offset.
TEST_P(ListAlignTest, AVirtualListPlacesItsRowsAsTheFullLayoutDoes) {
    const auto full = positions(false);
    const auto virtualRows = positions(true);
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_DOUBLE_EQ(virtualRows[i].x, full[i].x) << "row " << i;
        EXPECT_DOUBLE_EQ(virtualRows[i].y, full[i].y) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Aligns, ListAlignTest,
    ::testing::Values(AlignCase{"CentredStrip", false, kit::HorizontalAlign::Center,
                                kit::VerticalAlign::Top},
                      AlignCase{"RightStripMiddleAcross", false, kit::HorizontalAlign::Right,
                                kit::VerticalAlign::Middle},
                      AlignCase{"BottomAcrossStrip", false, kit::HorizontalAlign::Left,
                                kit::VerticalAlign::Bottom},
                      AlignCase{"MiddleColumnCentredAcross", true, kit::HorizontalAlign::Center,
                                kit::VerticalAlign::Middle},
                      AlignCase{"BottomColumnRightAcross", true, kit::HorizontalAlign::Right,
                                kit::VerticalAlign::Bottom}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ListTest, AVirtualStripCentresItsIcons) {
    auto layout = std::make_unique<kit::HorizontalLayout>();
    layout->setGap(6);
    layout->setHorizontalAlign(kit::HorizontalAlign::Center);
    auto list = std::make_unique<kit::List>();
    list->setSize(363, 81);
    list->setLayout(std::move(layout));
    list->setItemRendererFactory([] { return std::make_unique<Row>(65, 65); });
    list->setDataProvider(numbers(3));
    auto* raw = stage.addChild(std::move(list));
    world.advanceFrames(1);
    // (363 - 3 x 65 - 2 x 6) / 2 = 78 free on each side.
    EXPECT_DOUBLE_EQ(raw->itemToItemRenderer(0)->x(), 78);
    // One row and one gap further on: 78 + 65 + 6 = 149, and 71 more gives 220.
    EXPECT_DOUBLE_EQ(raw->itemToItemRenderer(1)->x(), 149);
    EXPECT_DOUBLE_EQ(raw->itemToItemRenderer(2)->x(), 220);
}

TEST_F(ListTest, NewShorterDataDuringAPageTurnEndsTheTurnAtTheNewEnd) {
    kit::List* list = addList(4, 320, 480, true);
    list->setSnapToPages(true);
    world.advanceFrames(1);
    list->scrollToPageIndex(2, -1, 0.5);
    world.advance(200);  // half way to the third page
    // Cuts the content to a single page while the turn is heading for 2 * 320 = 640. With one item
    // the range is 0, so the running turn has to end there, or the only row would stay out of
    // sight.
    list->setDataProvider(numbers(1));
    world.advance(1000);
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 0);
    ASSERT_NE(list->itemToItemRenderer(0), nullptr);
    EXPECT_TRUE(list->itemToItemRenderer(0)->visible());

    // A deliberate scroll past the end is left alone while the content stays.
    list->setDataProvider(numbers(4));
    world.advanceFrames(1);
    // Four items give a range of 4 * 320 - 320 = 960, so 1000 lies 40 past the end. The check at
    // 400 ms comes after the 0.3 s scroll is over.
    list->scrollToPosition(1000, 0, 0.3);
    world.advance(400);
    EXPECT_GT(list->horizontalScrollPosition(), list->maxHorizontalScrollPosition());
    world.advance(1000);
}

TEST_F(ListTest, RenderersAreChosenByFactoryIdAndGetTheirOwner) {
    auto list = std::make_unique<kit::List>();
    list->setSize(320, 480);
    list->setItemRendererFactory([] { return std::make_unique<Row>(320, 50); });
    list->setItemRendererFactory("tall", [] { return std::make_unique<Row>(320, 200); });
    // The function sees the item itself, so the choice of factory can depend on the data; here it
    // picks out the item with value 1.
    list->setFactoryIDFunction(
        [](const std::any& item, int) { return std::any_cast<int>(item) == 1 ? "tall" : ""; });
    list->setDataProvider(numbers(3));
    auto* raw = stage.addChild(std::move(list));
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(raw->itemToItemRenderer(1)->height(), 200);
    // The rows above are 50 and 200 high, so row 2 starts at 250. A layout that took one height
    // for all rows would put it at 100.
    EXPECT_DOUBLE_EQ(raw->itemToItemRenderer(2)->y(), 250);
    EXPECT_EQ(raw->itemToItemRenderer(2)->owner(), raw);
    // The cast holds because both factories make this row type.
    EXPECT_GE(static_cast<Row*>(raw->itemToItemRenderer(2))->commits, 1);
}

TEST_F(ListTest, ATiledRowsListPlacesItsTiles) {
    auto list = std::make_unique<kit::List>();
    list->setSize(320, 480);
    list->setLayout(std::make_shared<kit::TiledRowsLayout>());
    list->setItemRendererFactory([] { return std::make_unique<Row>(100, 100); });
    list->setDataProvider(numbers(10));
    auto* raw = stage.addChild(std::move(list));
    world.advanceFrames(1);
    EXPECT_EQ(raw->rendererCount(), 10u);
    // Three tiles of 100 fit across 320, so items 3 and 4 share the second row while item 2 ends
    // the first.
    EXPECT_DOUBLE_EQ(raw->itemToItemRenderer(3)->y(), raw->itemToItemRenderer(4)->y());
    EXPECT_GT(raw->itemToItemRenderer(3)->y(), raw->itemToItemRenderer(2)->y());
    EXPECT_DOUBLE_EQ(raw->maxVerticalScrollPosition(), 0);  // 4 rows of 100 fit in 480
}

// A grid measured before it has a height makes the tiles of one stage height only: the height
// it gets next is smaller, and tiles made beyond its reach would be put aside at once.
TEST_F(ListTest, AGridMeasuredBeforeItHasAHeightMakesNoTileItThenPutsAside) {
    auto list = std::make_unique<kit::List>();
    // Only the width is known, which fixes three columns but not how many rows can be seen.
    list->setWidth(320);
    list->setLayout(std::make_shared<kit::TiledRowsLayout>());
    list->setItemRendererFactory([] { return std::make_unique<Row>(100, 100); });
    list->setDataProvider(numbers(300));
    auto* raw = stage.addChild(std::move(list));
    raw->validate();
    const std::size_t measured = raw->rendererCount();
    const double rows = std::ceil(stage.stageHeight() / 100);
    EXPECT_GT(measured, 0u);
    // Three columns, with one row allowed beyond those that fill the stage's height.
    EXPECT_LE(measured, static_cast<std::size_t>(3 * (rows + 1)));

    // The final height is below the stage's, so tiles made for a full stage are still within
    // reach.
    raw->setHeight(stage.stageHeight() - 100);
    world.advanceFrames(1);
    EXPECT_GT(raw->rendererCount(), measured) << "the rows in reach below come now";
    for (std::size_t i = 0; i < raw->rendererCount(); ++i) {
        // A renderer put aside has a negative index, so the loop goes over all renderers and not
        // only those in view.
        EXPECT_GE(raw->rendererAt(i)->index(), 0) << "no tile put aside";
    }
}

TEST_F(ListTest, ScrollToDisplayIndexBringsARowIntoView) {
    kit::List* list = addList(100, 320, 50);
    list->scrollToDisplayIndex(20);
    // Scrolls no further than needed: row 20 ends at 21 * 50 = 1050, and 1050 - 480 = 570 brings
    // that edge to the bottom of the view.
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 21 * 50 - 480);
    list->scrollToDisplayIndex(5);
    // Row 5 lies above the view that starts at 570, so it is brought to the top edge at 5 * 50 =
    // 250.
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 250);
    list->scrollToDisplayIndex(8);  // already in view
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 250);
}

TEST_F(ListTest, TheBackgroundSkinStaysBehindEverything) {
    kit::List* list = addList(10, 320, 50);
    list->setBackgroundSkin(std::make_unique<kit::Quad>(10, 10, 0xFFFFFF));
    // Index 0 is the place of the skin. The new child asks for it and still ends up at 1, in front
    // of the skin.
    auto* extra = list->addChildAt(std::make_unique<kit::Quad>(5, 5), 0);
    world.advanceFrames(1);
    EXPECT_EQ(list->getChildAt(0), list->backgroundSkin());
    EXPECT_EQ(list->getChildAt(1), extra);
    // The skin is stretched from its own 10 to the width of the list.
    EXPECT_DOUBLE_EQ(list->backgroundSkin()->width(), 320);
}

}  // namespace
}  // namespace scrolltest
