/*
 * Checks how buttons turn touches into states and events, choose skins, lay out their content and
 * take styles. A simulated world sends presses, moves and releases to a stage, and the tests read
 * the button's state, skin and positions afterwards. A frame is run after setting a button up,
 * because validation gives it its size and places its parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/ImageSkin.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/ToggleButton.h"
#include "platform/sim/World.h"

namespace {

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() : stage(world.platform()) {}

    sim::World world;
    kit::Stage stage;
};

TEST_F(ButtonTest, TriggersOnlyWhenReleasedOnTheButton) {
    auto* button = stage.addChild(std::make_unique<kit::Button>());
    button->setDefaultSkin(std::make_unique<kit::Quad>(100, 40));
    int triggered = 0;
    auto c =
        button->addEventListener(kit::Button::EVENT_TRIGGERED, [&](kit::Event&) { ++triggered; });
    // The button takes its 100 x 40 size from the skin in this frame, and the touches below depend
    // on it: (10, 10) is inside and (200, 10) is outside.
    world.advanceFrames(1);

    world.press(10, 10);
    EXPECT_EQ(button->currentState(), "down");
    world.release(12, 12);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(button->currentState(), "up");

    world.press(10, 10);
    world.moveTo(200, 10);
    EXPECT_EQ(button->currentState(), "up");  // rolled off
    // The touch began on the button but ends off it, so the count stays at 1.
    world.release(200, 10);
    EXPECT_EQ(triggered, 1);

    button->setEnabled(false);
    world.press(10, 10);
    world.release(10, 10);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(button->currentState(), "disabled");
}

TEST_F(ButtonTest, ShowsTheSkinOfItsStateAndStateFollowingSkins) {
    auto* button = stage.addChild(std::make_unique<kit::Button>());
    // With no skin set there is nothing to show, so callers must expect null here.
    auto* up = button->currentSkin();
    EXPECT_EQ(up, nullptr);
    button->setDefaultSkin(std::make_unique<kit::Quad>(50, 20, 0x111111));
    button->setSkinForState(kit::Button::STATE_DOWN, std::make_unique<kit::Quad>(50, 20, 0x222222));
    auto icon = std::make_unique<kit::ImageSkin>();
    icon->setDefaultColor(0x3E4146);
    icon->setColorForState(kit::Button::STATE_DOWN, 0xCC0000);
    auto* iconRaw = icon.get();
    button->setDefaultIcon(std::move(icon));
    world.advanceFrames(1);
    EXPECT_EQ(static_cast<kit::Quad*>(button->currentSkin())->color(), 0x111111u);
    EXPECT_EQ(iconRaw->color(), 0x3E4146u);
    world.press(5, 5);
    // Skin and icon colour are read straight after the press, without advancing the world again.
    // The button swaps whole skins by state, while the one ImageSkin stays in place and changes
    // its own colour.
    EXPECT_EQ(static_cast<kit::Quad*>(button->currentSkin())->color(), 0x222222u);
    EXPECT_EQ(iconRaw->color(), 0xCC0000u);
    EXPECT_DOUBLE_EQ(button->width(), 50);
}

TEST_F(ButtonTest, LabelAndIconArePlacedByPositionGapAndPadding) {
    auto* button = stage.addChild(std::make_unique<kit::Button>());
    // Nimbus Sans at 12 pt: "abcd" is 26.02 wide (27 measured), a line 16.49 high (17).
    button->setLabel("abcd");
    button->setDefaultIcon(std::make_unique<kit::Quad>(10, 10));
    button->setGap(4);
    button->setPadding(5);
    world.advanceFrames(1);
    // Padding, icon, gap, label and padding add up to 51. The height is 27 because the label, at
    // 17, is taller than the icon.
    EXPECT_DOUBLE_EQ(button->width(), 5 + 10 + 4 + 27 + 5);
    EXPECT_DOUBLE_EQ(button->height(), 5 + 17 + 5);
    EXPECT_DOUBLE_EQ(button->currentIcon()->x(), 5);
    // The icon is centred in the 27 high button, at 8.5, while the label starts after padding,
    // icon and gap: 5 + 10 + 4 = 19.
    EXPECT_DOUBLE_EQ(button->currentIcon()->y(), (27 - 10) / 2.0);
    EXPECT_DOUBLE_EQ(button->labelTextRenderer()->x(), 19);

    button->setIconPosition(kit::Button::IconPosition::Right);
    // A width of 100 leaves spare room, so the left alignment shows: the label starts at the
    // padding and the icon follows it at 36.
    button->setWidth(100);
    button->setHorizontalAlign(kit::HorizontalAlign::Left);
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(button->labelTextRenderer()->x(), 5);
    EXPECT_DOUBLE_EQ(button->currentIcon()->x(), 5 + 27 + 4);
}

TEST_F(ButtonTest, ThemeStylesAButtonByStyleNameButUserValuesWin) {
    auto& provider = kit::Button::globalStyleProvider();
    // The function sets both padding and gap. Only the gap was set by the user before styling, so
    // padding becomes 9 and the gap keeps its 1.
    provider.setFunctionForStyleName("padded", [](kit::Control& control) {
        auto& button = static_cast<kit::Button&>(control);
        button.setPadding(9);
        button.setGap(3);
    });
    auto* button = stage.addChild(std::make_unique<kit::Button>());
    button->setGap(1);  // the user's value
    button->addStyleName("padded");
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(button->paddingLeft(), 9);
    EXPECT_DOUBLE_EQ(button->gap(), 1);
    // The provider is global and would style buttons in later tests of the same process if it were
    // not cleared.
    kit::StyleNameFunctionStyleProvider::clearAllGlobalStyleProviders();
}

TEST_F(ButtonTest, ToggleButtonChangesSelectionAndSelectedStates) {
    auto* toggle = stage.addChild(std::make_unique<kit::ToggleButton>());
    toggle->setDefaultSkin(std::make_unique<kit::Quad>(40, 40));
    std::vector<bool> changes;
    auto c = toggle->addEventListener(kit::ToggleButton::EVENT_CHANGE, [&](kit::Event&) {
        changes.push_back(toggle->isSelected());
    });
    world.advanceFrames(1);
    world.press(5, 5);
    EXPECT_EQ(toggle->currentState(), "down");
    // A press changes only the state; selection flips on release, and the change event comes after
    // the flip, so the listener already reads the new value.
    world.release(5, 5);
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_EQ(toggle->currentState(), "upAndSelected");
    world.press(5, 5);
    EXPECT_EQ(toggle->currentState(), "downAndSelected");
    world.release(5, 5);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Two taps have brought the selection back to false, so this sets the value it already has.
    toggle->setSelected(false);  // unchanged: no event
    EXPECT_EQ(changes.size(), 2u);
}

// The button is destroyed while its own event is still being dispatched, so nothing in the
// dispatch may touch it after the listener returns. The local pointer dangles from then on, which
// is why only the stage is checked.
TEST_F(ButtonTest, ATriggeredListenerMayDisposeTheButton) {
    auto* button = stage.addChild(std::make_unique<kit::Button>());
    button->setDefaultSkin(std::make_unique<kit::Quad>(40, 40));
    auto c = button->addEventListener(kit::Button::EVENT_TRIGGERED,
                                      [&](kit::Event&) { stage.removeChild(button, true); });
    world.advanceFrames(1);
    world.press(5, 5);
    world.release(5, 5);
    EXPECT_EQ(stage.numChildren(), 0u);
}

}  // namespace
