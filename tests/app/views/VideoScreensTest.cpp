/*
 * Drives the video feed and video screens through the navigator on simulated devices, with canned
 * HTTP replies and a simulated clock. A test boots the app, opens a menu item by number, lets time
 * pass for the playlist to load, and then picks a row. On the phone and tablet the pick opens a
 * video screen with a web view, while on Android it opens an outside link and the feed stays
 * active. The music player is replaced by counters, which show whether a stream was paused,
 * resumed or closed on the way.
 */
#include "app/views/WebScreensFixture.h"
#include "controls/Spinner.h"
#include "controls/Webview.h"
#include "kit/List.h"
#include "views/renderers/YoutubeVideoRenderer.h"
#include "views/screens/YoutubeFeedScreen.h"
#include "views/screens/YoutubeVideoScreen.h"

namespace nav_test {
namespace {

using app::YoutubeFeedScreen;
using app::YoutubeVideoScreen;

// The music stream as the video screens see it through the navigator's actions.
struct Music {
    // This is the answer to isMusicPlaying, so it stays true while a stream is merely paused; only
    // closeStreams clears it.
    bool loaded = false;
    int pauses = 0;
    int unpauses = 0;
    int closes = 0;
};

class VideoScreensTest : public WebScreensFixture {
protected:
    explicit VideoScreensTest(const std::string& device = "iphone") : WebScreensFixture(device) {}

    // Boots first, because the actions are set on the navigator that the booted app provides. The
    // lambdas capture the fixture, so tests can change the music state after this call and the
    // screens see it at their next question.
    void bootWithMusic() {
        boot();
        auto& actions = navigator().actions();
        actions.isMusicPlaying = [this] { return music.loaded; };
        actions.pauseStream = [this] { ++music.pauses; };
        actions.unpauseStream = [this] { ++music.unpauses; };
        actions.closeStreams = [this] {
            ++music.closes;
            music.loaded = false;
        };
    }
    YoutubeFeedScreen* feed() { return active<YoutubeFeedScreen>(); }
    // Selects the row as a tap would, then runs the clock on so that the screen change can finish.
    // Where a video screen opens, the feed is no longer the active screen afterwards.
    void choose(int row) {
        feed()->list()->setSelectedIndex(row);
        world.advance(1000);
    }

