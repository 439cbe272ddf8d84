/*
 * Drives a web screen through a simulated world with its own clock and checks the native web view
 * that goes with it. A test boots the app, opens a menu item by number and advances the clock, so
 * that slides and page loads finish at known points. It then compares the screen's own controls
 * with the native view, its history and the log. The checks depend on that order, because the
 * native view exists only from the end of the slide until the screen has gone. The same fixture
 * also serves a table of addresses, a pop-up over the page and a tablet layout.
 */
#include "app/views/WebScreensFixture.h"
#include "controls/Spinner.h"
#include "controls/Webview.h"
#include "kit/Header.h"
#include "kit/ImageLoader.h"
#include "kit/PopUpManager.h"
#include "views/controls/TabletHeader.h"
#include "views/popups/WebviewPopUp.h"
#include "views/screens/WebViewScreen.h"

namespace nav_test {
namespace {

using app::WebViewScreen;

class WebViewScreenTest : public WebScreensFixture {
protected:
    // The device name has a default, so the phone tests need no constructor of their own and the
    // tablet fixture only passes another name.
    explicit WebViewScreenTest(const std::string& device = "iphone") : WebScreensFixture(device) {}

    // Looks up the pop-up manager by the main stage on each call, so it can only be used once
    // boot() has made that stage.
    kit::PopUpManager& layer() { return kit::PopUpManager::forStage(*main->stage()); }
};

TEST_F(WebViewScreenTest, TheWebViewComesAfterTheSlideAndShowsWhenThePageHasLoaded) {
    boot();
    // The item is set directly and the clock moved in two parts, 300 and then 500, so that the
    // state can be checked once during the slide and once after it.
    navigator().setMenuItem(item(30));
    world.advance(300);
    // Still sliding in: no native view that could not slide along.
    EXPECT_TRUE(world.webViews().views().empty());
    EXPECT_EQ(headerTitle(), std::nullopt);
    world.advance(500);
    auto* screen = active<WebViewScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(webView(), nullptr);
    EXPECT_TRUE(world.application().logContains("Loading url http://pages.example/a"));
    // The page is still loading here: the view exists but stays hidden and the spinner stands in
    // for it. The next 300 swap the two.
    EXPECT_TRUE(webView()->isLoading());
    EXPECT_FALSE(webView()->visible());
    EXPECT_NE(screen->spinner(), nullptr);

    world.advance(300);
    EXPECT_EQ(screen->spinner(), nullptr);
    EXPECT_TRUE(webView()->visible());
    EXPECT_EQ(headerTitle(), "Page A");
    // Over the screen below the phone header, in stage points.
    const kit::Rectangle bounds = screen->webview()->bounds(nullptr);
    EXPECT_DOUBLE_EQ(webView()->viewPort().y, bounds.y);
    EXPECT_DOUBLE_EQ(webView()->viewPort().width, bounds.width);
    EXPECT_DOUBLE_EQ(webView()->viewPort().height, bounds.height);
}

TEST_F(WebViewScreenTest, TheBackKeyGoesBackThroughTheHistoryThenLeaves) {
    boot();
    open(30);
    world.advance(300);
    ASSERT_TRUE(webView()->follow("to B"));
    world.advance(300);
    EXPECT_EQ(headerTitle(), "Page B");
    ASSERT_TRUE(webView()->follow("to C"));
    world.advance(300);
    // A page without a title: the item's title.
    EXPECT_EQ(headerTitle(), "Site");
    EXPECT_EQ(webView()->history().size(), 3u);

    // The history is A, B, C with C showing. The first two presses step to B and A inside the
    // page, and the third finds nothing further back and leaves for the menu.
    back();
    EXPECT_EQ(navigator().activeScreenID(), "webViewScreen_30");
    EXPECT_EQ(webView()->location(), "http://pages.example/b");
    EXPECT_EQ(headerTitle(), "Page B");
    back();
    EXPECT_EQ(webView()->location(), "http://pages.example/a");
    EXPECT_EQ(headerTitle(), "Page A");
    back();
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
}

TEST_F(WebViewScreenTest, LeavingFreezesThePageIntoAPictureAndMovesTheNativeViewAway) {
    boot();
    open(30);
    world.advance(300);
    auto* screen = active<WebViewScreen>();
    ASSERT_NE(screen, nullptr);
    // Taken before the pop, so the later checks look at the same native view the page was loaded
    // in. It may be used only until the last advance, after which the view list is empty.
    auto* view = webView();
    navigator().popScreen();
    world.advance(17 * 20);  // the pop's delay is over and the slide has started
    ASSERT_EQ(world.webViews().views().size(), 1u);
    EXPECT_TRUE(screen->webview()->isFreezed());
    EXPECT_GE(view->snapshots(), 1);
    // Index 0 is the source's first alternative, so any other index means that a picture has been
    // put into the still view.
    EXPECT_NE(screen->webview()->stillView()->source().index(), 0u);
    const auto* stage = main->stage();
    // With its top left corner at the stage's far corner, the native view covers no part of the
    // stage while the still picture slides.
    EXPECT_DOUBLE_EQ(view->viewPort().x, stage->stageWidth());
    EXPECT_DOUBLE_EQ(view->viewPort().y, stage->stageHeight());
    world.advance(1000);
    // Gone with the screen.
    EXPECT_TRUE(world.webViews().views().empty());
}

// One menu item with the log text and the loads its address must lead to. An empty list of loads
// means the address has to be refused.
struct AddressCase {
    const char* name;
    int item;
    const char* logPart;
    std::vector<std::string> loads;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the table parameter to the phone fixture, so each case boots an app of its own.
class WebAddressTest : public WebViewScreenTest,
                       public ::testing::WithParamInterface<AddressCase> {};

TEST_P(WebAddressTest, OnlyWebAddressesAreLoadedAndTheyAreEncoded) {
    const AddressCase& c = GetParam();
    boot();
    open(c.item);
    ASSERT_NE(webView(), nullptr);
    EXPECT_EQ(webView()->loads(), c.loads);
    EXPECT_TRUE(world.application().logContains(c.logPart));
    // Nothing loaded: the spinner turns on.
    if (c.loads.empty()) {
        // A long wait on purpose: the spinner must not give way merely because time has passed, as
        // no page ever arrives to replace it.
        world.advance(5000);
        EXPECT_NE(active<WebViewScreen>()->spinner(), nullptr);
    }
}

// The Spaces case shows that the log keeps the address as written while the view gets it encoded:
// a space becomes %20 and the two bytes of a UTF-8 letter become %C3%BC.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    ::testing::Values(AddressCase{"None", 31, "No url defined", {}},
                      AddressCase{"Script", 32, "Not a web address", {}},
                      AddressCase{"Spaces",
                                  33,
                                  "Loading url http://pages.example/a page",
                                  {"http://pages.example/a%20page/%C3%BC?q=a%20b"}},
                      AddressCase{
                          "NeverFinishes", 34, "Loading url", {"http://pages.example/endless"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WebViewScreenTest, AWebPopUpOverAWebScreenTakesTheBackKeyAndLeavesTheHistoryAlone) {
    boot();
    open(30);
    world.advance(300);
    ASSERT_TRUE(webView()->follow("to B"));
    world.advance(300);
    // Kept because webView() gives the pop-up's view while the pop-up is open. The page below has
    // to be checked through this pointer.
    auto* page = webView();
    EXPECT_EQ(world.application().frameRate(), 60);

    navigator().setMenuItem(item(40));
    world.advance(400);
    ASSERT_EQ(layer().popUpCount(), 1u);
    // The last child is the topmost one. The cast gives null for any other kind of pop-up, which
    // the next check catches.
    auto* popUp = dynamic_cast<app::WebviewPopUp*>(layer().getChildAt(layer().numChildren() - 1));
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->title(), "Tour");
    EXPECT_EQ(world.application().frameRate(), 30);
    EXPECT_EQ(webView()->location(), "http://pages.example/tour");
    EXPECT_EQ(webView()->title(), "Tour page");
    // The lock is "any" only while the pop-up is open. Closing it must bring back both "portrait"
    // and the frame rate of 60.
    EXPECT_EQ(world.stage().aspectRatioLock(), "any");

    back();
    EXPECT_EQ(layer().popUpCount(), 0u);
    EXPECT_EQ(world.application().frameRate(), 60);
    EXPECT_EQ(world.stage().aspectRatioLock(), "portrait");
    EXPECT_EQ(navigator().activeScreenID(), "webViewScreen_30");
    // Two entries, A and B, with B still showing: the back key closed the pop-up and did not also
    // step back in the page.
    EXPECT_EQ(page->history().size(), 2u);
    EXPECT_EQ(page->location(), "http://pages.example/b");
}

class TabletWebViewScreenTest : public WebViewScreenTest {
protected:
    TabletWebViewScreenTest() : WebViewScreenTest("ipad") {}
};

TEST_F(TabletWebViewScreenTest, TheScreensOwnHeaderShowsNoTitleAndThePageKeepsAMargin) {
    boot();
    open(30);
    world.advance(300);
    auto* screen = active<WebViewScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->tabletHeader(), nullptr);
    EXPECT_EQ(webView()->title(), "Page A");
    EXPECT_EQ(screen->tabletHeader()->title(), "");
    const kit::Rectangle header = screen->tabletHeader()->bounds(screen);
    const kit::Rectangle page = screen->webview()->bounds(screen);
    // The margin is 24 on the left, on the right and below the header, hence 48 off the width.
    EXPECT_DOUBLE_EQ(page.x, 24);
    EXPECT_DOUBLE_EQ(page.y, header.y + header.height + 24);
    EXPECT_DOUBLE_EQ(page.width, screen->width() - 48);
}

}  // namespace
}  // namespace nav_test
