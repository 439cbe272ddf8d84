/*
 * Checks how pop-ups are layered, centred and removed, and whether they let touches through. The
 * fixture puts a large quad on the stage that counts the touches reaching it, so a blocked tap
 * leaves the count at zero and a passed one raises it. Each test fetches the manager for its
 * stage, adds pop-ups to it, and on removal gets them back or has them destroyed.
 */
#include <gtest/gtest.h>

#include "kit/LayoutGroup.h"
#include "kit/PopUpManager.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"
#include "platform/sim/World.h"

namespace {

class PopUpManagerTest : public ::testing::Test {
protected:
    PopUpManagerTest() : stage(world.platform()) {
        below = stage.addChild(std::make_unique<kit::Quad>(1000, 1000));
        touches = below->addEventListener(kit::DisplayObject::EVENT_TOUCH,
                                          [this](kit::Event&) { ++touchesBelow; });
    }

    sim::World world;
    kit::Stage stage;
    kit::Quad* below = nullptr;
    kit::ScopedConnection touches;
    int touchesBelow = 0;
};

TEST_F(PopUpManagerTest, AModalCentredPopUpBlocksWhatLiesBelowAndStaysCentred) {
    kit::PopUpManager& popUps = kit::PopUpManager::forStage(stage);
    auto content = std::make_unique<kit::LayoutGroup>();
    content->setSize(200, 100);
    // The manager owns the pop-up from here on; popUp merely observes it until removePopUp hands
    // ownership back.
    auto* popUp = popUps.addPopUp(std::move(content));
    EXPECT_TRUE(popUps.isPopUp(popUp));
    EXPECT_TRUE(popUps.isTopLevelPopUp(popUp));
    EXPECT_FALSE(popUps.isPopUp(below));
    const double w = stage.stageWidth();
    const double h = stage.stageHeight();
    EXPECT_DOUBLE_EQ(popUp->x(), (w - 200) / 2);
    EXPECT_DOUBLE_EQ(popUp->y(), (h - 100) / 2);

    world.tap(10, 10);  // outside the pop-up, on the overlay
    EXPECT_EQ(touchesBelow, 0);

    popUp->setSize(100, 50);
    // No frame is advanced in between, so a resize has to recentre the pop-up at once.
    EXPECT_DOUBLE_EQ(popUp->x(), (w - 100) / 2);
    world.stage().rotate();
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(popUp->x(), (h - 100) / 2);  // the stage turned: h is now its width
    EXPECT_DOUBLE_EQ(popUp->y(), (w - 50) / 2);

    auto returned = popUps.removePopUp(popUp);
    ASSERT_NE(returned, nullptr);
    EXPECT_FALSE(popUps.isPopUp(returned.get()));
    EXPECT_EQ(popUps.numChildren(), 0u);  // the overlay went with it
    world.tap(10, 10);
    EXPECT_GT(touchesBelow, 0);
}

TEST_F(PopUpManagerTest, ANonModalPopUpLetsTouchesThroughAndCanBeDisposedOnRemoval) {
    kit::PopUpManager& popUps = kit::PopUpManager::forStage(stage);
    // The two false arguments make it non-modal and leave it uncentred, so x stays 0 and no
    // overlay catches the tap.
    auto* popUp = popUps.addPopUp(std::make_unique<kit::Quad>(50, 50), false, false);
    EXPECT_DOUBLE_EQ(popUp->x(), 0);
    world.tap(200, 300);
    EXPECT_GT(touchesBelow, 0);
    // Taken before removal, because popUp dangles once the manager has disposed of it; the expired
    // token shows that the object is gone.
    auto alive = popUp->lifetime();
    EXPECT_EQ(popUps.removePopUp(popUp, true), nullptr);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(popUps.popUpCount(), 0u);
}

TEST_F(PopUpManagerTest, TheLayerStaysAboveEverythingAndIsOnePerStage) {
    kit::PopUpManager& popUps = kit::PopUpManager::forStage(stage);
    // Added after the manager's layer, so it would lie on top if the layer did not return to the
    // end of the child list.
    stage.addChild(std::make_unique<kit::Quad>(10, 10));
    auto* popUp = popUps.addPopUp(std::make_unique<kit::Quad>(50, 50));
    EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), &popUps);
    EXPECT_EQ(&kit::PopUpManager::forStage(stage), &popUps);
    auto* second = popUps.addPopUp(std::make_unique<kit::Quad>(50, 50));
    EXPECT_FALSE(popUps.isTopLevelPopUp(popUp));  // a modal one lies above it
    EXPECT_TRUE(popUps.isTopLevelPopUp(second));
    popUps.removeAllPopUps();
    EXPECT_EQ(popUps.popUpCount(), 0u);
    EXPECT_EQ(popUps.numChildren(), 0u);
}

}  // namespace