    Music music;
};

TEST_F(VideoScreensTest, TheFeedListsThePlaylistInPhoneRows) {
    bootWithMusic();
    open(50);
    ASSERT_NE(feed(), nullptr);
    world.advance(100);
    ASSERT_EQ(requestsTo("playlistItems"), 1u);
    // The playlist id travels as the last variable of the request.
    EXPECT_EQ(world.http().requests().back().request.variables.back().second, "PL1");
    EXPECT_EQ(feed()->list()->dataProvider().size(), 30u);
    EXPECT_TRUE(feed()->list()->visible());
    EXPECT_FALSE(feed()->spinner()->visible());
    feed()->list()->validate();
    const auto* row =
        dynamic_cast<app::YoutubeVideoRenderer*>(feed()->list()->itemToItemRenderer(0));
    // The null check comes first, so a missing row or one of another class fails the test instead
    // of crashing it.
    EXPECT_TRUE(row && !row->shape().tablet);
}

TEST_F(VideoScreensTest, AFailedPlaylistShowsAnEmptyListWithoutAMessage) {
    // The failing reply has to be in place before the feed opens and sends its request.
    world.http().route("playlistItems", sim::HttpReply::ioError());
    bootWithMusic();
    open(50);
    world.advance(100);
    EXPECT_TRUE(feed()->list()->dataProvider().empty());
    EXPECT_TRUE(feed()->list()->visible());
    EXPECT_FALSE(feed()->spinner()->visible());
    EXPECT_TRUE(world.dialogs().openDialogs().empty());
}

struct MusicCase {
    const char* name;
    bool loaded;  // a stream is loaded for playing, paused by the user or not
    int pauses;
    int unpauses;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const MusicCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoMusicTest : public VideoScreensTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(VideoMusicTest, AVideoInTheAppPausesALoadedStreamAndLetsItPlayAgainAfter) {
    const MusicCase& c = GetParam();
    bootWithMusic();
    // Set before the row is chosen, since the pause depends on what isMusicPlaying answers when
    // the video opens.
    music.loaded = c.loaded;
    open(50);
    world.advance(100);
    choose(3);
    auto* video = active<YoutubeVideoScreen>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->menuItem()->title, "Video 3");
    EXPECT_EQ(video->menuItem()->contentType, 6);
    EXPECT_EQ(music.pauses, c.pauses);
    ASSERT_NE(webView(), nullptr);
    EXPECT_EQ(webView()->loads(),
              std::vector<std::string>{app::YoutubeVideoScreen::pageAddress("v3")});
    back();
    // With no stream loaded both counts stay 0: leaving a video must not start music that the
    // video did not pause.
    EXPECT_EQ(music.unpauses, c.unpauses);
    EXPECT_EQ(music.closes, 0);
}

// The case name becomes the end of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Streams, VideoMusicTest,
                         ::testing::Values(MusicCase{"Playing", true, 1, 1},
                                           MusicCase{"NoStream", false, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(VideoScreensTest, ComingBackShowsTheSameListAtTheSamePlaceWithoutANewRequest) {
    bootWithMusic();
    open(50);
    world.advance(100);
    feed()->list()->validate();
    // Moves to offset 400 with no animation; the frame that follows lets the list take up the
    // position before the feed is left.
    feed()->list()->scrollToPosition(0, 400, 0);
    world.advanceFrames(1);
    choose(5);
    ASSERT_NE(active<YoutubeVideoScreen>(), nullptr);
    back();
    ASSERT_NE(feed(), nullptr);
    world.advanceFrames(1);
    // The count covers the whole test, so still having one request means the 30 items were kept
    // from the first visit.
    EXPECT_EQ(requestsTo("playlistItems"), 1u);
    EXPECT_EQ(feed()->list()->dataProvider().size(), 30u);
    EXPECT_DOUBLE_EQ(feed()->list()->verticalScrollPosition(), 400);
}

TEST_F(VideoScreensTest, TheVideoPageShowsWhenLoadedAndASingleVideoWithoutIdsKeepsItsSpinner) {
    bootWithMusic();
    open(60);
    auto* video = active<YoutubeVideoScreen>();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(webView(), nullptr);
    // The id is one path segment of the backend's page.
    EXPECT_EQ(webView()->loads().front().substr(webView()->loads().front().size() - 7), "vid%201");
    EXPECT_NE(video->spinner(), nullptr);
    webView()->complete("Video");
    world.advanceFrames(1);
    // The video screen gives up its spinner once the page is complete, whereas the feed keeps its
    // own and hides it.
    EXPECT_EQ(video->spinner(), nullptr);
    EXPECT_TRUE(video->webview()->visible());
    back();

    open(61);
    video = active<YoutubeVideoScreen>();
    ASSERT_NE(video, nullptr);
    // Even after a long wait nothing is loaded, so no completion arrives to take the spinner away.
    world.advance(5000);
    EXPECT_TRUE(webView()->loads().empty());
    EXPECT_NE(video->spinner(), nullptr);
}

class AndroidVideoTest : public VideoScreensTest {
protected:
    AndroidVideoTest() : VideoScreensTest("android-phone") {}
};

TEST_F(AndroidVideoTest, AVideoClosesTheStreamsLeavesNoRowSelectedAndOpensTheWatchPage) {
    bootWithMusic();
    music.loaded = true;
    open(50);
    world.advance(100);
    choose(2);
    EXPECT_EQ(navigator().activeScreenID(), "youtubeFeedScreen_50");
    EXPECT_EQ(music.closes, 1);
    EXPECT_EQ(music.pauses, 0);
    // If the index stayed at 2, the second choose(2) below would set the value it already had.
    EXPECT_EQ(feed()->list()->selectedIndex(), -1);
    ASSERT_EQ(world.links().opened().size(), 1u);
    EXPECT_EQ(world.links().opened()[0], app::YoutubeVideoScreen::watchAddress("v2"));
    EXPECT_NE(world.links().opened()[0].find("/watch?v=v2"), std::string::npos);
    // The same row can be chosen again at once.
    choose(2);
    EXPECT_EQ(world.links().opened().size(), 2u);
}

class TabletVideoTest : public VideoScreensTest {
protected:
    TabletVideoTest() : VideoScreensTest("ipad") {}
};

TEST_F(TabletVideoTest, LeavingAFeedDoesNotEndTheNextFeedsRequest) {
    auto slow = sim::HttpReply::text(feedReply(4));
    // The delay outlasts the switch between feeds, and the four items tell this reply from the
    // usual 30.
    slow.delayMs = 2000;
    world.http().route("playlistItems", slow);
    bootWithMusic();
    open(50);
    // Still waiting: the second feed's load ends the first one's request, and the first
    // screen is disposed at the end of the cross-fade while the second one waits.
    navigator().setMenuItem(item(51));
    world.advance(3000);
    ASSERT_EQ(navigator().activeScreenID(), "youtubeFeedScreen_51");
    // The latest request belongs to the second feed, so disposing of the first screen must leave
    // it running.
    EXPECT_FALSE(world.http().requests().back().cancelled);
    EXPECT_EQ(feed()->list()->dataProvider().size(), 4u);
    EXPECT_FALSE(feed()->spinner()->visible());
}

TEST_F(TabletVideoTest, TabletRowsAndAMarginAroundTheVideoPage) {
    bootWithMusic();
    open(50);
    world.advance(100);
    feed()->list()->validate();
    const auto* row =
        dynamic_cast<app::YoutubeVideoRenderer*>(feed()->list()->itemToItemRenderer(0));
    EXPECT_TRUE(row && row->shape().tablet);
    choose(0);
    auto* video = active<YoutubeVideoScreen>();
    ASSERT_NE(video, nullptr);
    // Measured in the video screen's own coordinates: 24 on each side takes 48 off the width, so a
    // screen 1024 wide leaves a page of 976.
    const kit::Rectangle page = video->webview()->bounds(video);
    EXPECT_DOUBLE_EQ(page.x, 24);
    EXPECT_DOUBLE_EQ(page.width, video->width() - 48);
}

}  // namespace
}  // namespace nav_test
