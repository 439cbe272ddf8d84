/*
 * Runs one set of press and selection tests against a row of a plain list and a row of a grouped
 * list. The fixture puts a list on a stage, finds its first row and records the row's events as
 * letters and its states as words, so one string comparison checks both what happened and in which
 * order. Touches only take effect as the virtual clock advances, so the tests steer the press
 * delays by the time they let pass.
 */
#include <gtest/gtest.h>

#include "controls/BaseGroupedListRenderer.h"
#include "controls/BaseListRenderer.h"
#include "kit/GroupedList.h"
#include "kit/List.h"
#include "kit/Quad.h"
#include "kit/Spacer.h"
#include "kit/Stage.h"
#include "kit/VerticalLayout.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

using app::BaseGroupedListRenderer;
using app::BaseListRenderer;
using Phase = platform::NativeTouch::Phase;

// Works over either row base and counts the hook calls that send no event of their own here.
// Members of the base need `this->`, as the base depends on the template argument.
template <typename Base>
class Row : public Base {
public:
    // Read at each query, so a test can switch it on after the list has made the row.
    bool refuse = false;
    int longPressCommits = 0;
    int dataCommits = 0;

protected:
    void initialize() override {
        Base::initialize();
        // This fixed content gives the row its 40 points of height, on which the touch positions
        // in the tests rely.
        auto content = std::make_unique<kit::Spacer>();
        content->setSize(320, 40);
        this->addChild(std::move(content));
        this->setBackgroundSkin(std::make_unique<kit::Quad>(320, 40));
    }
    bool canTriggerSelection(kit::DisplayObject*) override { return !refuse; }
    void commitLongPress() override { ++longPressCommits; }
    void commitData() override { ++dataCommits; }
};

// The two row bases behave alike; these tell the tests how to reach a row of each.
struct PlainRows {
    using ListType = kit::List;
    using RowType = Row<BaseListRenderer>;
    static std::unique_ptr<ListType> make() {
        auto list = std::make_unique<kit::List>();
        list->setItemRendererFactory([] { return std::make_unique<RowType>(); });
        list->setDataProvider({std::any(1), std::any(2), std::any(3)});
        return list;
    }
    static RowType* first(ListType& list) {
        // Null when the list has no renderer for the item yet, or one of another type.
        return dynamic_cast<RowType*>(list.itemToItemRenderer(0));
    }
    static bool firstSelected(ListType& list) { return list.selectedIndex() == 0; }
};

struct GroupedRows {
    using ListType = kit::GroupedList;
    using RowType = Row<BaseGroupedListRenderer>;
    static std::unique_ptr<ListType> make() {
        auto list = std::make_unique<kit::GroupedList>();
        list->setItemRendererFactory([] { return std::make_unique<RowType>(); });
        // Each entry is a header followed by its items, so the first row is item 0 of group 0.
        list->setDataProvider({{std::any(std::string("A")), {std::any(1), std::any(2)}},
                               {std::any(std::string("B")), {std::any(3)}}});
        return list;
    }
    static RowType* first(ListType& list) {
        return dynamic_cast<RowType*>(list.itemToItemRenderer(0, 0));
    }
    static bool firstSelected(ListType& list) {
        // Both indices are needed: item 0 alone would also match the first row of group "B".
        return list.selectedGroupIndex() == 0 && list.selectedItemIndex() == 0;
    }
};

// Rows 40 points high; the iPhone stage has 2 pixels per point.
template <typename Rows>
class RowStatesTest : public ::testing::Test {
protected:
    using RowType = typename Rows::RowType;

