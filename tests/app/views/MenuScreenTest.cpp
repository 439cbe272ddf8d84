/*
 * Checks when the main menu fetches its structure again and how its teaser pages and slideshow
 * strips behave. Tests that need special content set their routes first, because booting already
 * loads the menu; then they move simulated time and count requests. The menu is a side menu on one
 * kind of device and a screen of its own on the other, and menu() hides that difference. On the
 * phone, leaving and returning brings a new menu, so lists and rows have to be looked up again
 * afterwards.
 */
#include "app/AppFixture.h"
#include "controls/PullToRefreshButton.h"
#include "kit/List.h"
#include "kit/PageIndicator.h"
#include "platform/sim/SimImageDecoder.h"
#include "views/renderers/menu/SlideshowMenuItemRenderer.h"
#include "views/renderers/menu/TeaserMenuItemRenderer.h"
#include "views/screens/MenuScreen.h"

namespace nav_test {
namespace {

class MenuScreenTest : public AppFixture {
protected:
    explicit MenuScreenTest(const std::string& device = "iphone") : AppFixture(device) {}

    // Prefers the side menu and otherwise takes the active screen. Null is returned when there is
    // no side menu and another screen is in front, so on the phone this works only while the menu
    // itself is showing.
    app::MenuScreen* menu() {
        if (auto* side = navigator().sideMenu()) {
            return side;
        }
        return dynamic_cast<app::MenuScreen*>(navigator().activeScreen());
    }
};

// Two direct calls and one pull arrive before any time has passed. They must share one progress
// dialog and one request, and both the dialog and the refreshing state must be gone once the
// refresh is over.
TEST_F(MenuScreenTest, PullingWhileRefreshingStartsNoSecondRefresh) {
    boot();
    const auto before = requestsTo("getappstructure");
    menu()->refresh();
    menu()->refresh();
    menu()->pullToRefresh()->dispatchEventWith(app::PullToRefreshButton::EVENT_REFRESH);
    EXPECT_EQ(world.dialogs().openDialogs().size(), 1u);
    world.advance(2100);
    EXPECT_EQ(requestsTo("getappstructure"), before + 1);
    EXPECT_TRUE(world.dialogs().openDialogs().empty());
    EXPECT_FALSE(menu()->isRefreshing());
}

// The request leaves only after a delay, and one second falls inside it. The five seconds that
// follow go well beyond the 2100 ms in which a refresh sends its request, so a timer that survived
// the cancel would show up here.
TEST_F(MenuScreenTest, CancellingDuringTheDelaySendsNothing) {
    boot();
    const auto before = requestsTo("getappstructure");
    menu()->refresh();
    world.advance(1000);
    ASSERT_TRUE(world.dialogs().cancelProgress());
    world.advance(5000);
    EXPECT_EQ(requestsTo("getappstructure"), before);
    EXPECT_FALSE(menu()->isRefreshing());
}

struct AbsenceCase {
    const char* name;
    const char* device;
    // Time spent in the background, in milliseconds. The limit of five minutes is 300000, so
    // 240000 lies below it and 360000 above.
    std::int64_t awayMs;
    bool refreshes;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const AbsenceCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuAbsenceTest : public MenuScreenTest, public ::testing::WithParamInterface<AbsenceCase> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, and GetParam() is static, so the
    // device can already be read here while the bases are being initialised.
    MenuAbsenceTest() : MenuScreenTest(GetParam().device) {}
};

TEST_P(MenuAbsenceTest, ComingBackAfterMoreThanFiveMinutesRefreshes) {
    const AbsenceCase& c = GetParam();
    boot();
    // A device with a side menu first leaves its home screen. Only then does finding the home
    // screen active at the end prove that the refresh led back to it.
    if (navigator().sideMenu()) {
        navigator().setMenuItem(item(5));
        world.advance(1000);
    }
    // Counted after boot and navigation, so that only requests caused by the return make a
    // difference.
    const auto before = requestsTo("getappstructure");
    world.application().deactivate();
    world.advance(c.awayMs);
    world.application().activate();
    world.advance(2100);
    EXPECT_EQ(requestsTo("getappstructure"), before + (c.refreshes ? 1 : 0));
    if (c.refreshes && navigator().sideMenu()) {
        EXPECT_EQ(navigator().activeScreenID(), "tabletHomeScreen");
    }
}

INSTANTIATE_TEST_SUITE_P(Absences, MenuAbsenceTest,
                         ::testing::Values(AbsenceCase{"PhoneFourMinutes", "iphone", 240000, false},
                                           AbsenceCase{"PhoneSixMinutes", "iphone", 360000, true},
                                           AbsenceCase{"TabletFourMinutes", "ipad", 240000, false},
                                           AbsenceCase{"TabletSixMinutes", "ipad", 360000, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MenuScreenTest, APhoneMenuCreatedFiveMinutesAfterTheLastRefreshRefreshesAtOnce) {
    boot();
    // No menu has refreshed yet, so the age counts from launch.
    const auto first = requestsTo("getappstructure");
    navigator().setMenuItem(item(5));
    world.advance(200000);
    navigator().popScreen();
    world.advance(2100);
    EXPECT_EQ(requestsTo("getappstructure"), first);  // 202 s after launch
    navigator().setMenuItem(item(5));
    // The second return comes at about 402 s after launch, 202.1 s from the first round plus these
    // 200 s. That is past the 300 s limit, and as the first return sent nothing, the age has been
    // running since launch.
    world.advance(200000);
    navigator().popScreen();
    world.advance(2100);
    EXPECT_EQ(requestsTo("getappstructure"), first + 1);
}

TEST_F(MenuScreenTest, TheMultiTeaserPagesEveryFiveSecondsAndSkipsATurnWhileDragged) {
    boot();
    auto* row = dynamic_cast<app::TeaserMenuItemRenderer*>(menu()->list()->itemToItemRenderer(0));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->isAutoPaging());
    EXPECT_TRUE(row->pageIndicator()->visible());
    auto* pages = row->pages();
    const int start = pages->horizontalPageIndex();
    world.advance(5000);
    // The teaser has two pages, so the remainder takes the last page back to the first: from 0 to
    // 1, and from 1 to 0.
    const int next = (start + 1) % 2;
    EXPECT_EQ(pages->horizontalPageIndex(), next);
    world.advance(5100);
    EXPECT_EQ(pages->horizontalPageIndex(), start);  // wraps from the last page to the first

    // A finger that holds the pages keeps them where they are.
    const kit::Point at = pages->localToGlobal({100, 50});
    world.touch(platform::NativeTouch::Phase::Began, at.x, at.y);
    for (int i = 1; i <= 10; ++i) {
        world.moveTo(at.x - i * 2, at.y);
    }
    ASSERT_TRUE(pages->isDragging());
    const double held = pages->horizontalScrollPosition();
    // Any span of five seconds takes in one turn, so a turn falls due while the finger is down. It
    // has to be left out altogether, which is why the exact scroll position is compared and not
    // just the page.
    world.advance(5000);
    EXPECT_DOUBLE_EQ(pages->horizontalScrollPosition(), held);
}

TEST_F(MenuScreenTest, AMultiTeaserLoadsAPagesPictureWhenThePageComesInReachAndKeepsIt) {
    // Both routes must be set before boot(), which fetches the structure and the first pictures.
    // The second answers every picture with a decodable image, so that the decode counter used
    // below means something.
    world.http().route("getappstructure", sim::HttpReply::text(R"([
        {"id": 1, "display_type": 0, "content_type": 18, "title": "Teaser",
         "content_images": ["p0.png", "p1.png", "p2.png", "p3.png"],
         "content_images_thumbs": ["p0.png", "p1.png", "p2.png", "p3.png"]}])"));
    world.http().route(".png", sim::HttpReply::text(sim::SimImageDecoder::fakePng(640, 360)));
    boot();
    auto* row = dynamic_cast<app::TeaserMenuItemRenderer*>(menu()->list()->itemToItemRenderer(0));
    ASSERT_NE(row, nullptr);
    // Gives one digit per page, 1 once its picture has been requested at least once. A repeated
    // request leaves the digit as it is, so the last part of the test compares total counts
    // instead.
    auto loaded = [&] {
        std::string pages;
        for (const char* page : {"p0.png", "p1.png", "p2.png", "p3.png"}) {
            pages += requestsTo(page) ? '1' : '0';
        }
        return pages;
    };
    // The page shown and the one the first turn brings.
    EXPECT_EQ(loaded(), "1100");
    // One turn shows page 1 and brings page 2 within reach. The ten seconds after that are two
    // more turns, to page 3, when all four pictures have been asked for.
    world.advance(5000);
    ASSERT_EQ(row->pages()->horizontalPageIndex(), 1);
    EXPECT_EQ(loaded(), "1110");
    world.advance(10000);
    ASSERT_EQ(row->pages()->horizontalPageIndex(), 3);
    EXPECT_EQ(loaded(), "1111");
    // Around again: every page keeps its picture, nothing is fetched or decoded again.
    const int decodes = world.images().decodeCalls();
    const std::size_t requests = requestsTo(".png");
    // Four turns, a full round through the four pages.
    world.advance(20000);
    EXPECT_EQ(world.images().decodeCalls(), decodes);
    EXPECT_EQ(requestsTo(".png"), requests);
}

TEST_F(MenuScreenTest, TeaserPagesAndSlideshowStripsShowNoScrollBars) {
    world.http().route("getappstructure", sim::HttpReply::text(R"([
        {"id": 1, "display_type": 0, "content_type": 18, "title": "Teaser",
         "content_images": ["a.png", "b.png"], "content_images_thumbs": ["a.png", "b.png"]},
        {"id": 3, "display_type": 5, "content_type": 1, "title": "Strip", "elements": [
          {"id": 31, "content_type": 11, "title": "A", "image": "a.png"},
          {"id": 32, "content_type": 11, "title": "B", "image": "b.png"}]},
        {"id": 51, "display_type": 5, "content_type": 1, "title": "Socials", "elements": [
          {"id": 511, "content_type": 12, "title": "F", "image": "f.png"}]}])"));
    boot();
    std::vector<kit::List*> bare;
    for (int i = 0; i < static_cast<int>(menu()->list()->dataProvider().size()); ++i) {
        auto* row = menu()->list()->itemToItemRenderer(i);
        if (auto* teaser = dynamic_cast<app::TeaserMenuItemRenderer*>(row)) {
            bare.push_back(teaser->pages());
        } else if (auto* slideshow = dynamic_cast<app::SlideshowMenuItemRenderer*>(row)) {
            bare.push_back(slideshow->strip());
        }
    }
    // The teaser and the two strips make three lists. Without this check a menu that showed none
    // of them would pass, as the loop below would have nothing to look at.
    ASSERT_GE(bare.size(), 3u);
    world.advance(5300);  // the multi-teaser turns a page
    for (auto* list : bare) {
        EXPECT_EQ(list->horizontalScrollBar(), nullptr);
        EXPECT_EQ(list->verticalScrollBar(), nullptr);
    }
}

TEST_F(MenuScreenTest, APhoneStripIsWhereTheUserLeftItAfterAScreenAndBack) {
    std::string tiles;
    for (int i = 0; i < 8; ++i) {
        tiles += std::string(i ? "," : "") + R"({"id": )" + std::to_string(31 + i) +
                 R"(, "content_type": 11, "title": "Tile", "image": "t.png"})";
    }
    world.http().route("getappstructure",
                       sim::HttpReply::text(R"([{"id": 3, "display_type": 5, "content_type": 1,
                           "title": "Strip", "elements": [)" +
                                            tiles + "]}]"));
    boot();
    // Looks the strip up on every call, because the menu that comes back after a screen is a new
    // one and a kept pointer would refer to the old strip.
    auto strip = [this] {
        auto* row =
            dynamic_cast<app::SlideshowMenuItemRenderer*>(menu()->list()->itemToItemRenderer(0));
        return row ? row->strip() : nullptr;
    };
    ASSERT_NE(strip(), nullptr);
    // The content must reach further than 400, or the position set next could not be held and the
    // later comparison would prove nothing.
    ASSERT_GT(strip()->maxHorizontalScrollPosition(), 400);
    strip()->scrollToPosition(400, 0, 0);
    // Tile ids start at 31, so index 6 is the tile with id 37, which gives the screen its name
    // below.
    strip()->setSelectedIndex(6);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_37");
    navigator().popScreen();
    world.advance(1000);
    ASSERT_NE(strip(), nullptr);
    EXPECT_DOUBLE_EQ(strip()->horizontalScrollPosition(), 400);
    // No tile may stay selected after the return, unlike the scroll position, which is kept.
    EXPECT_EQ(strip()->selectedIndex(), -1);
    // The position was handed over once: a menu made later starts the strip at the left.
    navigator().setMenuItem(item(31));
    world.advance(1000);
    navigator().popScreen();
    world.advance(1000);
    EXPECT_DOUBLE_EQ(strip()->horizontalScrollPosition(), 0);
}

}  // namespace
}  // namespace nav_test
