#include <gtest/gtest.h>

#include "controls/BaseListRenderer.h"
#include "controls/Spacer.h"
#include "kit/List.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/VerticalLayout.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

using app::BaseListRenderer;
using Phase = platform::NativeTouch::Phase;

class Row : public BaseListRenderer {
public:
    bool refuse = false;
    int longPressCommits = 0;
    int dataCommits = 0;

protected:
    void initialize() override {
        BaseListRenderer::initialize();
        auto content = std::make_unique<app::Spacer>();
        content->setSize(320, 40);
        addChild(std::move(content));
        setBackgroundSkin(std::make_unique<kit::Quad>(320, 40));
    }
    bool canTriggerSelection(kit::DisplayObject*) override { return !refuse; }
    void commitLongPress() override { ++longPressCommits; }
    void commitData() override { ++dataCommits; }
};

// Rows 40 points high; the iPhone stage has 2 pixels per point.
class BaseListRendererTest : public ::testing::Test {
protected:
    BaseListRendererTest() {
        app::Environment::init(world.platform());
        auto created = std::make_unique<kit::List>();
        created->setSize(320, 400);
        created->setItemRendererFactory([] { return std::make_unique<Row>(); });
        created->setDataProvider({std::any(1), std::any(2), std::any(3)});
        list = stage.addChild(std::move(created));
        world.advance(20);
        row = dynamic_cast<Row*>(list->itemToItemRenderer(0));
        connections.emplace_back(row->addEventListener(BaseListRenderer::EVENT_TRIGGERED,
                                                       [this](kit::Event&) { events += "T"; }));
        connections.emplace_back(row->addEventListener(kit::ListItemRenderer::EVENT_CHANGE,
                                                       [this](kit::Event&) { events += "C"; }));
        connections.emplace_back(row->addEventListener(BaseListRenderer::EVENT_LONG_PRESS,
                                                       [this](kit::Event&) { events += "L"; }));
        connections.emplace_back(
            row->addEventListener(kit::Control::EVENT_STATE_CHANGE,
                                  [this](kit::Event&) { states += row->currentState() + " "; }));
    }

    void touch(Phase phase, double x = 100, double y = 20) {
        world.stage().touch({1, phase, x * 2, y * 2});
    }

    sim::World world;
    kit::Stage stage{world.platform()};
    kit::List* list = nullptr;
    Row* row = nullptr;
    std::string events;
    std::string states;
    std::vector<kit::ScopedConnection> connections;
};

TEST_F(BaseListRendererTest, QuickTapSelectsWithoutShowingDown) {
    ASSERT_NE(row, nullptr);
    touch(Phase::Began);
    world.advance(100);
    touch(Phase::Ended);
    world.advance(20);
    EXPECT_EQ(events, "TC");
    EXPECT_EQ(states, "selected ");
    EXPECT_EQ(list->selectedIndex(), 0);
}

TEST_F(BaseListRendererTest, HeldFingerShowsDownThenLongPressesAndSelectsNothing) {
    touch(Phase::Began);
    // The touch reaches the row with the next frame; 200 ms after that it shows "down".
    world.advance(190);
    EXPECT_EQ(row->currentState(), "up");
    world.advance(30);
    EXPECT_EQ(row->currentState(), "down");
    world.advance(300);
    EXPECT_EQ(events, "L");
    touch(Phase::Ended);
    world.advance(20);
    EXPECT_EQ(events, "L");
    EXPECT_EQ(row->longPressCommits, 1);
    EXPECT_EQ(row->currentState(), "up");
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(BaseListRendererTest, ReleaseOutsideDoesNotTrigger) {
    touch(Phase::Began);
    world.advance(250);
    touch(Phase::Moved, 100, 300);
    world.advance(20);
    touch(Phase::Ended, 100, 300);  // over another row
    world.advance(20);
    EXPECT_EQ(events.find('T'), std::string::npos);
    EXPECT_EQ(row->currentState(), "up");
}

TEST_F(BaseListRendererTest, ScrollStartAt100msCancelsThePress) {
    touch(Phase::Began);
    world.advance(100);
    list->dispatchEventWith(kit::Scroller::EVENT_SCROLL_START);
    world.advance(1000);
    touch(Phase::Ended);
    world.advance(20);
    EXPECT_EQ(events, "");
    EXPECT_EQ(states, "");  // never "down"
    EXPECT_EQ(row->currentState(), "up");
}

TEST_F(BaseListRendererTest, RefusedSelectionStaysUp) {
    row->refuse = true;
    touch(Phase::Began);
    world.advance(300);
    touch(Phase::Ended);
    world.advance(20);
    EXPECT_EQ(events, "");
    EXPECT_EQ(row->currentState(), "up");
}

TEST_F(BaseListRendererTest, SelectedRowStaysSelectedAndMultipleSelectionToggles) {
    row->setSelected(true);
    events.clear();
    touch(Phase::Began);
    world.advance(300);
    EXPECT_EQ(row->currentState(), "selected");
    touch(Phase::Ended);
    world.advance(20);
    EXPECT_EQ(events, "T");  // no change: it was selected already

    list->setAllowMultipleSelection(true);
    row->setSelected(true);
    events.clear();
    touch(Phase::Began);
    world.advance(50);
    touch(Phase::Ended);
    world.advance(20);
    EXPECT_EQ(events, "TC");
    EXPECT_EQ(row->currentState(), "up");
}

TEST_F(BaseListRendererTest, NewOwnerAppliesTheDataAgain) {
    int before = row->dataCommits;
    kit::List other;
    row->setOwner(&other);
    world.advance(20);
    EXPECT_GT(row->dataCommits, before);
    row->setOwner(list);
}

}  // namespace
