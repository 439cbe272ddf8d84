/*
 * Runs the web view control against a simulated platform and compares what the control was told
 * with the state of the native view behind it. The native view appears when the control joins a
 * stage and is gone once the control is disposed. Its rectangle and visibility follow the display
 * tree as frames advance, so a test that moves or hides a parent advances one frame before reading
 * the native side.
 */
#include <gtest/gtest.h>

#include "kit/LayoutGroup.h"
#include "kit/Stage.h"
#include "kit/WebView.h"
#include "platform/sim/World.h"

namespace {

struct WebViewStage {
    WebViewStage() {
        auto group = std::make_unique<kit::LayoutGroup>();
        container = stage.addChild(std::move(group));
        container->setPosition(10, 20);
    }
    // Declaration order matters: the stage is built from world.platform(), and members are
    // destroyed in reverse, so the world outlives the stage.
    sim::World world;
    kit::Stage stage{world.platform(), 1};
    kit::LayoutGroup* container = nullptr;
};

TEST(WebViewTest, TheNativeViewComesOnTheStageAndLoadsWhatWasAskedBefore) {
    WebViewStage s;
    auto view = std::make_unique<kit::WebView>();
    view->loadURL("http://a.example/");
    EXPECT_EQ(view->location(), "http://a.example/");
    // Off the stage the address is only remembered: location() already answers, but there is no
    // native view yet.
    EXPECT_TRUE(s.world.webViews().views().empty());
    auto* shown = s.container->addChild(std::move(view));
    ASSERT_EQ(s.world.webViews().views().size(), 1u);
    EXPECT_EQ(s.world.webViews().views()[0]->loads(),
              std::vector<std::string>{"http://a.example/"});

    int completes = 0;
    auto connection =
        shown->addEventListener(kit::WebView::EVENT_COMPLETE, [&](kit::Event&) { ++completes; });
    s.world.webViews().views()[0]->complete("A");
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(shown->title(), "A");
    s.container->removeChild(shown, true);
    EXPECT_TRUE(s.world.webViews().views().empty());
}

TEST(WebViewTest, EveryFrameKeepsTheNativeViewOverTheControlAndShownOnlyWhenAllAboveShow) {
    WebViewStage s;
    auto* view = s.container->addChild(std::make_unique<kit::WebView>());
    view->setSize(100, 50);
    s.world.advanceFrames(1);
    auto* native = s.world.webViews().active();
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->visible());
    // The control sits at 0,0 in its container, so the container's 10,20 becomes the native
    // position.
    EXPECT_DOUBLE_EQ(native->viewPort().x, 10);
    EXPECT_DOUBLE_EQ(native->viewPort().y, 20);
    EXPECT_DOUBLE_EQ(native->viewPort().width, 100);

    // A scroll or a slide moves what is above it: the native view follows on the next frame.
    s.container->setPosition(-40, 70);
    s.world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(native->viewPort().x, -40);
    EXPECT_DOUBLE_EQ(native->viewPort().y, 70);

    s.container->setVisible(false);
    s.world.advanceFrames(1);
    EXPECT_FALSE(native->visible());
    s.container->setVisible(true);
    s.world.advanceFrames(1);
    EXPECT_TRUE(native->visible());

    // Without the dispose flag the control is handed back, and taken keeps it alive. The native
    // view is hidden at once, with no frame in between.
    auto taken = s.container->removeChild(view);
    EXPECT_FALSE(native->visible());
}

TEST(WebViewTest, AHiddenControlJoinsTheStageWithItsNativeViewDetached) {
    WebViewStage s;
    auto view = std::make_unique<kit::WebView>();
    view->setVisible(false);
    s.container->addChild(std::move(view));
    ASSERT_NE(s.world.webViews().active(), nullptr);
    // Read before any frame runs, so joining the stage must itself respect the hidden state.
    EXPECT_FALSE(s.world.webViews().active()->visible());
    s.world.advanceFrames(1);
    EXPECT_FALSE(s.world.webViews().active()->visible());
}

}  // namespace
