/*
 * Checks that a list hands its stored items to its rows without copying them, and that rows let go
 * of items that have been replaced. Items count their own copies in a shared counter, which is
 * reset after the setup and read after scrolling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/scroll/ScrollFixture.h"

namespace scrolltest {
namespace {

// An item that counts its copies: a list reusing rows as it scrolls must not copy items.
struct CountedItem {
    explicit CountedItem(int v, std::shared_ptr<int> counter)
        : value(v), copies(std::move(counter)) {}
    // Declaring this suppresses the implicit move operations, so a move of an item falls back to a
    // copy and is counted as well.
    CountedItem(const CountedItem& other) : value(other.value), copies(other.copies) { ++*copies; }
    CountedItem& operator=(const CountedItem& other) {
        value = other.value;
        copies = other.copies;
        ++*copies;
        return *this;
    }
    int value = 0;
    std::shared_ptr<int> copies;
};

class ListDataViewTest : public ScrollFixture {};

TEST_F(ListDataViewTest, ReusedRowsShowTheListsItemsWithoutCopies) {
    kit::List* list = addList(500, 320, 50);
    auto copies = std::make_shared<int>(0);
    std::vector<std::any> items;
    for (int i = 0; i < 500; ++i) {
        items.emplace_back(CountedItem(i, copies));
    }
    *copies = 0;
    // Moving the vector hands over its storage, so the items stay uncopied.
    list->setDataProvider(std::move(items));
    world.advanceFrames(1);
    // Two far jumps down, then back near the top, force rows to be reused. Position 300 puts item
    // 6 first, as 300 / 50 = 6.
    for (double position : {4000.0, 12000.0, 300.0}) {
        list->setVerticalScrollPosition(position);
        world.advanceFrames(1);
    }
    EXPECT_EQ(*copies, 0);
    const kit::ListItemRenderer* row = list->itemToItemRenderer(6);
    ASSERT_NE(row, nullptr);
    // Cast to a reference, since a cast to a value would make a copy.
    EXPECT_EQ(std::any_cast<const CountedItem&>(row->data()).value, 6);

    // New items replace the old ones: no row looks at an item that is gone.
    list->setDataProvider({std::any(CountedItem(41, copies)), std::any(CountedItem(42, copies))});
    // Checked before the next frame. A missing or empty row passes; one that still shows the old
    // item 6 does not.
    EXPECT_FALSE(list->itemToItemRenderer(0) && list->itemToItemRenderer(0)->data().has_value() &&
                 std::any_cast<const CountedItem&>(list->itemToItemRenderer(0)->data()).value == 6);
    world.advanceFrames(1);
    ASSERT_NE(list->itemToItemRenderer(1), nullptr);
    EXPECT_EQ(std::any_cast<const CountedItem&>(list->itemToItemRenderer(1)->data()).value, 42);
}

}  // namespace
}  // namespace scrolltest