    RowStatesTest() {
        app::Environment::init(world.platform());
        auto created = Rows::make();
        created->setSize(320, 400);
        // The stage takes ownership; `list` and `row` only observe and dangle once the list is
        // disposed.
        list = stage.addChild(std::move(created));
        // More than one 17 ms frame, which gives the list the chance to create its rows before one
        // is looked up.
        world.advance(20);
        row = Rows::first(*list);
        // A fatal assertion cannot be used in a constructor, so a missing row stays null and each
        // test checks for it first.
        if (!row) {
            return;
        }
        listen(RowType::EVENT_TRIGGERED, "T");
        listen(RowType::EVENT_CHANGE, "C");
        listen(RowType::EVENT_LONG_PRESS, "L");
        // Reads the state as the event arrives and adds a space after it, hence "selected " in the
        // expectations.
        connections.emplace_back(
            row->addEventListener(kit::Control::EVENT_STATE_CHANGE,
                                  [this](kit::Event&) { states += row->currentState() + " "; }));
    }

    void listen(std::string_view type, const char* mark) {
        // The connection is kept because dropping a scoped connection ends the listening.
        connections.emplace_back(
            row->addEventListener(type, [this, mark](kit::Event&) { events += mark; }));
    }

    // Advances no time; the caller must do so before it looks at the result.
    void touch(Phase phase, double x = 100, double y = 20) { world.touch(phase, x, y); }

    void tap(std::int64_t holdMs = 50) {
        touch(Phase::Began);
        world.advance(holdMs);
        touch(Phase::Ended);
        world.advance(20);
    }

    bool firstSelected() { return Rows::firstSelected(*list); }

    // The order matters for teardown: the connections go first, then the stage with its rows, and
    // the World they run on last.
    sim::World world;
    kit::Stage stage{world.platform()};
    typename Rows::ListType* list = nullptr;
    RowType* row = nullptr;
    std::string events;
    std::string states;
    std::vector<kit::ScopedConnection> connections;
};

using RowKinds = ::testing::Types<PlainRows, GroupedRows>;
TYPED_TEST_SUITE(RowStatesTest, RowKinds);

TYPED_TEST(RowStatesTest, QuickTapSelectsWithoutShowingDown) {
    ASSERT_NE(this->row, nullptr);
    // 100 ms is below the 200 ms delay, so "down" never appears in the states. "TC" also fixes the
    // order: the trigger comes before the change.
    this->tap(100);
    EXPECT_EQ(this->events, "TC");
    EXPECT_EQ(this->states, "selected ");
    EXPECT_TRUE(this->firstSelected());
}

TYPED_TEST(RowStatesTest, HeldFingerShowsDownThenLongPressesAndSelectsNothing) {
    ASSERT_NE(this->row, nullptr);
    this->touch(Phase::Began);
    // The touch reaches the row with the next frame; 200 ms after that it shows "down".
    this->world.advance(190);
    EXPECT_EQ(this->row->currentState(), "up");
    // Now 220 ms after the touch, past the 217 ms made of one frame of 17 ms and the 200 ms delay.
    this->world.advance(30);
    EXPECT_EQ(this->row->currentState(), "down");
    // At 520 ms the long press has fired; the release that follows must add no "T".
    this->world.advance(300);
    EXPECT_EQ(this->events, "L");
    this->touch(Phase::Ended);
    this->world.advance(20);
    EXPECT_EQ(this->events, "L");
    EXPECT_EQ(this->row->longPressCommits, 1);
    EXPECT_EQ(this->row->currentState(), "up");
    EXPECT_FALSE(this->firstSelected());
}

TYPED_TEST(RowStatesTest, ReleaseOutsideDoesNotTrigger) {
    ASSERT_NE(this->row, nullptr);
    this->touch(Phase::Began);
    // Long enough for the row to be "down" before the finger leaves it, so the test covers leaving
    // a visible press.
    this->world.advance(250);
    this->touch(Phase::Moved, 100, 300);
    this->world.advance(20);
    this->touch(Phase::Ended, 100, 300);  // over another row
    this->world.advance(20);
    EXPECT_EQ(this->events.find('T'), std::string::npos);
    EXPECT_EQ(this->row->currentState(), "up");
}

