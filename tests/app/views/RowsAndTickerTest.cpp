/*
 * Runs the whole app in a simulated world and checks what menu rows, the two scrolling texts and
 * the news list show. A test first routes replies by a piece of the request address, then boots,
 * then moves the simulated clock, and reads the views last. The order matters: a reply must be
 * routed before the request it answers goes out, and views change as simulated time passes.
 * Request counts from the fixture show whether something was loaded again or kept. The last test
 * class replaces the news with a thousand articles to bound how many pictures and row renderers
 * are used.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/AppFixture.h"
#include "kit/Image.h"
#include "kit/List.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/TextFieldTextRenderer.h"
#include "navigation/URI.h"
#include "platform/sim/SimImageDecoder.h"
#include "views/controls/MenuHeader.h"
#include "views/controls/Newsticker.h"
#include "views/controls/Ticker.h"
#include "views/renderers/MenuRowRenderer.h"
#include "views/screens/MenuScreen.h"
#include "views/screens/NewsScreen.h"
#include "views/screens/SubMenuScreen.h"

namespace nav_test {
namespace {

// The count excludes the three dots: 51 characters on the narrow phone are shown as 47 plus "...",
// which fills the same 50 places as the longest title shown whole there.
struct TitleCase {
    const char* name;
    const char* device;
    int length;
    int shownCharacters;  // -1: whole
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

class TitleTest : public AppFixture, public ::testing::WithParamInterface<TitleCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so the device can already be
    // chosen here, ahead of boot.
    TitleTest() : AppFixture(GetParam().device) {}
};

TEST_P(TitleTest, PhoneTitlesAreCutByTheStageWidthAndTabletTitlesNever) {
    const TitleCase& c = GetParam();
    const std::string title(static_cast<std::size_t>(c.length), 'x');
    // The title under test belongs to item 71, the one child of item 7, so it becomes row 0 of the
    // submenu that item 7 opens.
    std::string menu =
        std::string(R"([{"id": 7, "display_type": 1, "content_type": 1, "title": "Sub",
        "elements": [{"id": 71, "content_type": 0, "title": ")") +
        title + R"("}]}])";
    world.http().route("getappstructure", sim::HttpReply::text(menu));
    boot();
    navigator().setMenuItem(item(7));
    world.advance(1000);
    auto* screen = dynamic_cast<app::SubMenuScreen*>(navigator().activeScreen());
    ASSERT_NE(screen, nullptr);
    auto* row = dynamic_cast<app::MenuRowRenderer*>(screen->list()->itemToItemRenderer(0));
    ASSERT_NE(row, nullptr);
    // The sign is tested first because substr would take -1 as the largest size and return the
    // whole title, but with dots after it.
    const std::string expected =
        c.shownCharacters < 0 ? title : title.substr(0, c.shownCharacters) + "...";
    EXPECT_EQ(row->titleView()->text(), "<b>" + expected + "</b>");  // no second line
}

// Both phones are tested on each side of their limit: 50 and 51 characters on the narrow one, 75
// and 76 on the wide one. The tablet gets a title far beyond either limit.
INSTANTIATE_TEST_SUITE_P(Titles, TitleTest,
                         ::testing::Values(TitleCase{"Narrow51", "iphone-se", 51, 47},
                                           TitleCase{"Narrow50", "iphone-se", 50, -1},
                                           TitleCase{"Wide76", "iphone", 76, 72},
                                           TitleCase{"Wide75", "iphone", 75, -1},
                                           TitleCase{"Tablet120", "ipad", 120, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

class NewstickerTest : public AppFixture {
protected:
    // Gives null unless the menu is the active screen, so tests that use the result unchecked must
    // still be on the menu.
    app::Newsticker* ticker() {
        auto* menu = dynamic_cast<app::MenuScreen*>(navigator().activeScreen());
        return menu ? menu->newsticker() : nullptr;
    }
    // Sets the answer for later polls and sends nothing itself: call it before boot for the first
    // poll, or follow it with nextPoll.
    void reply(const std::string& body) {
        world.http().route("getlivemessages", sim::HttpReply::text(body));
    }
    // Runs until the next poll's reply is in, and one frame more.
    void nextPoll() {
        const auto polls = requestsTo("getlivemessages");
        // Watches the request count instead of waiting a fixed time, so it works from wherever the
        // poll timer stands. The bound gives up after 1000 steps of 17 ms, 17 simulated seconds; a
        // poll interval longer than that would leave the old messages in place.
        for (int i = 0; i < 1000 && requestsTo("getlivemessages") == polls; ++i) {
            world.advance(17);
        }
        world.advance(34);
    }
};

TEST_F(NewstickerTest, ShowsTheLoadingTextCentredUntilTheFirstReply) {
    // With no reply arriving, the ticker stays in its loading state for as long as the test looks
    // at it.
    world.http().route("getlivemessages", sim::HttpReply::none());
    boot();
    ASSERT_NE(ticker(), nullptr);
    ASSERT_EQ(ticker()->fields().size(), 1u);
    auto* field = ticker()->fields()[0];
    EXPECT_EQ(field->text(), "...loading...");
    EXPECT_NEAR(field->x() + field->width() / 2, ticker()->width() / 2, 1);
    EXPECT_FALSE(ticker()->isScrolling());
}

TEST_F(NewstickerTest, LongMessagesScrollAndReenterBehindTheLastField) {
    // The third entry is a link and gets no field of its own, which is why three entries make four
    // fields and not six.
    reply(R"({"live_messages": ["A long message that does not fit on its own line at all",
             "And another long message that makes the strip far too long", "app://5"]})");
    boot();
    ASSERT_EQ(ticker()->fields().size(), 4u);  // two messages, each followed by a separator
    EXPECT_TRUE(ticker()->isScrolling());
    auto* first = ticker()->fields()[0];
    const double x = first->x();
    world.advance(1000);
    EXPECT_LT(first->x(), x);
    // Run until the first field has gone out on the left and come back.
    const double width = first->width();
    // At half a point and 17 ms a frame, a distance of 300 points takes 600 frames or 10,200 ms.
    // The extra 200 ms leave time for the field to be put back. The x used was read a second
    // earlier, so the estimate errs on the long side.
    world.advance(static_cast<std::int64_t>((x + width) / 0.5 * 17) + 200);
    double rightmostOther = 0;
    for (auto* field : ticker()->fields()) {
        if (field != first) {
            rightmostOther = std::max(rightmostOther, field->x() + field->width());
        }
    }
    EXPECT_GT(first->x(), 0);
    // Taking the smaller value keeps the check valid both when the other fields end inside the
    // ticker and when they reach past its right edge.
    EXPECT_GE(first->x(), std::min(rightmostOther, ticker()->width()) - 1);
}

TEST_F(NewstickerTest, TheSameReplyKeepsTheFieldsAndTheirPositions) {
    reply(R"({"live_messages": ["A long message that does not fit on its own line at all",
             "And another long message that makes the strip far too long"]})");
    boot();
    auto* first = ticker()->fields()[0];
    // Stops just short of the next poll, so that the position is read immediately before the
    // repeated reply arrives.
    world.advance(14990);
    const double before = first->x();
    world.advanceFrames(6);  // the next poll brings the same messages: six frames later
    // Without proof that a second poll took place, the unchanged field and position below would
    // show nothing.
    ASSERT_GE(requestsTo("getlivemessages"), 2u);
    EXPECT_EQ(ticker()->fields()[0], first);
    // Six frames at half a point make 3 points. A strip laid out afresh would have put the field
    // back at its starting place instead.
    EXPECT_NEAR(first->x(), before - 3, 1.5);
}

TEST_F(NewstickerTest, NewMessagesTakeTheFieldsThereAreAndStartTheStripAgain) {
    reply(R"({"live_messages": ["A long message that does not fit on its own line at all",
             "And another long message that makes the strip far too long"]})");
    boot();
    ASSERT_EQ(ticker()->fields().size(), 4u);
    // Held by value, because the pointers must still be there for comparison after the ticker has
    // changed its own list.
    const std::vector<kit::TextFieldTextRenderer*> before = ticker()->fields();
    const std::string separator = before[1]->text();
    reply(R"({"live_messages": ["A long message that does not fit on its own line at all",
             "A second message, new", "And a third one that makes the strip long"]})");
    nextPoll();
    const auto& grown = ticker()->fields();
    ASSERT_EQ(grown.size(), 6u);
    // The four old fields must be the same objects in the same order, with the two new ones added
    // behind them. Messages stand at even indexes and separators at odd ones.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), grown.begin()));
    EXPECT_EQ(grown[2]->text(), "A second message, new");
    EXPECT_EQ(grown[4]->text(), "And a third one that makes the strip long");
    EXPECT_EQ(grown[5]->text(), separator);
    EXPECT_TRUE(ticker()->isScrolling());
    // The strip restarts one GAP from the left edge. The tolerance covers the few frames it has
    // already moved since the reply came in.
    EXPECT_NEAR(grown[0]->x(), app::Newsticker::GAP, 4 * app::Newsticker::SPEED);
    for (std::size_t i = 1; i < grown.size(); ++i) {
        // Distances between fields do not change while the strip scrolls, so this check can be far
        // tighter than the one on the position.
        EXPECT_NEAR(grown[i]->x(), grown[i - 1]->x() + grown[i - 1]->width() + app::Newsticker::GAP,
                    0.01);
    }

    reply(R"({"live_messages": ["Hi"]})");
    nextPoll();
    ASSERT_EQ(ticker()->fields().size(), 1u);  // one message, no separator
    // Going from six fields to one keeps the first object and gives it the new text. It must also
    // leave its scrolling position and return to the centre.
    EXPECT_EQ(ticker()->fields()[0], before[0]);
    EXPECT_EQ(ticker()->fields()[0]->text(), "Hi");
    EXPECT_FALSE(ticker()->isScrolling());
    EXPECT_NEAR(before[0]->x() + before[0]->width() / 2, ticker()->width() / 2, 1);
}

TEST_F(NewstickerTest, ShortMessagesStandCentredAndATapOpensTheLinkedItem) {
    reply(R"({"live_messages": ["Hi", "app://5"]})");
    boot();
    // These are the message and a separator: with a link in the reply the separator stays, unlike
    // for the lone "Hi" in the test above.
    ASSERT_EQ(ticker()->fields().size(), 2u);
    EXPECT_FALSE(ticker()->isScrolling());
    // Taps are given in stage coordinates, so the point inside the ticker has to be converted
    // first.
    const kit::Point centre = ticker()->localToGlobal({ticker()->width() / 2, 5});
    world.tap(centre.x, centre.y);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_5");
}

TEST_F(NewstickerTest, ATapWithoutALinkDoesNothing) {
    boot();
    const kit::Point centre = ticker()->localToGlobal({ticker()->width() / 2, 5});
    world.tap(centre.x, centre.y);
    // A screen opened by mistake would need this time to become the active one; checking at once
    // could miss it.
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
}

class TickerTest : public AppFixture {};

TEST_F(TickerTest, ATitleWiderThanTheHeaderRunsOutLeftAndComesBackFromTheRightEdge) {
    boot();
    app::URI::handleUri("https://example.com/" + std::string(120, 'x'));
    // The web screen gives the header the address as its title once the page (one without a
    // title of its own) has loaded.
    world.advance(1000);
    ASSERT_NE(world.webViews().active(), nullptr);
    world.webViews().active()->complete();
    world.advanceFrames(1);
    // The header is shared by the screens. The same ticker and field pointers are used to the end
    // of the test, across two changes of screen.
    auto* ticker = app::MenuHeader::instance()->ticker();
    auto* field = ticker->textField();
    ASSERT_GT(field->width(), ticker->width());
    EXPECT_TRUE(ticker->isScrolling());
    EXPECT_LE(field->x(), 0);
    double x = field->x();
    world.advance(170);                   // half a point a frame
    EXPECT_NEAR(field->x(), x - 5, 0.5);  // ten or eleven frames
    // Out on the left, then back in from the right edge, and moving on from there.
    bool reentered = false;
    // Scrolling lowers x on each frame, so a rise can only be the jump back to the right. The
    // bound of 5000 frames allows for 2500 points of travel.
    for (int frame = 0; frame < 5000 && !reentered; ++frame) {
        x = field->x();
        world.advanceFrames(1);
        reentered = field->x() > x;
    }
    ASSERT_TRUE(reentered);
    // Here x is still the position one frame before the jump: the field must have left the ticker
    // completely before it is moved.
    EXPECT_LE(x + field->width(), 0);
    EXPECT_DOUBLE_EQ(field->x(), ticker->width());
    world.advance(170);
    EXPECT_NEAR(field->x(), ticker->width() - 5, 0.5);
    EXPECT_TRUE(ticker->isScrolling());

    // A title that fits stands centred and still, whatever the one before did.
    navigator().popScreen();
    world.advance(1000);
    navigator().setMenuItem(item(5));
    world.advance(1000);
    EXPECT_FALSE(ticker->isScrolling());
    EXPECT_NEAR(field->x() + field->width() / 2, ticker->width() / 2, 1);
}

class NewsScreenTest : public AppFixture {};

TEST_F(NewsScreenTest, ReturningFromAnArticleRestoresTheListAndItsScrollPositionOnce) {
    boot();
    navigator().setMenuItem(item(5));
    world.advance(1000);
    auto* news = dynamic_cast<app::NewsScreen*>(navigator().activeScreen());
    ASSERT_NE(news, nullptr);
    ASSERT_EQ(news->list()->itemCount(), 30u);
    news->list()->scrollToPosition(0, 400, 0);
    news->list()->setSelectedIndex(7);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "newsDetailScreen");
    // Counted while the article is open, so that any news request made on the way back would show
    // up as a difference.
    const auto requests = requestsTo("getnews");
    navigator().popScreen();
    world.advance(1000);
    // Looked up again, since the earlier pointer need not be the screen that is shown after the
    // return.
    news = dynamic_cast<app::NewsScreen*>(navigator().activeScreen());
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(requestsTo("getnews"), requests);
    EXPECT_EQ(news->list()->itemCount(), 30u);
    EXPECT_DOUBLE_EQ(news->list()->verticalScrollPosition(), 400);
    // -1 means no selection: the scroll position comes back, but not the selected row that opened
    // the article.
    EXPECT_EQ(news->list()->selectedIndex(), -1);
    // A later change of data does not jump again.
    news->list()->scrollToPosition(0, 100, 0);
    // Forces another update of the screen. A restored position that was still being kept would
    // pull the list from 100 back to 400.
    news->invalidate();
    world.advance(100);
    EXPECT_DOUBLE_EQ(news->list()->verticalScrollPosition(), 100);
}

TEST_F(NewsScreenTest, EveryRowCentresItsArrowAtTheRightEdge) {
    boot();
    navigator().setMenuItem(item(5));
    world.advance(1000);
    auto* news = dynamic_cast<app::NewsScreen*>(navigator().activeScreen());
    ASSERT_NE(news, nullptr);
    for (int index : {0, 1, 5}) {
        auto* row = dynamic_cast<app::MenuRowRenderer*>(news->list()->itemToItemRenderer(index));
        ASSERT_NE(row, nullptr);
        auto* arrow = row->arrowView();
        EXPECT_NEAR(arrow->y() + arrow->height() / 2, row->height() / 2, 1) << index;
        // The arrow's right edge, not its left, is fixed at 12 points from the row's end, whatever
        // the width of the picture.
        EXPECT_DOUBLE_EQ(arrow->x() + arrow->width(), row->width() - 12) << index;
    }
}

TEST_F(NewsScreenTest, AFailedLoadShowsAnEmptyList) {
    // The failure must still end in a visible list with no items, not in a screen that goes on
    // waiting.
    world.http().route("getnews", sim::HttpReply::ioError());
    boot();
    navigator().setMenuItem(item(5));
    world.advance(1000);
    auto* news = dynamic_cast<app::NewsScreen*>(navigator().activeScreen());
    ASSERT_NE(news, nullptr);
    EXPECT_TRUE(news->list()->visible());
    EXPECT_EQ(news->list()->itemCount(), 0u);
}

class BigNewsTest : public AppFixture {
protected:
    static constexpr int ARTICLES = 1000;

    // Builds the reply and both routes before any test body boots the app. A comma goes in front
    // of each article but the first, which keeps the JSON valid.
    BigNewsTest() {
        std::string items;
        for (int i = 0; i < ARTICLES; ++i) {
            const std::string n = std::to_string(i);
            items += std::string(i ? "," : "") + R"({"title": "Article )" + n +
                     R"(", "pubDate": "15.07.2013", "smallImage": "http://pics.test/small_)" + n +
                     R"(.png"})";
        }
        world.http().route("getnews",
                           sim::HttpReply::text(R"({"channel": {"item": [)" + items + "]}}"));
        // One route answers all the pictures, because it names just the part their addresses
        // share. The article number after it tells them apart.
        world.http().route("pics.test/small_",
                           sim::HttpReply::text(sim::SimImageDecoder::fakePng(212, 142)));
    }

    // The pictures asked for so far, by article number.
    std::set<int> picturesAskedFor() {
        // A set, so that a picture requested twice counts once.
        std::set<int> numbers;
        for (const auto& sent : world.http().requestsTo("pics.test/small_")) {
            const std::string& url = sent.request.url;
            // Skips the six characters of "small_" and reads up to the next dot, so "small_42.png"
            // gives 42. Searching from there passes over the dot in the host name.
            const auto start = url.find("small_") + 6;
            numbers.insert(std::stoi(url.substr(start, url.find('.', start) - start)));
        }
        return numbers;
    }
    // The articles whose rows lie in view at the list's scroll position, give or take one.
    static std::pair<int, int> inView(const kit::List& list) {
        // Takes the height of the first renderer that holds an item and treats all rows as equally
        // tall. At least one row must be laid out, as the height is a divisor below.
        double row = 0;
        for (std::size_t i = 0; i < list.rendererCount() && row <= 0; ++i) {
            if (list.rendererAt(i)->index() >= 0) {
                row = list.rendererAt(i)->height();
            }
        }
        const double top = list.verticalScrollPosition();
        // The end is exclusive. With rows of 100 points, a position of 400 and a view of 500, the
        // pair is 3 and 10, which means rows 3 to 9.
        return {std::max(0, static_cast<int>(std::floor(top / row)) - 1),
                static_cast<int>(std::ceil((top + list.viewHeight()) / row)) + 1};
    }
};

// A list of 1,000 articles asks only for the pictures of the rows in view, and a jump far down
// asks for those there, not for the ones it passed.
TEST_F(BigNewsTest, AsksOnlyForTheThumbnailsInReach) {
    boot();
    navigator().setMenuItem(item(5));
    world.advance(1500);
    auto* news = dynamic_cast<app::NewsScreen*>(navigator().activeScreen());
    ASSERT_NE(news, nullptr);
    kit::List& list = *news->list();
    ASSERT_EQ(list.itemCount(), static_cast<std::size_t>(ARTICLES));
    auto [first, end] = inView(list);
    const std::set<int> atTop = picturesAskedFor();
    ASSERT_FALSE(atTop.empty());
    for (int n : atTop) {
        EXPECT_TRUE(n >= first && n < end) << n;
    }
    EXPECT_TRUE(atTop.count(0));
    EXPECT_LT(atTop.size(), 20u);
    EXPECT_LT(list.rendererCount(), 20u);

    list.scrollToDisplayIndex(600);
    world.advance(1500);
    std::tie(first, end) = inView(list);
    // Makes sure the jump really happened; otherwise the old and new ranges would overlap and the
    // checks below would prove little.
    ASSERT_GT(first, 500);
    // The request log still holds the pictures from the top of the list, which is why the loop
    // accepts those as well.
    const std::set<int> asked = picturesAskedFor();
    for (int n : asked) {
        EXPECT_TRUE(atTop.count(n) || (n >= first && n < end)) << n;
    }
    EXPECT_TRUE(asked.count(600));
    // Allows about one more view's worth of pictures: with 8 at the top, at most 19 in total.
    // Loading the rows passed on the way would go far beyond that.
    EXPECT_LT(asked.size(), 2 * atTop.size() + 4);
    EXPECT_LT(list.rendererCount(), 20u);
}

}  // namespace
}  // namespace nav_test
