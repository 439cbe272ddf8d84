/*
 * Drives a booted app through its navigator and checks which screen id is on top, how deep the
 * stack is and how header and drawers follow. Both base fixtures boot in their constructors, so a
 * test body starts at the root screen: menuScreen on the phone, tabletHomeScreen on the "ipad"
 * one. A test opens something with a tap, a menu item or a link, then advances the simulated
 * clock, mostly by 1000 ms, so that the transition is over before the next step. The two link
 * suites run tables of cases through one body each, and tell where a link went from the active
 * screen, a replaced scan action and the list of links handed to the system.
 */
#include "app/AppFixture.h"
#include "controls/ExtStackScreenNavigator.h"
#include "kit/Button.h"
#include "kit/Drawers.h"
#include "kit/Header.h"
#include "kit/Image.h"
#include "kit/ImageLoader.h"
#include "kit/List.h"
#include "navigation/URI.h"
#include "views/controls/MenuHeader.h"
#include "views/controls/Ticker.h"
#include "views/screens/MenuScreen.h"
#include "views/screens/NewsScreen.h"
#include "views/screens/ScheduleScreen.h"
#include "views/screens/TabletHomeScreen.h"

namespace nav_test {
namespace {

using app::ScreenNavigator;

class PhoneNavigationTest : public AppFixture {
protected:
    // Booting here rather than in the tests lets LinkTest and PageLinkTest inherit a ready
    // navigator; anything that must be set before the start cannot be set from a test body of this
    // class.
    PhoneNavigationTest() { boot(); }
};

TEST_F(PhoneNavigationTest, StartsAtTheMenuAndNeverPopsTheRoot) {
    EXPECT_EQ(navigator().rootScreenID(), "menuScreen");
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
    // With only the root on the stack the pop has nothing it may remove, so the count stays at 1
    // instead of falling to 0.
    navigator().popScreen();
    EXPECT_EQ(navigator().stackCount(), 1u);
}

TEST_F(PhoneNavigationTest, ATapOnAMenuRowsTitleOpensItsScreen) {
    ASSERT_TRUE(tapText("More news"));
    // The tap only starts the transition; the id is read after the clock has moved past it.
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_6");
    // The false result for words that are not shown is what gives the ASSERT_TRUE above its
    // meaning: tapText reports whether it hit something.
    EXPECT_FALSE(tapText("no such words"));
}

// The id is the screen kind plus the item's id, so opening item 5 again after a pop gives
// newsScreen_5 a second time, while item 6 gets newsScreen_6.
TEST_F(PhoneNavigationTest, TheSameNewsItemReusesItsScreenIdAndAnotherGetsItsOwn) {
    EXPECT_EQ(navigator().setMenuItem(item(5)), "newsScreen_5");
    world.advance(1000);
    navigator().popScreen();
    world.advance(1000);
    EXPECT_EQ(navigator().setMenuItem(item(5)), "newsScreen_5");
    world.advance(1000);
    EXPECT_EQ(navigator().setMenuItem(item(6)), "newsScreen_6");
    // Three entries: the root menu, newsScreen_5 from the second opening and newsScreen_6. The
    // first newsScreen_5 was popped and no longer counts.
    EXPECT_EQ(navigator().stackCount(), 3u);
    EXPECT_TRUE(world.application().logContains("Setting menu item to 6 (type 11)"));
}

TEST_F(PhoneNavigationTest, ShortcutsRouteTheirTargetAndStopAtMissingOrCircularTargets) {
    // Item 8 is a shortcut to item 5. The returned id and the active item are both those of the
    // target, so callers never see the shortcut itself as the open item.
    EXPECT_EQ(navigator().setMenuItem(item(8)), "newsScreen_5");
    world.advance(1000);
    EXPECT_EQ(navigator().activeMenuItem(), item(5));
    // Neither item 9 nor item 10 leads to a screen. Both give nullopt, and the stack keeps the
    // root and newsScreen_5, which makes 2.
    EXPECT_EQ(navigator().setMenuItem(item(9)), std::nullopt);
    EXPECT_EQ(navigator().setMenuItem(item(10)), std::nullopt);
    EXPECT_TRUE(world.application().logContains("leads back to item 10; nothing opened"));
    EXPECT_EQ(navigator().stackCount(), 2u);
}

TEST_F(PhoneNavigationTest, ScoresAndScheduleShareTheirClassButNotTheirIdOrMode) {
    EXPECT_EQ(navigator().setMenuItem(item(12)), "scheduleScreen_12");
    world.advance(1000);
    // The cast proves the class, and the mode read from the live screen shows that the registered
    // property reached it. The same property is then read from the registration itself.
    auto* screen = dynamic_cast<app::ScheduleScreen*>(navigator().activeScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mode(), "scores");
    auto* registered = navigator().navigator()->getScreen("scheduleScreen_12");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(*kit::property<std::string>(registered->properties(), "mode"), "scores");
    // No clock step is needed here: setMenuItem registers the screen before it returns, so its
    // properties can be read at once, even while the transition has yet to run.
    navigator().setMenuItem(item(13));
    EXPECT_EQ(*kit::property<std::string>(
                  navigator().navigator()->getScreen("scheduleScreen_13")->properties(), "mode"),
              "schedule");
}

TEST_F(PhoneNavigationTest, AShareThatCannotBeOfferedShowsTheAlertAndOpensNothing) {
    // nullopt means no screen was opened; the only visible effect is the one dialog checked below.
    // The size is asserted first because open[0] would be out of range on an empty list.
    EXPECT_EQ(navigator().setMenuItem(item(71)), std::nullopt);
    auto open = world.dialogs().openDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->message, "There is no corresponding app installed on your device.");
}

// One link and all its expected effects. An empty scanned or opened means that nothing was passed
// to the scan action or to the system.
struct LinkCase {
    const char* name;
    const char* link;
    bool handled;
    // Only the start of the id is compared, so "webViewScreen_" is enough where the rest of the id
    // is not fixed by the case.
    const char* screenWord;  // nullptr: no new screen
    const char* scanned;
    const char* opened;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkTest : public PhoneNavigationTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, SchemesAreKnownInAnyLetterCase) {
    const LinkCase& c = GetParam();
    std::string scanned;
    // Puts a recorder in place of the scan action. It holds a reference to the local string, so it
    // must not be called after this test body has ended.
    navigator().actions().scan = [&scanned](const std::string& redirect) { scanned = redirect; };
    // Taken before the link is handled, because a refused link, a scan or a mail must leave this
    // very screen active.
    const std::string before = navigator().activeScreenID();
    EXPECT_EQ(app::URI::handleUri(std::string(c.link)), c.handled);
    world.advance(1000);
    const std::string active = navigator().activeScreenID();
    if (c.screenWord) {
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "newsScreen_5" starts with "newsScreen_5" and gives 0, while a word found nowhere at the
        // start gives npos.
        EXPECT_EQ(active.rfind(c.screenWord, 0), 0u) << active;
    } else {
        EXPECT_EQ(active, before);
    }
    EXPECT_EQ(scanned, c.scanned);
    const auto& opened = world.links().opened();
    // Looks at the last link handed over, or an empty string if there was none, since back() on an
    // empty list is undefined.
    EXPECT_EQ(opened.empty() ? std::string{} : opened.back(), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(
        LinkCase{"App", "APP://5", true, "newsScreen_5", "", ""},
        LinkCase{"AppMissing", "app://999", false, nullptr, "", ""},
        LinkCase{"Web", "HTTPS://Example.com/Path", true, "webViewScreen_", "", ""},
        LinkCase{"WebWithoutHost", "http://", false, nullptr, "", ""},
        LinkCase{"WebWithOnlyAPath", "HTTPS:///index.html", false, nullptr, "", ""},
        LinkCase{"WebWithOnlyAUserAndPort", "http://user@:80/", false, nullptr, "", ""},
        LinkCase{"Scan", "Scan://Win.Example/ABC", true, nullptr, "win.example/abc", ""},
        LinkCase{"Mail", "mailto:Desk@Example.com", true, nullptr, "", "mailto:Desk@Example.com"},
        LinkCase{"Empty", "", false, nullptr, "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

// There is no scanned column as in LinkCase, because the expected value is the same for all links
// from a page: nothing is scanned.
struct PageLinkCase {
    const char* name;
    const char* link;
    bool handled;
    const char* screenWord;  // nullptr: no new screen
    const char* opened;      // handed to the system, or ""
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const PageLinkCase& c, std::ostream* os) {
    *os << c.name;
}

class PageLinkTest : public PhoneNavigationTest,
                     public ::testing::WithParamInterface<PageLinkCase> {};

TEST_P(PageLinkTest, AWebPagesLinkOutFollowsOneRule) {
    const PageLinkCase& c = GetParam();
    std::string scanned;
    // The recorder is set even though no call is expected; it is what would show a scan link
    // getting through from a page.
    navigator().actions().scan = [&scanned](const std::string& redirect) { scanned = redirect; };
    const std::string before = navigator().activeScreenID();
    // handlePageLink is the narrower way in: handleUri accepts a scan link, this one must return
    // false for it.
    EXPECT_EQ(app::URI::handlePageLink(c.link), c.handled);
    world.advance(1000);
    const std::string active = navigator().activeScreenID();
    if (c.screenWord) {
        EXPECT_EQ(active.rfind(c.screenWord, 0), 0u) << active;
    } else {
        EXPECT_EQ(active, before);
    }
    EXPECT_EQ(scanned, "") << "a page never starts the scanner";
    const auto& opened = world.links().opened();
    EXPECT_EQ(opened.empty() ? std::string{} : opened.back(), c.opened);
    // Compares two booleans, so the warning must be present for a refused link and absent for a
    // followed one. For "javascript:alert(1)", handled is false and the link does not start with
    // "app", so the line is expected with the link's exact text.
    EXPECT_EQ(world.application().hasLogLine("WARNING [object URI] Page link not followed: " +
                                             std::string(c.link)),
              !c.handled && std::string(c.link).rfind("app", 0) != 0);
}

// Mail, phone and app links are followed; the script, scan, file, data and market links must open
// no screen and hand nothing to the system. "MAILTO:" shows that the scheme is matched in any case
// yet passed on as written.
INSTANTIATE_TEST_SUITE_P(
    Links, PageLinkTest,
    ::testing::Values(PageLinkCase{"Mail", "MAILTO:Desk@Example.com", true, nullptr,
                                   "MAILTO:Desk@Example.com"},
                      PageLinkCase{"Phone", "tel:+4971100000", true, nullptr, "tel:+4971100000"},
                      PageLinkCase{"App", "app://5", true, "newsScreen_5", ""},
                      PageLinkCase{"Script", "javascript:alert(1)", false, nullptr, ""},
                      PageLinkCase{"Scan", "scan://http://win.example/", false, nullptr, ""},
                      PageLinkCase{"File", "file:///etc/passwd", false, nullptr, ""},
                      PageLinkCase{"Data", "data:text/html,x", false, nullptr, ""},
                      PageLinkCase{"Other", "market://details?id=x", false, nullptr, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhoneNavigationTest, AWebLinkOpensUnchangedAsTheScreensItem) {
    app::URI::handleUri(std::string("HTTP://Example.com/Mixed"));
    // This local hides the fixture's item() function for the rest of the body. A web link has no
    // entry in the menu, so the active item is one made for the link.
    auto item = navigator().activeMenuItem();
    ASSERT_NE(item, nullptr);
    // Both the address and the title keep the capitals of scheme, host and path. Lowering the link
    // as a whole would break paths on servers that tell case apart.
    EXPECT_EQ(item->contentParams, "HTTP://Example.com/Mixed");
    EXPECT_EQ(item->title, "HTTP://Example.com/Mixed");
    EXPECT_EQ(item->contentType, app::MenuModel::CONTENT_EXTERNAL_SHORTCUT);
}

TEST_F(PhoneNavigationTest, ThePhoneHeaderShowsLogoAtTheMenuAndTitleWithBackElsewhere) {
    auto* header = app::MenuHeader::instance();
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->isBackButtonVisible());
    // The size is asserted before element 0 is read, and it also shows that logo and ticker are
    // not in the centre together.
    ASSERT_EQ(header->header()->centerItems().size(), 1u);
    EXPECT_EQ(header->header()->centerItems()[0], header->logoButton());
    EXPECT_TRUE(header->line()->visible());
    // The side the back button leaves free holds the way to My Velantis, and nothing else.
    ASSERT_EQ(header->header()->leftItems().size(), 1u);
    EXPECT_EQ(header->header()->leftItems()[0], header->myVelantisButton());

    navigator().setMenuItem(item(5));
    world.advance(1000);
    EXPECT_TRUE(header->isBackButtonVisible());
    EXPECT_EQ(header->title(), "News");
    // The ticker takes the logo's place in the centre, the line under the header goes, and the
    // back button replaces the My Velantis button on the left.
    EXPECT_EQ(header->header()->centerItems()[0], header->ticker());
    EXPECT_EQ(header->ticker()->text(), "News");
    EXPECT_FALSE(header->ticker()->isScrolling());
    EXPECT_FALSE(header->line()->visible());
    ASSERT_EQ(header->header()->leftItems().size(), 1u);
    EXPECT_EQ(header->header()->leftItems()[0], header->backButton());

    // The back button does nothing while a transition runs.
    navigator().setMenuItem(item(6));
    // A single frame keeps the transition to newsScreen_6 running. With a full second it would be
    // over, and the press below would pop; the assertion guards that precondition.
    world.advanceFrames(1);
    ASSERT_TRUE(navigator().isTransitionActive());
    header->backButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    // Still the root, newsScreen_5 and newsScreen_6: the press was dropped, not kept for later, as
    // the next press after the transition goes back by just one screen.
    EXPECT_EQ(navigator().stackCount(), 3u);
    world.advance(1000);
    header->backButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_5");
    // The event is dispatched straight to the button, so it works although the ticker is in the
    // centre now. From newsScreen_5 it leads to the root.
    header->logoButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
    EXPECT_TRUE(header->line()->visible());
}

TEST_F(PhoneNavigationTest, TheHeaderIsTheDockedTopDrawerAboveTheScreensInBothOrientations) {
    auto* drawers = navigator().drawers();
    ASSERT_NE(drawers, nullptr);
    auto* header = app::MenuHeader::instance();
    ASSERT_EQ(drawers->topDrawer(), header);
    // The first turn checks the orientation at the start, the second the other one. The stage is
    // rotated at the end of each turn, so the sizes are read anew inside the loop.
    for (int turn = 0; turn < 2; ++turn) {
        const double width = main->stage()->stageWidth();
        EXPECT_TRUE(drawers->isTopDrawerDocked()) << turn;
        EXPECT_DOUBLE_EQ(header->width(), width);
        auto* screens = navigator().navigator();
        EXPECT_DOUBLE_EQ(screens->y(), header->height());
        EXPECT_DOUBLE_EQ(screens->width(), width);
        // Header and screens share the stage height without gap or overlap: the screens start at
        // the header's height and take what is left.
        EXPECT_DOUBLE_EQ(screens->height(), main->stage()->stageHeight() - header->height());
        // A docked drawer is part of the layout and not opened over the content, so the overlay
        // that dims the content must stay hidden.
        EXPECT_FALSE(drawers->overlaySkin()->visible());
        world.stage().rotate();
        world.advance(100);
    }
}

class TabletNavigationTest : public AppFixture {
protected:
    TabletNavigationTest() : AppFixture("ipad") { boot(); }

    // Finds the row by the item's id, so tests do not depend on the order of the menu. The result
    // is -1 for an id not in the list, the same value the list uses for no selection.
    int indexOf(int id) {
        const auto& rows = navigator().sideMenu()->list()->dataProvider();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (std::any_cast<app::MenuItemPtr>(rows[i])->id == id) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Taps the side menu's row of `id` where it shows on the stage.
    void tapRow(int id) {
        auto* list = navigator().sideMenu()->list();
        // The row is scrolled into view at once, with duration 0, and given time to be laid out;
        // only then does its renderer have a place on the stage that can be tapped.
        list->scrollToDisplayIndex(indexOf(id), 0);
        world.advance(100);
        auto* row = list->itemToItemRenderer(indexOf(id));
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on and
        // fails at its own checks.
        ASSERT_NE(row, nullptr);
        const kit::Rectangle r = row->bounds(nullptr);
        world.tap(r.x + r.width / 2, r.y + r.height / 2);
        world.advance(1000);
    }
};

TEST_F(TabletNavigationTest, TheSideMenuIsTheDockedLeftDrawerBesideTheScreensInBothOrientations) {
    auto* drawers = navigator().drawers();
    ASSERT_NE(drawers, nullptr);
    ASSERT_EQ(drawers->leftDrawer(), navigator().sideMenu());
    for (int turn = 0; turn < 2; ++turn) {
        const double width = main->stage()->stageWidth();
        EXPECT_TRUE(drawers->isLeftDrawerDocked()) << turn;
        EXPECT_DOUBLE_EQ(navigator().sideMenu()->x(), 0);
        EXPECT_DOUBLE_EQ(navigator().sideMenu()->width(), 320);
        EXPECT_DOUBLE_EQ(navigator().sideMenu()->height(), main->stage()->stageHeight());
        auto* screens = navigator().navigator();
        EXPECT_DOUBLE_EQ(screens->x(), 320);
        // The menu keeps its 320 in both orientations and the screens take the rest: a stage 1024
        // wide would leave them 704.
        EXPECT_DOUBLE_EQ(screens->width(), width - 320);
        EXPECT_FALSE(drawers->overlaySkin()->visible());
        world.stage().rotate();
        world.advance(100);
    }
}

TEST_F(TabletNavigationTest, RotatingSwapsTheHomeKeyVisual) {
    auto* home = dynamic_cast<app::TabletHomeScreen*>(navigator().activeScreen());
    ASSERT_NE(home, nullptr);
    // The image source is a variant; get_if gives null when it holds something other than a
    // texture, and the lambda then returns null. The pointer serves only to compare identity.
    auto texture = [home] {
        const auto* shown =
            std::get_if<std::shared_ptr<const kit::Texture>>(&home->keyVisual()->source());
        return shown ? shown->get() : nullptr;
    };
    EXPECT_EQ(home->keyVisualName(), "keyvisual_portrait");
    const kit::Texture* portrait = texture();
    ASSERT_NE(portrait, nullptr);
    world.stage().rotate();
    world.advance(100);
    EXPECT_EQ(home->keyVisualName(), "keyvisual_landscape");
    ASSERT_NE(texture(), nullptr);
    // The name alone could change while the old picture stays, so the texture itself must be
    // another object too.
    EXPECT_NE(texture(), portrait);
    world.stage().rotate();
    world.advance(100);
    EXPECT_EQ(home->keyVisualName(), "keyvisual_portrait");
}

TEST_F(TabletNavigationTest, TheSideMenuSelectsTheChosenRowAndNoneWhenNothingOpened) {
    auto* list = navigator().sideMenu()->list();
    EXPECT_EQ(list->selectedIndex(), -1);
    tapRow(5);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_5");
    EXPECT_EQ(list->selectedIndex(), indexOf(5));
    // A shortcut selects the row of the item it opened.
    tapRow(8);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_5");
    EXPECT_EQ(list->selectedIndex(), indexOf(5));
    // Item 14 opens nothing, so the tapped row does not stay selected; the news screen remains,
    // though its own row has lost the selection.
    tapRow(14);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_5");
    // The same row can be chosen again at once, and going home clears the selection.
    tapRow(6);
    EXPECT_EQ(list->selectedIndex(), indexOf(6));
    navigator().popToRootScreen();
    world.advance(1000);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(TabletNavigationTest, ASideMenuChoiceLeavesExactlyTheHomeAndTheChosenScreen) {
    EXPECT_EQ(navigator().rootScreenID(), "tabletHomeScreen");
    ASSERT_NE(navigator().sideMenu(), nullptr);
    // Each choice takes the place of the one before, so the count is 2 after every turn. On the
    // phone, setMenuItem adds a screen on top instead, as items 5 and 6 show there.
    for (int id : {5, 12, 7, 6}) {
        app::MenuScreen::chooseMenuItem(item(id));
        world.advance(1000);
        EXPECT_EQ(navigator().stackCount(), 2u) << id;
    }
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_6");
    // A choice that opens nothing must not clear the stack down to the home screen first:
    // newsScreen_6 stays, and the count with it.
    EXPECT_EQ(app::MenuScreen::chooseMenuItem(item(14)), std::nullopt);
    EXPECT_EQ(navigator().stackCount(), 2u);
}

TEST_F(TabletNavigationTest, TheSideMenuHeaderShowsNeitherBackButtonNorTitle) {
    navigator().setMenuItem(item(5));
    world.advance(1000);
    auto* header = app::MenuHeader::instance();
    ASSERT_NE(header, nullptr);
    // No back button; the free side holds the way to My Velantis, and nothing else.
    ASSERT_EQ(header->header()->leftItems().size(), 1u);
    EXPECT_EQ(header->header()->leftItems()[0], header->myVelantisButton());
    // The logo stays in the centre although a news screen is open; on the phone the ticker with
    // the title would be here.
    EXPECT_EQ(header->header()->centerItems()[0], header->logoButton());
}

}  // namespace
}  // namespace nav_test
