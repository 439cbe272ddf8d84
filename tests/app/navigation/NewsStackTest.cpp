/*
 * Walks a reader through list, article, list and article on one stack, then back again, and checks
 * that each article returns with its own text. The fixture serves the same two articles to every
 * news item; its helpers open an article, read the title on show and press back, waiting 1500 ms
 * after each move for the screens to settle.
 */
#include "app/AppFixture.h"
#include "controls/LinkTextField.h"
#include "kit/Button.h"
#include "kit/List.h"
#include "views/screens/NewsDetailScreen.h"
#include "views/screens/NewsScreen.h"

namespace nav_test {
namespace {

// Articles whose bodies link to the other news item, so that a reader can go article ->
// list -> article on one stack.
std::string linkedNews() {
    return R"({"channel": {"item": [
        {"title": "Article A", "fulltext": "Read <a href='app://6'>more news</a> here"},
        {"title": "Article B", "fulltext": "Second body"}]}})";
}

class NewsStackTest : public AppFixture {
protected:
    NewsStackTest() {
        world.http().route("getnews", sim::HttpReply::text(linkedNews()));
        boot();
    }

    // Works only while a news list is active. A failed ASSERT leaves this helper but not the
    // calling test, which goes on to its next check.
    void openArticle(int index) {
        auto* list = dynamic_cast<app::NewsScreen*>(navigator().activeScreen());
        ASSERT_NE(list, nullptr);
        list->list()->setSelectedIndex(index);
        world.advance(1500);
        ASSERT_EQ(navigator().activeScreenID(), "newsDetailScreen");
    }

    // Gives an empty string when another screen is active or the article has no news or title, so
    // a comparison fails instead of crashing.
    std::string shownTitle() {
        auto* detail = dynamic_cast<app::NewsDetailScreen*>(navigator().activeScreen());
        return detail && detail->news() && detail->news()->title ? *detail->news()->title : "";
    }

    void back() {
        world.application().keyDown(platform::KEY_BACK);
        world.advance(1500);
    }
};

TEST_F(NewsStackTest, EachStackedArticleComesBackWithItsOwnNews) {
    navigator().setMenuItem(item(5));
    world.advance(1500);
    openArticle(0);
    EXPECT_EQ(shownTitle(), "Article A");

    auto* detail = dynamic_cast<app::NewsDetailScreen*>(navigator().activeScreen());
    ASSERT_FALSE(detail->body()->links().empty());
    const kit::Button* link = detail->body()->links().begin()->first;
    // The rectangle is used directly as tap coordinates; its centre is hit, so the link opens
    // through real touch handling.
    const kit::Rectangle r = link->bounds(nullptr);
    world.tap(r.x + r.width / 2, r.y + r.height / 2);
    world.advance(1500);
    ASSERT_EQ(navigator().activeScreenID(), "newsScreen_6");
    openArticle(1);
    EXPECT_EQ(shownTitle(), "Article B");

    // The stack now holds newsScreen_5, Article A, newsScreen_6 and Article B. Both articles have
    // the ID newsDetailScreen, so the title alone tells whether A came back or B's news stayed.
    back();
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_6");
    back();
    EXPECT_EQ(navigator().activeScreenID(), "newsDetailScreen");
    EXPECT_EQ(shownTitle(), "Article A");
    back();
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_5");
}

}  // namespace
}  // namespace nav_test
