/*
 * Runs the kit's layouts through one table of cases: each case builds a layout, fills a group with
 * boxes of known natural size, lays it out and compares the resulting rectangles with worked-out
 * numbers. Case holds the inputs and the expected result, and a single parameterised test turns
 * them into a LayoutGroup. The order inside that test matters: the group's size is set and the
 * children are added before the setup hook attaches layout data, and only then is the group
 * validated. Box stands in for real controls, so sizes depend on no font or texture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "kit/AnchorLayout.h"
#include "kit/AnchorLayoutData.h"
#include "kit/HorizontalLayout.h"
#include "kit/HorizontalLayoutData.h"
#include "kit/LayoutGroup.h"
#include "kit/TiledRowsLayout.h"
#include "kit/VerticalLayout.h"
#include "kit/VerticalLayoutData.h"

namespace {

using kit::Control;
using kit::HorizontalAlign;
using kit::VerticalAlign;

// A control of a fixed natural size; one that wraps (a text) trades width for height: given
// less than its natural width it grows to the lines it needs.
class Box : public Control {
public:
    Box(double w, double h) : mW(w), mH(h) {}
    void setWraps(bool wraps) { mWraps = wraps; }

protected:
    // The natural width is reported even when the text wraps, and only the height grows. A 150 x
    // 10 box given 70 needs ceil(150 / 70) = 3 lines and so reports 150 x 30.
    void draw() override {
        const double given = explicitWidth();
        // NaN means that no width was given, so the box keeps one line. The test for more than
        // zero keeps the division below from dividing by zero.
        const bool wrapped = mWraps && !std::isnan(given) && given > 0 && given < mW;
        saveMeasurements(mW, wrapped ? mH * std::ceil(mW / given) : mH);
    }

private:
    double mW, mH;
    bool mWraps = false;
};

// Serves both for a case's input, where only width and height count, and for the expected
// rectangle in the group's space.
struct Placement {
    double x, y, width, height;
};

struct Case {
    // Shown in failure messages only. The registered test name is built from the case's index,
    // since these names hold spaces and commas that GoogleTest does not accept there.
    const char* name;
    // A factory rather than a layout, so that a test makes its own instance and shares no settings
    // with another case.
    std::function<std::shared_ptr<kit::Layout>()> layout;
    std::vector<Placement> items;  // natural sizes in width/height; x, y unused
    double groupWidth;             // NaN: measured
    double groupHeight;
    // Null when the boxes need no layout data. It gets the boxes in item order after they have
    // joined the group, so one box's data can refer to another box.
    std::function<void(std::vector<Box*>&)> setup;
    std::vector<Placement> expected;
    double expectedWidth;
    double expectedHeight;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The one padding value goes to all four sides: with padding 10 the widest child of 50 measures to
// a group 10 + 50 + 10 = 70 wide.
std::shared_ptr<kit::VerticalLayout> vertical(double gap, double padding, HorizontalAlign h,
                                              VerticalAlign v = VerticalAlign::Top) {
    auto layout = std::make_shared<kit::VerticalLayout>();
    layout->setGap(gap);
    layout->setPadding(padding);
    layout->setHorizontalAlign(h);
    layout->setVerticalAlign(v);
    return layout;
}

std::shared_ptr<kit::HorizontalLayout> horizontal(double gap, double padding, VerticalAlign v,
                                                  HorizontalAlign h = HorizontalAlign::Left) {
    auto layout = std::make_shared<kit::HorizontalLayout>();
    layout->setGap(gap);
    layout->setPadding(padding);
    layout->setVerticalAlign(v);
    layout->setHorizontalAlign(h);
    return layout;
}

// Means "not set" throughout the table: a group size to be measured, a percentage not asked for or
// an anchor not used. It compares unequal even to itself, so it has to be tested with std::isnan.
const double NaN = std::nan("");

class LayoutTableTest : public ::testing::TestWithParam<Case> {};

// No stage or frame loop takes part: validate() does the measuring and placing at once, and the
// boxes are read straight afterwards.
TEST_P(LayoutTableTest, PlacesItems) {
    const Case& c = GetParam();
    kit::LayoutGroup group;
    group.setLayout(c.layout());
    // Passing NaN on would count as setting a size; leaving the setter out makes the group measure
    // itself from its children.
    if (!std::isnan(c.groupWidth)) {
        group.setWidth(c.groupWidth);
    }
    if (!std::isnan(c.groupHeight)) {
        group.setHeight(c.groupHeight);
    }
    // Plain pointers for reading back. The group owns the boxes and lives until the end of the
    // test, so they stay valid.
    std::vector<Box*> boxes;
    for (const auto& item : c.items) {
        boxes.push_back(group.addChild(std::make_unique<Box>(item.width, item.height)));
    }
    if (c.setup) {
        c.setup(boxes);
    }
    group.validate();
    // An assertion, not an expectation, because the loop below indexes the expected list by box
    // number.
    ASSERT_EQ(boxes.size(), c.expected.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_DOUBLE_EQ(boxes[i]->x(), c.expected[i].x) << c.name << " item " << i;
        EXPECT_DOUBLE_EQ(boxes[i]->y(), c.expected[i].y) << c.name << " item " << i;
        EXPECT_DOUBLE_EQ(boxes[i]->width(), c.expected[i].width) << c.name << " item " << i;
        EXPECT_DOUBLE_EQ(boxes[i]->height(), c.expected[i].height) << c.name << " item " << i;
    }
    EXPECT_DOUBLE_EQ(group.width(), c.expectedWidth) << c.name;
    EXPECT_DOUBLE_EQ(group.height(), c.expectedHeight) << c.name;
}

// Edges go clockwise from the top, then the horizontal and vertical offsets from the centre. An
// edge left NaN does not hold the control.
std::unique_ptr<kit::AnchorLayoutData> anchors(double top, double right, double bottom, double left,
                                               double hc = NaN, double vc = NaN) {
    return std::make_unique<kit::AnchorLayoutData>(top, right, bottom, left, hc, vc);
}

// Sums to follow when adding a case: in the first one the height is 10 + 10 + 5 + 20 + 10 = 55,
// padding and gap included. In the second, 60 - 20 = 40 is left over, so the column starts at 20,
// and the narrow box sits at (100 - 20) / 2 = 40. The last one measures an anchored box with its
// margins: 3 + 30 + 7 = 40 wide and 5 + 20 = 25 high.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTableTest,
    ::testing::Values(
        Case{"vertical, measured, variable heights",
             [] { return vertical(5, 10, HorizontalAlign::Left); },
             {{0, 0, 30, 10}, {0, 0, 50, 20}},
             NaN, NaN, nullptr,
             {{10, 10, 30, 10}, {10, 25, 50, 20}}, 70, 55},
        Case{"vertical, centred in a fixed width, middle",
             [] { return vertical(0, 0, HorizontalAlign::Center, VerticalAlign::Middle); },
             {{0, 0, 20, 10}, {0, 0, 40, 10}},
             100, 60, nullptr,
             {{40, 20, 20, 10}, {30, 30, 40, 10}}, 100, 60},
        Case{"vertical, justified, right padding",
             [] { return vertical(2, 4, HorizontalAlign::Justify); },
             {{0, 0, 20, 10}, {0, 0, 40, 10}},
             100, NaN, nullptr,
             {{4, 4, 92, 10}, {4, 16, 92, 10}}, 100, 30},
        Case{"vertical, justified while measuring takes the widest",
             [] { return vertical(0, 0, HorizontalAlign::Justify); },
             {{0, 0, 20, 10}, {0, 0, 40, 10}},
             NaN, NaN, nullptr,
             {{0, 0, 40, 10}, {0, 10, 40, 10}}, 40, 20},
        Case{"vertical, right aligned, bottom",
             [] { return vertical(0, 0, HorizontalAlign::Right, VerticalAlign::Bottom); },
             {{0, 0, 20, 10}},
             100, 50, nullptr,
             {{80, 40, 20, 10}}, 100, 50},
        Case{"vertical, percent height shares the rest",
             [] { return vertical(0, 0, HorizontalAlign::Left); },
             {{0, 0, 20, 10}, {0, 0, 20, 10}, {0, 0, 20, 10}},
             50, 100,
             [](std::vector<Box*>& b) {
                 // The first box keeps its natural 10, which leaves 90 of the 100. Two equal
                 // shares of 50 give 45 each. The 100 percent width fills the group's 50.
                 b[1]->setLayoutData(std::make_unique<kit::VerticalLayoutData>(100, 50));
                 // Without a percent width the box keeps its natural 20.
                 b[2]->setLayoutData(std::make_unique<kit::VerticalLayoutData>(NaN, 50));
             },
             {{0, 0, 20, 10}, {0, 10, 50, 45}, {0, 55, 20, 45}}, 50, 100},
        Case{"horizontal, gap and padding, middle",
             [] { return horizontal(5, 2, VerticalAlign::Middle); },
             {{0, 0, 10, 10}, {0, 0, 20, 30}},
             NaN, NaN, nullptr,
             {{2, 12, 10, 10}, {17, 2, 20, 30}}, 39, 34},
        Case{"horizontal, justified heights, centred row",
             [] { return horizontal(0, 0, VerticalAlign::Justify, HorizontalAlign::Center); },
             {{0, 0, 10, 10}, {0, 0, 20, 30}},
             100, 40, nullptr,
             {{35, 0, 10, 40}, {45, 0, 20, 40}}, 100, 40},
        Case{"horizontal, percent width",
             [] { return horizontal(0, 0, VerticalAlign::Top); },
             {{0, 0, 10, 10}, {0, 0, 10, 10}},
             100, 10,
             [](std::vector<Box*>& b) {
                 // The percentage applies to what the fixed box leaves over, so 100 percent means
                 // 100 - 10 = 90 and not 100.
                 b[1]->setLayoutData(std::make_unique<kit::HorizontalLayoutData>(100));
             },
             {{0, 0, 10, 10}, {10, 0, 90, 10}}, 100, 10},
        Case{"horizontal, a wrapping share grows the measured row",
             [] { return horizontal(10, 0, VerticalAlign::Middle); },
             {{0, 0, 20, 20}, {0, 0, 150, 10}},
             100, NaN,
             [](std::vector<Box*>& b) {
                 // The share is 100 - 20 - 10 = 70 wide, at which the box wraps to three lines and
                 // 30 high. The row's height therefore has to be measured after the share is
                 // handed out; measured before, it would be 20. The first box is then centred at
                 // (30 - 20) / 2 = 5.
                 b[1]->setWraps(true);
                 b[1]->setLayoutData(std::make_unique<kit::HorizontalLayoutData>(100));
             },
             {{0, 5, 20, 20}, {30, 0, 70, 30}}, 100, 30},
        Case{"tiled rows, square tiles, centred",
             [] {
                 // Square tiles take the largest side, 20. Two of them and the gap make 42 of the
                 // 50, so the rows start at 4, and a box 10 wide is centred in its tile at 4 + 5 =
                 // 9. The third box falls to the second row at 22 + 5 = 27.
                 auto l = std::make_shared<kit::TiledRowsLayout>();
                 l->setGap(2);
                 return l;
             },
             {{0, 0, 10, 20}, {0, 0, 10, 10}, {0, 0, 10, 10}},
             50, NaN, nullptr,
             {{9, 0, 10, 20}, {31, 5, 10, 10}, {9, 27, 10, 10}}, 50, 42},
        Case{"tiled rows, free tiles, justified, padding",
             [] {
                 auto l = std::make_shared<kit::TiledRowsLayout>();
                 // Width and height are now taken apart: the widest box gives 30 and the highest
                 // 15. Inside the padding 64 is free, which holds two columns (30 + 1 + 30 = 61),
                 // the second at 3 + 30 + 1 = 34.
                 l->setUseSquareTiles(false);
                 l->setGap(1);
                 l->setPadding(3);
                 l->setHorizontalAlign(HorizontalAlign::Left);
                 // Justifying both ways stretches each box to its 30 x 15 tile, whatever its
                 // natural size.
                 l->setTileHorizontalAlign(HorizontalAlign::Justify);
                 l->setTileVerticalAlign(VerticalAlign::Justify);
                 return l;
             },
             {{0, 0, 30, 10}, {0, 0, 20, 15}, {0, 0, 10, 10}},
             70, NaN, nullptr,
             {{3, 3, 30, 15}, {34, 3, 30, 15}, {3, 19, 30, 15}}, 70, 37},
        Case{"tiled rows, requested columns",
             [] {
                 auto l = std::make_shared<kit::TiledRowsLayout>();
                 // Ten tiles would fit across 100; the requested count overrides that and puts the
                 // second box below the first.
                 l->setRequestedColumnCount(1);
                 l->setHorizontalAlign(HorizontalAlign::Left);
                 return l;
             },
             {{0, 0, 10, 10}, {0, 0, 10, 10}},
             100, NaN, nullptr,
             {{0, 0, 10, 10}, {0, 10, 10, 10}}, 100, 20},
        Case{"anchor, edges, stretch and centres",
             [] { return std::make_shared<kit::AnchorLayout>(); },
             {{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}},
             200, 100,
             [](std::vector<Box*>& b) {
                 b[0]->setLayoutData(anchors(5, NaN, NaN, 5));
                 // Held by right and bottom only: x = 200 - 5 - 10 = 185 and y = 100 - 5 - 10 =
                 // 85.
                 b[1]->setLayoutData(anchors(NaN, 5, 5, NaN));
                 // Opposite edges stretch the box: 200 - 10 - 10 = 180 wide. With no bottom anchor
                 // the height stays natural.
                 b[2]->setLayoutData(anchors(0, 10, NaN, 10));
                 // Offsets count from the centred place: (200 - 10) / 2 + 20 = 115 and (100 - 10)
                 // / 2 - 10 = 35.
                 b[3]->setLayoutData(anchors(NaN, NaN, NaN, NaN, 20, -10));
             },
             {{5, 5, 10, 10}, {185, 85, 10, 10}, {10, 0, 180, 10}, {115, 35, 10, 10}}, 200, 100},
        Case{"anchor, relative to another control",
             [] { return std::make_shared<kit::AnchorLayout>(); },
             {{0, 0, 10, 30}, {0, 0, 10, 10}},
             100, 100,
             [](std::vector<Box*>& b) {
                 // The second is anchored below the first, though it comes first in order.
                 b[0]->setLayoutData(anchors(4, NaN, NaN, 0));
                 auto data = anchors(6, 0, 0, 0);
                 // The top distance now counts from the first box's lower edge, 4 + 30 + 6 = 40,
                 // and the zero bottom anchor leaves 100 - 40 = 60 for the height. This has to be
                 // set before the data is moved into the box.
                 data->setTopAnchorDisplayObject(b[0]);
                 b[1]->setLayoutData(std::move(data));
             },
             {{0, 4, 10, 30}, {0, 40, 100, 60}}, 100, 100},
        Case{"anchor, measured from margins",
             [] { return std::make_shared<kit::AnchorLayout>(); },
             {{0, 0, 30, 20}},
             NaN, NaN,
             [](std::vector<Box*>& b) { b[0]->setLayoutData(anchors(5, 7, NaN, 3)); },
             {{3, 5, 30, 20}}, 40, 25}),
    [](const ::testing::TestParamInfo<Case>& param) { return "case" + std::to_string(param.index); });

}  // namespace
