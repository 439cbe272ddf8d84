#include "app/AppFixture.h"
#include "controls/Spinner.h"
#include "kit/List.h"
#include "views/screens/MenuScreen.h"
#include "views/screens/NewsScreen.h"

namespace nav_test {
namespace {

// On a tablet the outgoing screen is disposed only at the end of the cross-fade, after the
// incoming one has asked its model: what the outgoing one ends must be its own request only.
class TabletScreenRequestsTest : public AppFixture {
protected:
    TabletScreenRequestsTest() : AppFixture("ipad") { boot(); }

    void slowNews(std::int64_t delayMs, int count) {
        auto reply = sim::HttpReply::text(newsReply(count));
        reply.delayMs = delayMs;
        world.http().route("getnews", reply);
    }

    app::NewsScreen* activeNews() {
        return dynamic_cast<app::NewsScreen*>(navigator().activeScreen());
    }

    void expectShowsNews(std::size_t count) {
        auto* screen = activeNews();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->spinner()->isStarted());
        EXPECT_FALSE(screen->spinner()->visible());
        EXPECT_TRUE(screen->list()->visible());
        EXPECT_EQ(screen->list()->dataProvider().size(), count);
        const auto sent = world.http().requestsTo("getnews");
        ASSERT_FALSE(sent.empty());
        EXPECT_FALSE(sent.back().cancelled);
        EXPECT_TRUE(sent.back().answered);
    }
};

TEST_F(TabletScreenRequestsTest, LeavingALoadedNewsScreenDoesNotCancelTheNextOnesRequest) {
    app::MenuScreen::chooseMenuItem(item(5));
    world.advance(1500);
    ASSERT_EQ(navigator().activeScreenID(), "newsScreen_5");
    expectShowsNews(30);

    slowNews(2000, 3);
    app::MenuScreen::chooseMenuItem(item(6));
    world.advance(3000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_6");
    expectShowsNews(3);
}

TEST_F(TabletScreenRequestsTest, LeavingAWaitingNewsScreenEndsOnlyItsOwnRequest) {
    slowNews(2000, 4);
    app::MenuScreen::chooseMenuItem(item(5));
    world.advance(100);
    // Chosen again while the first still waits: the second screen's request replaces it.
    app::MenuScreen::chooseMenuItem(item(6));
    world.advance(3000);
    EXPECT_EQ(navigator().activeScreenID(), "newsScreen_6");
    expectShowsNews(4);
    EXPECT_EQ(world.http().requestsTo("getnews").size(), 2u);
}

}  // namespace
}  // namespace nav_test