TYPED_TEST(RowStatesTest, ScrollStartAt100msCancelsThePress) {
    ASSERT_NE(this->row, nullptr);
    this->touch(Phase::Began);
    this->world.advance(100);
    // Sent by hand, so the finger has not moved and only this event can cancel the press.
    this->list->dispatchEventWith(kit::Scroller::EVENT_SCROLL_START);
    // Goes well past the times for "down" and the long press, to show that both were dropped and
    // not merely postponed.
    this->world.advance(1000);
    this->touch(Phase::Ended);
    this->world.advance(20);
    EXPECT_EQ(this->events, "");
    EXPECT_EQ(this->states, "");  // never "down"
    EXPECT_EQ(this->row->currentState(), "up");
}

TYPED_TEST(RowStatesTest, RefusedSelectionStaysUp) {
    ASSERT_NE(this->row, nullptr);
    this->row->refuse = true;
    // Holds past the 217 ms at which an accepting row would show "down".
    this->tap(300);
    EXPECT_EQ(this->events, "");
    EXPECT_EQ(this->row->currentState(), "up");
}

TYPED_TEST(RowStatesTest, SelectedRowStaysSelectedWhenTappedAgain) {
    ASSERT_NE(this->row, nullptr);
    this->row->setSelected(true);
    // Drops what setSelected() itself recorded, so that only the tap counts.
    this->events.clear();
    this->touch(Phase::Began);
    this->world.advance(300);
    EXPECT_EQ(this->row->currentState(), "selected");
    this->touch(Phase::Ended);
    this->world.advance(20);
    EXPECT_EQ(this->events, "T");  // no change: it was selected already
    EXPECT_EQ(this->row->currentState(), "selected");
}

TYPED_TEST(RowStatesTest, DisabledRowTakesNoPress) {
    ASSERT_NE(this->row, nullptr);
    this->row->setEnabled(false);
    // 600 ms exceeds the 520 ms by which an enabled row has long-pressed, so this rules out the
    // long press as well as the tap.
    this->tap(600);
    EXPECT_EQ(this->events, "");
    EXPECT_EQ(this->row->currentState(), "up");
}

TYPED_TEST(RowStatesTest, NewOwnerAppliesTheDataAgain) {
    ASSERT_NE(this->row, nullptr);
    int before = this->row->dataCommits;
    typename TypeParam::ListType other;
    this->row->setOwner(&other);
    this->world.advance(20);
    // Asks for more commits, not an exact number, as the frame may apply the data more than once.
    EXPECT_GT(this->row->dataCommits, before);
    // `other` dies at the end of this test while the row lives on in the fixture, so the row must
    // not keep it as owner.
    this->row->setOwner(this->list);
}

TYPED_TEST(RowStatesTest, AChoiceThatEndsTheListIsSafe) {
    ASSERT_NE(this->row, nullptr);
    // A menu row's choice may go back to a new root screen, ending the list under the finger.
    this->connections.emplace_back(
        this->row->addEventListener(TypeParam::RowType::EVENT_TRIGGERED, [this](kit::Event&) {
            // Disposes the list while its row is still dispatching the trigger, which is the case
            // under test.
            this->stage.removeChild(this->list, true);
            this->list = nullptr;
            this->row = nullptr;
        }));
    // tap() goes through the World and not the row, so its last steps still work once the row is
    // gone.
    this->tap();
    // No "C" follows, as the row was gone before a selection could change.
    EXPECT_EQ(this->events, "T");
    EXPECT_EQ(this->stage.numChildren(), 0U);
}

using PlainRowTest = RowStatesTest<PlainRows>;

// Plain lists only. In contrast to single selection, a tap on a selected row does report a change
// here, and the row returns to "up".
TEST_F(PlainRowTest, MultipleSelectionTogglesASelectedRow) {
    ASSERT_NE(row, nullptr);
    list->setAllowMultipleSelection(true);
    row->setSelected(true);
    events.clear();
    tap();
    EXPECT_EQ(events, "TC");
    EXPECT_EQ(row->currentState(), "up");
}

}  // namespace
