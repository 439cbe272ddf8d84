/*
 * Checks a grouped list of three groups with six items each: placement, selection, the sticky
 * header and the notice of scrolling. The fixture fills the list, puts it on a stage and runs one
 * frame, so that every test starts with renderers in place. Small item and header renderers of a
 * known height record what the list tells them, and the tests cast back to these types to read the
 * records.
 */
#include <gtest/gtest.h>

#include "kit/GroupedList.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace {

class Item : public kit::GroupedListItemRenderer {
public:
    Item() {
        addChild(std::make_unique<kit::Quad>(100, 50));
        setTapToSelect(true);
    }
    int scrollStarts = 0;

protected:
    void onOwnerScrollStart() override {
        // The base class must still get the call, since overriding replaces its own handling.
        kit::GroupedListItemRenderer::onOwnerScrollStart();
        ++scrollStarts;
    }
};

class Header : public kit::GroupedListHeaderRenderer {
public:
    Header() { addChild(std::make_unique<kit::Quad>(100, 30)); }
    std::string shown;

protected:
    void commitData() override {
        // The pointer form of any_cast gives null instead of throwing when the data is empty or
        // not exactly a std::string; the text is then left empty.
        const auto* text = std::any_cast<std::string>(&data());
        shown = text ? *text : "";
    }
};

class GroupedListTest : public ::testing::Test {
protected:
    GroupedListTest() : stage(world.platform()) {
        auto created = std::make_unique<kit::GroupedList>();
        created->setSize(320, 400);
        created->setItemRendererFactory([] { return std::make_unique<Item>(); });
        created->setHeaderRendererFactory([] { return std::make_unique<Header>(); });
        std::vector<kit::ListGroup> groups;
        for (int g = 0; g < 3; ++g) {
            kit::ListGroup group{std::string("Court ") + std::to_string(g + 1), {}};
            for (int i = 0; i < 6; ++i) {
                // The value encodes its place, so 24 can only be group 2, item 4.
                group.items.emplace_back(g * 10 + i);
            }
            groups.push_back(std::move(group));
        }
        created->setDataProvider(std::move(groups));
        // The stage takes ownership here, and the fixture keeps a plain pointer for the tests.
        list = stage.addChild(std::move(created));
        world.advanceFrames(1);
    }

    sim::World world;
    kit::Stage stage;
    kit::GroupedList* list = nullptr;
};

TEST_F(GroupedListTest, GroupsShowAHeaderAndTheirItemsInOrder) {
    // Each group: a 30 high header and six 50 high rows.
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 3 * 330 - 400);
    // One whole group lies above this header, 30 + 6 * 50 = 330, and the group's first row follows
    // 30 further down.
    EXPECT_DOUBLE_EQ(list->headerRenderer(1)->y(), 330);
    EXPECT_DOUBLE_EQ(list->itemToItemRenderer(1, 0)->y(), 360);
    EXPECT_DOUBLE_EQ(list->itemToItemRenderer(1, 0)->width(), 320);
    EXPECT_EQ(static_cast<Header*>(list->headerRenderer(2))->shown, "Court 3");
    // This row starts at 660 + 30 + 200 = 890, far below the 400 high view, so its renderer has to
    // exist without any scrolling.
    EXPECT_EQ(std::any_cast<int>(list->itemToItemRenderer(2, 4)->data()), 24);
}

TEST_F(GroupedListTest, SingleSelectionByTapAndInCode) {
    int changes = 0;
    auto connection =
        list->addEventListener(kit::GroupedList::EVENT_CHANGE, [&](kit::Event&) { ++changes; });
    world.tap(50, 30 + 75);  // group 0, item 1
    EXPECT_EQ(list->selectedGroupIndex(), 0);
    EXPECT_EQ(list->selectedItemIndex(), 1);
    EXPECT_EQ(std::any_cast<int>(*list->selectedItem()), 1);
    world.tap(50, 30 + 75);  // tapping it again keeps it selected
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(list->itemToItemRenderer(0, 1)->isSelected());

    // A selection made in code raises the change event too, and it takes the mark off the row
    // selected before.
    list->setSelectedLocation(1, 2);
    EXPECT_FALSE(list->itemToItemRenderer(0, 1)->isSelected());
    EXPECT_TRUE(list->itemToItemRenderer(1, 2)->isSelected());
    EXPECT_EQ(changes, 2);
}

TEST_F(GroupedListTest, TheStickyHeaderFollowsTheTopGroupAndIsPushedByTheNext) {
    list->setIsStickyHeader(true);
    world.advanceFrames(1);
    ASSERT_TRUE(list->stickyHeader() == nullptr || !list->stickyHeader()->visible());

    list->setVerticalScrollPosition(100);  // inside the first group
    // Fetched once and used to the end: the same renderer is expected to take on the second
    // group's text.
    auto* sticky = static_cast<Header*>(list->stickyHeader());
    ASSERT_NE(sticky, nullptr);
    world.advanceFrames(1);
    EXPECT_TRUE(sticky->visible());
    EXPECT_EQ(sticky->shown, "Court 1");
    EXPECT_DOUBLE_EQ(sticky->y(), 0);

    list->setVerticalScrollPosition(310);  // the second header is 20 below the top
    // The next header, 30 high, is 330 - 310 = 20 from the top, so 10 of the sticky one is pushed
    // out. No frame runs in between: scrolling alone must move it.
    EXPECT_DOUBLE_EQ(sticky->y(), -10);

    list->setVerticalScrollPosition(400);
    world.advanceFrames(1);
    EXPECT_EQ(sticky->shown, "Court 2");
    EXPECT_DOUBLE_EQ(sticky->y(), 0);
}

TEST_F(GroupedListTest, ItemsHearTheListStartScrolling) {
    // The finger starts on item 1, which spans 80 to 130, and travels 60 upwards. That counts as a
    // scroll, so the item is told once and is not selected although it selects on tap.
    world.drag(50, 100, 50, 40, 68);
    EXPECT_EQ(static_cast<Item*>(list->itemToItemRenderer(0, 1))->scrollStarts, 1);
    EXPECT_EQ(list->selectedGroupIndex(), -1);
}

}  // namespace
