/*
 * Drives the simulated web view over a small set of made-up pages and checks loading, titles,
 * links, history and the events sent to its owner. Loading takes virtual time, so a test starts a
 * load or follows a link, advances the world and then looks at the view. Links with a web address
 * move the view on, while other schemes are handed out through an event and leave the page alone.
 */
#include <gtest/gtest.h>

#include "platform/sim/World.h"

namespace {

// Serves three addresses and counts the view's events. The callbacks hold this object's address,
// so it must not be copied or moved.
struct Pages {
    Pages() {
        world.webViews().setPageSource(
            [](const std::string& url) -> std::optional<sim::SimWebPage> {
                if (url == "http://s.example/dir/a") {
                    // The markup mixes upper and lower case tags, unquoted, double and single
                    // quoted attributes, entities and a nested tag. Seen from /dir/a, the relative
                    // link leads to /dir/b and the one with a leading slash to /c at the root.
                    return sim::SimWebPage{
                        200,
                        "<TITLE> A &amp; B </TITLE><a class=x href=\"b?x=1&amp;y=2\">"
                        "to <b>B</b></a> <A HREF='/c'>to C</A>",
                        100, false};
                }
                if (url == "http://s.example/dir/b?x=1&y=2") {
                    return sim::SimWebPage{200, "<p>no title</p>", 100, false};
                }
                if (url == "http://s.example/c") {
                    return sim::SimWebPage{200, "<title>C</title>", 100, true};
                }
                // An address without a page makes the load end in an error, which the test of the
                // missing page relies on.
                return std::nullopt;
            });
        platform::WebViewEvents events;
        events.onComplete = [this] { ++completes; };
        events.onError = [this](const std::string&) { ++errors; };
        events.onLocationChange = [this](const std::string& url) { locations.push_back(url); };
        owned = world.webViews().create(events);
        // A borrowed pointer to the view just created, valid only as long as the owning pointer
        // above keeps it.
        view = world.webViews().active();
    }
    sim::World world;
    std::unique_ptr<platform::WebView> owned;
    sim::SimWebView* view = nullptr;
    int completes = 0;
    int errors = 0;
    std::vector<std::string> locations;
};

TEST(SimWebViewTest, LoadsPagesLaterWithTheirTitlesLinksAndHistory) {
    Pages p;
    p.view->load("http://s.example/dir/a");
    EXPECT_TRUE(p.view->isLoading());
    EXPECT_EQ(p.completes, 0);
    p.world.advance(100);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.view->title(), "A & B");
    ASSERT_EQ(p.view->links().size(), 2u);
    EXPECT_EQ(p.view->links()[0].text, "to B");
    EXPECT_EQ(p.view->links()[0].url, "http://s.example/dir/b?x=1&y=2");
    EXPECT_EQ(p.view->links()[1].url, "http://s.example/c");

    ASSERT_TRUE(p.view->follow("to B"));
    p.world.advance(100);
    // A page without a title has to clear the one before it, or "A & B" would still stand here.
    EXPECT_EQ(p.view->title(), "");
    EXPECT_TRUE(p.view->canGoBack());
    // Followed links are the page's doing, not the app's.
    EXPECT_EQ(p.view->loads(), std::vector<std::string>{"http://s.example/dir/a"});

    p.view->goBack();
    // Going back needs 1 ms here, where loading the page took 100. It still counts as a completed
    // load, the third after the first page and the followed link.
    p.world.advance(1);
    EXPECT_EQ(p.view->location(), "http://s.example/dir/a");
    EXPECT_EQ(p.view->title(), "A & B");
    EXPECT_EQ(p.completes, 3);
    EXPECT_FALSE(p.view->canGoBack());
}

TEST(SimWebViewTest, OnlyWebLinksReplaceThePageAndTheRestGoToTheApp) {
    sim::World world;
    world.webViews().setPageSource([](const std::string&) -> std::optional<sim::SimWebPage> {
        return sim::SimWebPage{
            200,
            "<a href='mailto:desk@s.example'>mail</a><a href='TEL:+49711'>call</a>"
            "<a href='app://3'>scores</a><a href='javascript:go()'>script</a>"
            "<a href='HTTPS://s.example/next'>next</a>",
            100, false};
    });
    std::vector<std::string> out;
    platform::WebViewEvents events;
    events.onLinkOut = [&out](const std::string& url) { out.push_back(url); };
    auto owned = world.webViews().create(events);
    auto* view = world.webViews().active();
    view->load("http://s.example/a");
    world.advance(100);
    // Following such a link succeeds even though no page loads. The upper case TEL shows that the
    // address is handed out as written.
    for (const char* text : {"mail", "call", "scores", "script"}) {
        ASSERT_TRUE(view->follow(text)) << text;
    }
    world.advance(100);
    EXPECT_EQ(out, (std::vector<std::string>{"mailto:desk@s.example", "TEL:+49711", "app://3",
                                             "javascript:go()"}));
    EXPECT_EQ(view->history().size(), 1u) << "the page stays";
    EXPECT_EQ(view->location(), "http://s.example/a");
    ASSERT_TRUE(view->follow("next"));
    // The history grows as soon as the link is followed, before any time passes for loading.
    EXPECT_EQ(view->history().size(), 2u);
    EXPECT_EQ(out.size(), 4u);
}

TEST(SimWebViewTest, APageThatNeverFinishesAndOneThatIsMissing) {
    Pages p;
    p.view->load("http://s.example/c");
    p.world.advance(60000);
    EXPECT_TRUE(p.view->isLoading());
    EXPECT_EQ(p.completes, 0);
    p.view->load("http://s.example/missing");
    p.world.advance(10);
    EXPECT_EQ(p.errors, 1);
    EXPECT_EQ(p.completes, 0);
    // Both loads reported their address, the failed one included. The first was still loading when
    // the second replaced it, so it never completes.
    EXPECT_EQ(p.locations.size(), 2u);
}

}  // namespace
