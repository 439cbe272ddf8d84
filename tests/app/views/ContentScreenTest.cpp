/*
 * Opens content pages by their menu item and checks where title, body, button and closing gap sit,
 * which image is shown and where links lead. Tests go through show(), which opens a page and
 * settles its layout, so positions can be read straight afterwards. Tests that visit several pages
 * call back() in between. Link tests either tap the button or dispatch the body's link event, then
 * let simulated time pass before looking at the navigator and the web views.
 */
#include <variant>

#include "Globals.h"
#include "app/views/WebScreensFixture.h"
#include "controls/LinkTextField.h"
#include "controls/LocalImageLoader.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/Spacer.h"
#include "views/screens/ContentScreen.h"

namespace nav_test {
namespace {

using app::ContentScreen;

class ContentScreenTest : public WebScreensFixture {
protected:
    // Validates the screen first and its container after it, since the tests compare coordinates
    // without waiting for a frame. The result is null when another kind of screen is active, so
    // callers assert it before use.
    ContentScreen* show(int id) {
        open(id);
        auto* screen = active<ContentScreen>();
        if (screen) {
            screen->validate();
            screen->container()->validate();
        }
        return screen;
    }
    // y() is relative to the parent, so the result compares only with objects in the same
    // container.
    static double bottom(const kit::DisplayObject* object) {
        return object->y() + object->height();
    }
};

struct ButtonCase {
    const char* name;
    int item;
    const char* label;  // empty: no button
    const char* style;
    bool centred;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentLinkButtonTest : public ContentScreenTest,
                              public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ContentLinkButtonTest, ScanLinksGetACentredScanButtonOtherLinksAButtonAtTheLeft) {
    const ButtonCase& c = GetParam();
    boot();
    auto* screen = show(c.item);
    ASSERT_NE(screen, nullptr);
    auto* button = screen->linkButton();
    const double gap = 18;  // GAP_LARGE on phones
    // A page without a link still has its button object. It must be both invisible and left out of
    // the layout: the spacer one gap below the body shows that the button takes no room.
    if (std::string(c.label).empty()) {
        EXPECT_FALSE(button->visible());
        EXPECT_FALSE(button->includeInLayout());
        // The closing gap follows the body.
        EXPECT_DOUBLE_EQ(screen->spacer()->y(), bottom(screen->body()) + gap);
        return;
    }
    EXPECT_TRUE(button->visible());
    EXPECT_EQ(button->label(), c.label);
    EXPECT_TRUE(button->hasStyleName(c.style));
    EXPECT_DOUBLE_EQ(button->y(), bottom(screen->body()) + 18);
    // Centring may land on half a pixel, hence the tolerance; the left position is exactly one gap
    // and is compared as such.
    if (c.centred) {
        EXPECT_NEAR(button->x() + button->width() / 2, screen->container()->width() / 2, 0.5);
    } else {
        EXPECT_DOUBLE_EQ(button->x(), gap);
    }
    EXPECT_DOUBLE_EQ(screen->spacer()->y(), bottom(button) + gap);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ContentLinkButtonTest,
    ::testing::Values(ButtonCase{"WebLink", 20, "More information", "link-button", false},
                      ButtonCase{"ScanLink", 21, "Scan now", "default-button", true},
                      ButtonCase{"NoLink", 22, "", "", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContentScreenTest, TheFirstContentImageWinsOverTheItemImage) {
    boot();
    const std::string base = app::Globals::FILE_BASE_URL();
    struct Case {
        int item;
        std::string source;  // empty: none
    };
    for (const Case& c :
         {Case{20, base + "first.png"}, Case{21, base + "only.png"}, Case{22, ""}}) {
        auto* screen = show(c.item);
        ASSERT_NE(screen, nullptr) << c.item;
        // The source is a variant. get_if gives null when it holds something other than a string,
        // which is how a page without an image is recognised.
        const auto* source = std::get_if<std::string>(&screen->picture()->source());
        if (c.source.empty()) {
            EXPECT_EQ(source, nullptr) << c.item;
        } else {
            ASSERT_NE(source, nullptr) << c.item;
            EXPECT_EQ(*source, c.source);
        }
        // Leaves the page so that the next pass opens its item from the same starting point.
        back();
    }
}

TEST_F(ContentScreenTest, AnEmptySubTitlePlacesTheBodyRightBelowTheTitle) {
    boot();
    auto* full = show(20);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->subTitle()->visible());
    EXPECT_EQ(full->title()->text(), "Page title");
    EXPECT_DOUBLE_EQ(full->subTitle()->y(), bottom(full->title()) + 18);
    EXPECT_DOUBLE_EQ(full->body()->y(), bottom(full->subTitle()) + 18);
    back();

    auto* bare = show(21);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->subTitle()->visible());
    // A single gap of 18, not the 36 that would remain if the hidden subtitle still had its own
    // gap.
    EXPECT_DOUBLE_EQ(bare->body()->y(), bottom(bare->title()) + 18);
}

TEST_F(ContentScreenTest, TheLinkButtonAndBodyLinksGoThroughTheLinkRules) {
    boot();
    auto* screen = show(20);
    ASSERT_NE(screen, nullptr);
    // bounds(nullptr) gives the button's place on the stage, which is what a tap needs; its own x
    // and y are relative to its parent.
    const kit::Rectangle button = screen->linkButton()->bounds(nullptr);
    world.tap(button.x + button.width / 2, button.y + button.height / 2);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID().rfind("webViewScreen_", 0), 0u);
    ASSERT_NE(webView(), nullptr);
    EXPECT_EQ(webView()->loads(), std::vector<std::string>{"http://pages.example/more"});
    back();

    // Fetched again after back(), because the screen object may have been rebuilt and the earlier
    // pointer may be stale.
    screen = active<ContentScreen>();
    ASSERT_NE(screen, nullptr);
    screen->body()->dispatchEventWith(app::LinkTextField::EVENT_TRIGGERED, std::string("app://5"));
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_5");
}

TEST_F(ContentScreenTest, LeavingThePageReleasesTheScanner) {
    int released = 0;
    boot();
    // Replaces the navigator's own action with a counter. Opening the scan page must leave it at
    // 0, and leaving must raise it to exactly 1, so a double release fails too.
    navigator().actions().disposeScanner = [&] { ++released; };
    show(21);
    EXPECT_EQ(released, 0);
    back();
    EXPECT_EQ(released, 1);
}

TEST_F(ContentScreenTest, ScriptsStylesAndUnclosedTagsInTheBodyAreOnlyText) {
    boot();
    auto* screen = show(23);
    ASSERT_NE(screen, nullptr);
    world.advance(100);
    // Nothing ran and nothing was loaded; the visible text is still there.
    EXPECT_TRUE(world.webViews().views().empty());
    EXPECT_TRUE(world.links().opened().empty());
    // Guards against passing for the wrong reason: a body dropped altogether would load nothing
    // either.
    EXPECT_NE(screen->body()->text().find("open"), std::string::npos);
    // Its script link is refused: no web view and no system browser ever gets it.
    screen->body()->dispatchEventWith(app::LinkTextField::EVENT_TRIGGERED,
                                      std::string("javascript:alert(1)"));
    // A link may open with a delay, so time passes before the test concludes that nothing
    // happened.
    world.advance(1000);
    EXPECT_TRUE(world.webViews().views().empty());
    EXPECT_TRUE(world.links().opened().empty());
    EXPECT_EQ(navigator().activeScreenID(), "contentScreen_23");
}

}  // namespace
}  // namespace nav_test
