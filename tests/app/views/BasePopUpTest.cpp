/*
 * Opens a full-screen pop-up over the booted app and checks its layout, its ways of closing and
 * what it leaves behind. A pop-up takes the back key and, on a phone, lifts the portrait lock;
 * both must be undone however it goes away. The tests therefore close it by key, by button, after
 * it was taken off the layer and by clearing the layer. A tablet variant checks that the
 * orientation lock is left as it was.
 */
#include "app/AppFixture.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/PopUpManager.h"
#include "platform/NativeApplication.h"
#include "views/popups/BasePopUp.h"

namespace nav_test {
namespace {

// Makes the inherited header() public so the tests can inspect it.
class TestPopUp : public app::BasePopUp {
public:
    using app::BasePopUp::header;
};

class BasePopUpTest : public AppFixture {
protected:
    explicit BasePopUpTest(const std::string& device = "iphone") : AppFixture(device) {}

    // Call after boot() and once the display exists, as the stage pointer is dereferenced.
    kit::PopUpManager& layer() { return kit::PopUpManager::forStage(*main->stage()); }

    // Ownership goes to the layer, so the returned pointer is good only while the layer, or
    // whoever takes the pop-up from it, keeps it alive. The frame that passes lets the pop-up be
    // laid out before sizes are read.
    TestPopUp* open() {
        auto* popUp = layer().addPopUp(std::make_unique<TestPopUp>(), false, false);
        // The connection is stored in a member so that it lasts beyond this function and counts
        // closings during the test.
        closes = popUp->addEventListener(app::BasePopUp::EVENT_CLOSE,
                                         [this](kit::Event&) { ++closeEvents; });
        world.advanceFrames(1);
        return popUp;
    }

    int closeEvents = 0;
    kit::ScopedConnection closes;
};

TEST_F(BasePopUpTest, FillsTheStageWithAHeaderAndLetsThePhoneTurn) {
    boot();
    auto* popUp = open();
    const auto* stage = main->stage();
    EXPECT_EQ(popUp->width(), stage->stageWidth());
    EXPECT_EQ(popUp->height(), stage->stageHeight());
    ASSERT_NE(popUp->header(), nullptr);
    EXPECT_TRUE(popUp->header()->hasStyleName("fullscreen-popup-header"));
    EXPECT_EQ(popUp->header()->width(), stage->stageWidth());
    ASSERT_EQ(popUp->header()->leftItems().size(), 1u);
    EXPECT_EQ(popUp->header()->leftItems()[0], popUp->closeButton());
    EXPECT_TRUE(popUp->closeButton()->hasStyleName("close-button"));
    // The phone is normally held in portrait; the lock is lifted while the pop-up is open.
    EXPECT_EQ(world.stage().aspectRatioLock(), "any");

    world.stage().rotate();
    world.advanceFrames(1);
    EXPECT_EQ(popUp->width(), stage->stageWidth());
    EXPECT_EQ(popUp->height(), stage->stageHeight());
    EXPECT_GT(popUp->width(), popUp->height());
}

TEST_F(BasePopUpTest, TheBackKeyClosesThePopUpOnlyAndLocksPortraitAgain) {
    boot();
    // Puts a second screen on the stack, so a back key that wrongly reached the navigator would
    // show as a count of 1.
    navigator().setMenuItem(item(5));
    world.advance(1500);
    ASSERT_EQ(navigator().stackCount(), 2u);
    open();
    EXPECT_TRUE(world.application().keyDown(platform::KEY_BACK));
    world.advanceFrames(1);
    EXPECT_EQ(closeEvents, 1);
    EXPECT_EQ(layer().popUpCount(), 0u);
    EXPECT_EQ(navigator().stackCount(), 2u);  // the screen below stays
    EXPECT_EQ(world.stage().aspectRatioLock(), "portrait");

    // The pop-up's listener is gone: the next back key pops the screen.
    world.application().keyDown(platform::KEY_BACK);
    world.advance(1500);
    EXPECT_EQ(navigator().stackCount(), 1u);
}

TEST_F(BasePopUpTest, TheCloseButtonClosesIt) {
    boot();
    auto* popUp = open();
    const kit::Rectangle button = popUp->closeButton()->bounds(nullptr);
    // A button without a size would make the tap below meaningless, so the test stops here in that
    // case.
    ASSERT_GT(button.width, 0);
    world.tap(button.x + button.width / 2, button.y + button.height / 2);
    EXPECT_EQ(closeEvents, 1);
    EXPECT_EQ(layer().popUpCount(), 0u);
}

TEST_F(BasePopUpTest, ClosingOneNoLongerShownOnlyDropsItsListeners) {
    boot();
    auto* popUp = open();
    // The test now owns the pop-up through this local. It has to stay in scope, or popUp would
    // dangle in the calls below.
    auto taken = layer().removePopUp(popUp);
    ASSERT_NE(taken, nullptr);
    popUp->close();
    // No close event is sent for a pop-up that is off the layer, yet it still counts as closed,
    // restores the portrait lock and gives up the back key.
    EXPECT_EQ(closeEvents, 0);
    EXPECT_TRUE(popUp->isClosed());
    EXPECT_EQ(world.stage().aspectRatioLock(), "portrait");
    EXPECT_FALSE(world.application().keyDown(platform::KEY_BACK));
}

TEST_F(BasePopUpTest, ALayerClearedUnderItStillLocksThePhoneUpright) {
    boot();
    open();
    // close() is not called here, so restoring the lock and releasing the back key must follow
    // from the removal itself.
    layer().removeAllPopUps();
    EXPECT_EQ(world.stage().aspectRatioLock(), "portrait");
    EXPECT_FALSE(world.application().keyDown(platform::KEY_BACK));
}

class TabletPopUpTest : public BasePopUpTest {
protected:
    TabletPopUpTest() : BasePopUpTest("ipad") {}
};

TEST_F(TabletPopUpTest, LeavesTheTabletOrientationAlone) {
    boot();
    // Compared with the value found before opening, so the test does not depend on which lock a
    // tablet has.
    const std::string before = world.stage().aspectRatioLock();
    auto* popUp = open();
    EXPECT_EQ(world.stage().aspectRatioLock(), before);
    popUp->close();
    EXPECT_EQ(world.stage().aspectRatioLock(), before);
}

}  // namespace
}  // namespace nav_test
