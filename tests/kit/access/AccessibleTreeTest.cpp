/*
 * Checks the tree of accessible elements that the kit makes of its display objects, together with
 * the keyboard focus and the announcements that belong to it. The tests put controls on a Stage
 * driven by a simulated World, advance it by a frame or more so that the tree catches up, and then
 * look nodes up by name or index. Keys enter through the world's application and show up as a
 * moved focus, a pressed button or a scrolled list. Time passes only when a test advances it, so
 * waits and animations end at known moments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/HorizontalLayout.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/PopUpManager.h"
#include "kit/ProgressBar.h"
#include "kit/Quad.h"
#include "kit/Screen.h"
#include "kit/StackScreenNavigator.h"
#include "kit/Stage.h"
#include "kit/ToggleButton.h"
#include "kit/access/Accessibility.h"
#include "kit/access/Accessible.h"
#include "kit/scroll/ScrollFixture.h"
#include "platform/sim/World.h"

namespace {

using kit::access::AccessibleNode;
using kit::access::AccessibleRole;

// The order of the members matters: the stage is built from the world's platform, and access
// refers to an object reached through the stage.
class AccessibleTreeTest : public ::testing::Test {
protected:
    AccessibleTreeTest() : stage(world.platform()), access(stage.accessibility()) {}

    kit::Button* addButton(kit::DisplayObjectContainer& parent, const std::string& label, double x,
                           double y) {
        auto* button = parent.addChild(std::make_unique<kit::Button>());
        button->setLabel(label);
        // The skin gives the button its size, 80 by 30, which the positions in the tests reckon
        // with.
        button->setDefaultSkin(std::make_unique<kit::Quad>(80, 30));
        button->setPosition(x, y);
        return button;
    }

    // Null when no element has that name. The pointer leads into the tree's own list of nodes, so
    // look the node up again after a change instead of keeping it.
    const AccessibleNode* node(const std::string& name) {
        const int index = access.tree().find(name);
        return index < 0 ? nullptr : &access.tree().nodes()[static_cast<std::size_t>(index)];
    }

    // The names of the tree's elements in reading order (the root left out).
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int index : access.tree().readingOrder()) {
            // Index 0 is the root, which is no element of its own.
            if (index != 0) {
                out.push_back(access.tree().nodes()[static_cast<std::size_t>(index)].name);
            }
        }
        return out;
    }

    // Empty when nothing has the focus, and also when the focused object is not in the tree.
    std::string focusName() {
        const int index = access.tree().indexOf(access.focus());
        return index < 0 ? "" : access.tree().nodes()[static_cast<std::size_t>(index)].name;
    }

    // Takes the same way as a key of the platform; with shift the focus goes backwards.
    void tab(bool shift = false) { world.application().keyDown(platform::KEY_TAB, shift); }

    sim::World world;
    kit::Stage stage;
    kit::access::Accessibility& access;
};

// One control and what the tree makes of it by default.
struct DefaultCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::function<void(kit::Stage&)> build;
    AccessibleRole role;
    const char* expectedName;
    const char* value;
    // Without the focusable flag, which the test masks out before it compares.
    kit::access::AccessibleStates states;
    bool pressable;
};

// GoogleTest finds this by its name and prints the case with it; otherwise a failure would show
// the raw bytes of the struct.
void PrintTo(const DefaultCase& c, std::ostream* out) {
    *out << c.name;
}

class AccessibleDefaultsTest : public AccessibleTreeTest,
                               public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(AccessibleDefaultsTest, ControlsDescribeThemselves) {
    const DefaultCase& c = GetParam();
    c.build(stage);
    world.advanceFrames(1);
    const auto& nodes = access.tree().nodes();
    // The root and the control. The count also catches a label or skin inside the control that
    // turns up as an element.
    ASSERT_EQ(nodes.size(), 2u) << "one element below the root";
    const AccessibleNode& element = nodes[1];
    EXPECT_EQ(element.role, c.role);
    EXPECT_EQ(element.name, c.expectedName);
    EXPECT_EQ(element.value, c.value);
    // Focusable is left out of the comparison, so the cases list only the states that set them
    // apart.
    EXPECT_EQ(element.states & ~kit::access::STATE_FOCUSABLE, c.states);
    EXPECT_EQ(element.pressable, c.pressable);
    EXPECT_TRUE(element.children.empty()) << "its insides are no elements of their own";
}

std::unique_ptr<kit::Button> button(const char* label) {
    auto made = std::make_unique<kit::Button>();
    made->setLabel(label);
    made->setDefaultSkin(std::make_unique<kit::Quad>(80, 30));
    return made;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleDefaultsTest,
    ::testing::Values(
        DefaultCase{"ButtonByItsLabel", [](kit::Stage& s) { s.addChild(button("Next day")); },
                    AccessibleRole::Button, "Next day", "", 0, true},
        DefaultCase{"DisabledButton",
                    [](kit::Stage& s) { s.addChild(button("Scan now"))->setEnabled(false); },
                    AccessibleRole::Button, "Scan now", "", kit::access::STATE_DISABLED, false},
        DefaultCase{"SelectedToggleIsPressed",
                    [](kit::Stage& s) {
                        auto toggle = std::make_unique<kit::ToggleButton>();
                        toggle->setLabel("Play");
                        toggle->setDefaultSkin(std::make_unique<kit::Quad>(80, 30));
                        // A toggle keeps the role of a button, and its selection is told as the
                        // pressed state.
                        toggle->setSelected(true);
                        s.addChild(std::move(toggle));
                    },
                    AccessibleRole::Button, "Play", "", kit::access::STATE_PRESSED, true},
        DefaultCase{"LabelIsStaticText",
                    [](kit::Stage& s) {
                        s.addChild(std::make_unique<kit::Label>())->setText("Order of play");
                    },
                    AccessibleRole::StaticText, "Order of play", "", 0, false},
        DefaultCase{"NamedPicture",
                    [](kit::Stage& s) {
                        // A plain quad with no name stands beside the image. It must not become an
                        // element, or the tree would have three nodes instead of two.
                        auto* picture = s.addChild(std::make_unique<kit::Quad>(50, 50));
                        (void)picture;
                        auto image = std::make_unique<kit::Image>();
                        image->setSize(40, 40);
                        image->accessible().setName("Centre Court at dusk");
                        s.addChild(std::move(image));
                    },
                    AccessibleRole::Image, "Centre Court at dusk", "", 0, false},
        DefaultCase{"ProgressBarHasItsValue",
                    [](kit::Stage& s) {
                        auto bar = std::make_unique<kit::ProgressBar>();
                        bar->setSize(100, 10);
                        // The value is told as a percentage, so 0.4 reads as "40%".
                        bar->setValue(0.4);
                        s.addChild(std::move(bar));
                    },
                    AccessibleRole::ProgressBar, "", "40%", 0, false},
        DefaultCase{"AppSettingsWin",
                    [](kit::Stage& s) {
                        // The label is empty, so the name can only come from the setting; the busy
                        // state is likewise set by hand and not derived from the button.
                        auto* made = s.addChild(button(""));
                        made->accessible().setName("Back");
                        made->accessible().setState(kit::access::STATE_BUSY, true);
                    },
                    AccessibleRole::Button, "Back", "", kit::access::STATE_BUSY, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AccessibleTreeTest, APictureWithoutANameIsDecoration) {
    auto image = std::make_unique<kit::Image>();
    image->setSize(40, 40);
    stage.addChild(std::move(image));
    world.advanceFrames(1);
    // Only the root is left.
    EXPECT_EQ(access.tree().nodes().size(), 1u);
}

TEST_F(AccessibleTreeTest, AListReadsItsRowsByTheirTexts) {
    auto list = std::make_unique<kit::List>();
    list->setSize(320, 200);
    list->setItemRendererFactory([] {
        auto row = std::make_unique<scrolltest::Row>(320, 50);
        row->setTapToSelect(true);
        // The row is given no name of its own, so "Row" has to come from the label inside it.
        auto* label = row->addChild(std::make_unique<kit::Label>());
        label->setText("Row");
        return row;
    });
    list->setDataProvider(scrolltest::numbers(20));
    kit::List* raw = stage.addChild(std::move(list));
    world.advanceFrames(2);
    const auto& tree = access.tree();
    const int index = tree.indexOf(raw);
    ASSERT_GE(index, 0);
    const AccessibleNode& listNode = tree.nodes()[static_cast<std::size_t>(index)];
    EXPECT_EQ(listNode.role, AccessibleRole::List);
    EXPECT_TRUE(listNode.isFocusable()) << "a list that scrolls takes the focus";
    // Only the rows in view (200 points of 50-point rows) are elements.
    ASSERT_EQ(listNode.children.size(), 4u);
    for (int child : listNode.children) {
        const AccessibleNode& row = tree.nodes()[static_cast<std::size_t>(child)];
        EXPECT_EQ(row.role, AccessibleRole::ListItem);
        EXPECT_EQ(row.name, "Row");
        EXPECT_TRUE(row.pressable);
    }
}

// Each button left out has a reason of its own: not visible, fully transparent, to the right of
// the stage, hidden by its settings, or cut off by a clip rectangle.
TEST_F(AccessibleTreeTest, HiddenAndOffscreenObjectsAreOutOfTheTree) {
    addButton(stage, "Shown", 0, 0);
    addButton(stage, "Invisible", 0, 40)->setVisible(false);
    addButton(stage, "Transparent", 0, 80)->setAlpha(0);
    addButton(stage, "Beside the stage", stage.stageWidth() + 10, 0);
    addButton(stage, "Settings say hidden", 0, 120)->accessible().setHidden(true);
    auto* strip = stage.addChild(std::make_unique<kit::Sprite>());
    strip->setPosition(0, 200);
    // The strip shows 100 points of its width. The button at 0 is 80 wide and lies inside; the one
    // at 150 begins beyond the edge, although it would still fit on the stage.
    strip->setClipRect(kit::Rectangle{0, 0, 100, 30});
    addButton(*strip, "In the strip", 0, 0);
    addButton(*strip, "Scrolled out of the strip", 150, 0);
    world.advanceFrames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Shown", "In the strip"}));
}

TEST_F(AccessibleTreeTest, TheFocusedObjectStaysFlaggedOffscreen) {
    auto* button = addButton(stage, "Row 12", 0, 0);
    world.advanceFrames(1);
    access.setFocus(button);
    // The button is 30 high, so at -200 it lies wholly above the stage and would drop out of the
    // tree if it did not have the focus.
    button->setY(-200);
    world.advanceFrames(1);
    const AccessibleNode* focused = node("Row 12");
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->has(kit::access::STATE_OFFSCREEN));
    EXPECT_TRUE(focused->has(kit::access::STATE_FOCUSED));
    access.setFocus(nullptr);
    // No frame is advanced after the focus is cleared: the next lookup must already do without the
    // button.
    EXPECT_EQ(node("Row 12"), nullptr);
}

TEST_F(AccessibleTreeTest, TabFollowsTheReadingOrderAndSkipsWhatCannotBeUsed) {
    // Added out of order: reading goes by place, top to bottom, then left to right.
    addButton(stage, "Bottom right", 100, 100);
    addButton(stage, "Top right", 100, 0);
    addButton(stage, "Disabled", 0, 50)->setEnabled(false);
    // Two points lower than "Top right" and still read before it: so small a difference counts as
    // the same line, and within a line the left one comes first.
    addButton(stage, "Top left", 0, 2);
    addButton(stage, "Bottom left", 0, 100);
    stage.addChild(std::make_unique<kit::Label>())->setText("Just text");
    world.advanceFrames(1);
    std::vector<std::string> visited;
    // Four buttons can be used, so the fifth Tab shows that the focus starts again at the first.
    // The disabled button and the label are passed over.
    for (int i = 0; i < 5; ++i) {
        tab();
        visited.push_back(focusName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"Top left", "Top right", "Bottom left",
                                                 "Bottom right", "Top left"}));
    // Going back from the first element wraps round to the last.
    tab(true);
    EXPECT_EQ(focusName(), "Bottom right");
    // The focus was moved with the keyboard, so its ring has to show.
    EXPECT_TRUE(access.isRingVisible());
}

TEST_F(AccessibleTreeTest, EnterPressesTheFocusedButton) {
    auto* button = addButton(stage, "Live scores", 0, 0);
    int triggered = 0;
    auto c =
        button->addEventListener(kit::Button::EVENT_TRIGGERED, [&](kit::Event&) { ++triggered; });
    world.advanceFrames(1);
    // keyDown returns whether the key was used; with no focus Enter is left to others.
    EXPECT_FALSE(world.application().keyDown(platform::KEY_ENTER)) << "nothing focused yet";
    tab();
    EXPECT_TRUE(world.application().keyDown(platform::KEY_ENTER));
    EXPECT_TRUE(world.application().keyDown(platform::KEY_SPACE));
    EXPECT_EQ(triggered, 2);
    // Pressing by a node's id is a third way to the same event, and needs no key.
    EXPECT_TRUE(access.pressId(node("Live scores")->id));
    EXPECT_EQ(triggered, 3);
}

TEST_F(AccessibleTreeTest, AModalPopUpHidesWhatLiesBelowAndHoldsTheFocus) {
    auto* below = addButton(stage, "Below", 0, 0);
    world.advanceFrames(1);
    access.setFocus(below, true);
    auto popUp = std::make_unique<kit::Sprite>();
    addButton(*popUp, "OK", 0, 0);
    addButton(*popUp, "Cancel", 100, 0);
    kit::Sprite* raw = kit::PopUpManager::forStage(stage).addPopUp(std::move(popUp));
    world.advanceFrames(1);

    const auto& tree = access.tree();
    // While the pop-up is open, the dialog is the only child of the root, so everything below it
    // is out of reach for a reader.
    ASSERT_EQ(tree.root().children.size(), 1u);
    const AccessibleNode& dialog = tree.nodes()[static_cast<std::size_t>(tree.root().children[0])];
    EXPECT_EQ(dialog.role, AccessibleRole::Dialog);
    EXPECT_TRUE(dialog.has(kit::access::STATE_MODAL));
    EXPECT_EQ(node("Below"), nullptr);
    EXPECT_EQ(access.focus(), raw) << "the dialog takes the focus";
    // Four steps are more than the two buttons of the dialog, so the focus goes round at least
    // once and would come upon "Below" if it could get out.
    for (int i = 0; i < 4; ++i) {
        tab();
        EXPECT_NE(access.focus(), below);
    }

    kit::PopUpManager::forStage(stage).removePopUp(raw, true);
    world.advanceFrames(1);
    EXPECT_EQ(access.focus(), below) << "the focus comes back where it was";
    EXPECT_NE(node("Below"), nullptr);
}

TEST_F(AccessibleTreeTest, AFocusedObjectThatHidesTakesTheFocusWithIt) {
    auto* button = addButton(stage, "Stop", 0, 0);
    addButton(stage, "Other", 0, 50);
    world.advanceFrames(1);
    access.setFocus(button, true);
    button->setVisible(false);
    world.advanceFrames(1);
    // The focus is given up, not kept on an object that can no longer be seen.
    EXPECT_EQ(access.focus(), nullptr);
    tab();
    EXPECT_EQ(focusName(), "Other");
}

TEST_F(AccessibleTreeTest, ALiveRegionTellsAtMostOneMessageIn15Seconds) {
    auto* ticker = stage.addChild(std::make_unique<kit::Label>());
    ticker->accessible().setLive(kit::access::LivePoliteness::Polite);
    std::vector<std::string> told;
    auto c = access.addEventListener(
        kit::access::Accessibility::EVENT_ANNOUNCEMENT, [&](kit::Event& event) {
            // The event carries its data as std::any; the cast throws if it holds another type
            // than Announcement.
            told.push_back(std::any_cast<kit::access::Announcement>(event.data()).text);
        });
    kit::access::Accessibility::announceFrom(*ticker, "Kovalenko wins");
    world.advance(5000);
    kit::access::Accessibility::announceFrom(*ticker, "Rain delay");
    world.advance(5000);
    kit::access::Accessibility::announceFrom(*ticker, "Play resumes");
    // The first message is told at once. The other two come 5 and 10 seconds later, inside the 15
    // seconds, and have to wait.
    EXPECT_EQ(told, (std::vector<std::string>{"Kovalenko wins"}));
    // This makes 14.9 seconds since the first message, just short of the limit; the next 200 ms go
    // past it. "Rain delay" is never told, because the newer message took its place.
    world.advance(4900);
    EXPECT_EQ(told.size(), 1u);
    world.advance(200);
    EXPECT_EQ(told, (std::vector<std::string>{"Kovalenko wins", "Play resumes"}))
        << "only the newest waiting message, 15 s after the last";
    world.advance(20000);
    kit::access::Accessibility::announceFrom(*ticker, "Semi-final at 14:00");
    // Twenty seconds have passed since the last message, so this one need not wait for a frame or
    // a timer.
    EXPECT_EQ(told.size(), 3u) << "told at once after a quiet time";
}

// A screen with a title and one button. The button is called "Next" on each such screen, so the
// tests tell screens apart by their title.
class TitledScreen : public kit::Screen {
public:
    explicit TitledScreen(const std::string& title) {
        auto* header = addChild(std::make_unique<kit::Header>());
        header->setTitle(title);
        header->setSize(320, 44);
        auto* button = addChild(std::make_unique<kit::Button>());
        button->setLabel("Next");
        button->setDefaultSkin(std::make_unique<kit::Quad>(80, 30));
        button->setY(100);
    }
};

TEST_F(AccessibleTreeTest, AScreenChangeMovesTheFocusToTheNewScreensTitle) {
    auto* navigator = stage.addChild(std::make_unique<kit::StackScreenNavigator>());
    for (const char* title : {"Menu", "Live scores"}) {
        // The factory runs later, when its screen is shown, so it keeps its own copy of the
        // pointer; the text is a literal and stays valid.
        navigator->addScreen(title, kit::StackScreenNavigatorItem(
                                        [title] { return std::make_unique<TitledScreen>(title); }));
    }
    navigator->setRootScreenID("Menu");
    world.advanceFrames(2);
    tab();
    // Tab passes over the title of the first screen: a heading is read but is no stop for the key.
    EXPECT_EQ(focusName(), "Next");
    navigator->pushScreen("Live scores");
    // Gives the change of screens time to end before the focus is looked at.
    world.advance(1000);
    const int focused = access.tree().indexOf(access.focus());
    ASSERT_GE(focused, 0);
    const AccessibleNode& title = access.tree().nodes()[static_cast<std::size_t>(focused)];
    EXPECT_EQ(title.role, AccessibleRole::Heading);
    EXPECT_EQ(title.name, "Live scores");
    tab();
    // This is the button of the new screen. The focus on the title serves as the starting point,
    // although Tab alone would not stop there.
    EXPECT_EQ(focusName(), "Next") << "Tab goes on from the title";
}

TEST_F(AccessibleTreeTest, ArrowsAndPageKeysScrollTheListAndPagePagers) {
    auto list = std::make_unique<kit::List>();
    list->setSize(320, 200);
    list->setItemRendererFactory([] { return std::make_unique<scrolltest::Row>(320, 50); });
    list->setDataProvider(scrolltest::numbers(20));
    kit::List* raw = stage.addChild(std::move(list));
    world.advanceFrames(2);
    // The test gives nothing the focus first; the key finds the list all the same.
    world.application().keyDown(platform::KEY_DOWN);
    // Scrolling takes time, so the position is read only after half a second.
    world.advance(500);
    EXPECT_DOUBLE_EQ(raw->verticalScrollPosition(), kit::access::Accessibility::ARROW_STEP);
    world.application().keyDown(platform::KEY_PAGE_DOWN);
    world.advance(500);
    EXPECT_DOUBLE_EQ(raw->verticalScrollPosition(),
                     kit::access::Accessibility::ARROW_STEP + raw->viewHeight());
    // Both keys come without time between them, so the second has to count from where the first is
    // heading and not from where the list stands. One page and one step back undo the two moves
    // above and end at 0.
    world.application().keyDown(platform::KEY_PAGE_UP);
    world.application().keyDown(platform::KEY_UP);
    world.advance(500);
    EXPECT_DOUBLE_EQ(raw->verticalScrollPosition(), 0);

    // Takes the first list off the stage, so that the keys below can only mean the pager.
    raw->removeFromParent(true);
    auto pager = std::make_unique<kit::List>();
    pager->setSize(320, 200);
    auto layout = std::make_shared<kit::HorizontalLayout>();
    layout->setVerticalAlign(kit::VerticalAlign::Justify);
    pager->setLayout(layout);
    pager->setSnapToPages(true);
    // Each row is as large as the pager, 320 by 200, so one item makes one page.
    pager->setItemRendererFactory([] { return std::make_unique<scrolltest::Row>(320, 200); });
    pager->setDataProvider(scrolltest::numbers(5));
    kit::List* pages = stage.addChild(std::move(pager));
    world.advanceFrames(2);
    world.application().keyDown(platform::KEY_PAGE_DOWN);
    world.advance(1000);
    EXPECT_EQ(pages->horizontalPageIndex(), 1) << "a pager turns a page";
    // Up and Down belong to vertical scrolling, so a sideways pager stays on its page. The index
    // is checked after both keys, with time for a turn after each.
    world.application().keyDown(platform::KEY_DOWN);
    world.advance(1000);
    world.application().keyDown(platform::KEY_UP);
    world.advance(1000);
    EXPECT_EQ(pages->horizontalPageIndex(), 1);
}

}  // namespace
