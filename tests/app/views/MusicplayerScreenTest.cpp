/*
 * Plays a scripted radio stream in a booted app and checks how the music screen, the player and
 * the header's stop button stay in step. The player is one shared instance that outlives the
 * screen, so music goes on after leaving and can be stopped from the header. Opening the menu item
 * starts the stream; the toggle takes over once buffering is done, and the song title comes from a
 * separate info.php request. The short waits in the cases choose between the buffering, playing
 * and fully loaded states.
 */
#include "app/AppFixture.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/Label.h"
#include "kit/ProgressBar.h"
#include "kit/ToggleButton.h"
#include "musicplayer/QuorvelMusicPlayer.h"
#include "musicplayer/URLCreator.h"
#include "views/controls/MenuHeader.h"
#include "views/screens/MusicplayerScreen.h"

namespace nav_test {
namespace {

using app::QuorvelMusicPlayer;

// The stream address and its parameters are separate fields. The channel is given as 5 and appears
// in the stream address as 005.
const char* const MUSIC_MENU = R"([
 {"id": 5, "display_type": 1, "content_type": 11, "title": "News"},
 {"id": 40, "display_type": 1, "content_type": 4, "title": "Tournament radio",
  "content_link": "http://radio.test/stream/",
  "content_params": "?code=demo&user=fan&pw=pw&kanal=5", "content_images": ["mood.png"]}
])";

class MusicplayerScreenTest : public AppFixture {
protected:
    explicit MusicplayerScreenTest(const std::string& device = "iphone") : AppFixture(device) {
        world.http().route("getappstructure", sim::HttpReply::text(MUSIC_MENU));
        world.http().route("info.php", sim::HttpReply::text("kanal=005&songinfo=Ekdahl - Clay"));
        // Sound starts after 500 ms of buffering and the file is 30 s long; the waits in the cases
        // below are measured against these numbers.
        world.audio().setDefaultScript({.bufferMs = 500, .loadMs = 1000, .lengthMs = 30000});
    }

    // Waits just 100 ms, so the stream is still buffering on return and a test can look at the
    // state before the start.
    app::MusicplayerScreen* openMusic() {
        boot();
        navigator().setMenuItem(item(40));
        world.advance(100);
        return screen();
    }
    app::MusicplayerScreen* screen() {
        return dynamic_cast<app::MusicplayerScreen*>(navigator().activeScreen());
    }
    QuorvelMusicPlayer& player() { return QuorvelMusicPlayer::instance(); }
    // The button may exist without being shown, so it counts only when it has a parent and is
    // connected to the stage.
    bool stopShown() {
        auto* header = app::MenuHeader::instance();
        return header && header->stopButton() && header->stopButton()->parent() &&
               header->stopButton()->stage();
    }
};

TEST_F(MusicplayerScreenTest, OpeningStartsTheItemsStreamAndTheToggleWaitsForTheStart) {
    auto* music = openMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(player().streamUrl(), "http://radio.test/stream/");
    EXPECT_EQ(app::URLCreator::code(), "demo");
    // The channel change of the parameters loads, and so does the screen: the second file
    // replaces the first while it buffers.
    ASSERT_EQ(world.audio().streams().size(), 1u) << "the music starts without a tap";
    const std::string address = world.audio().streams()[0]->url();
    EXPECT_EQ(address.rfind("http://radio.test/stream/start.php?", 0), 0u) << address;
    EXPECT_NE(address.find("kanal=005"), std::string::npos);
    // Remembered so that later steps can tell a new load from a mere change of the toggle.
    const auto opened = world.audio().opened().size();
    EXPECT_EQ(music->streamInfo()->text(), "Tournament radio");

    // Before the stream starts a tap only changes the look.
    music->toggle()->setSelected(true);
    music->toggle()->setSelected(false);
    EXPECT_EQ(world.audio().opened().size(), opened);
    EXPECT_FALSE(music->handlesToggle());

    // 600 ms after opening, past the 500 ms of buffering: the stream start selects the toggle
    // itself, and this must not load the stream a second time.
    world.advance(500);
    EXPECT_TRUE(music->toggle()->isSelected());
    EXPECT_TRUE(music->handlesToggle());
    EXPECT_EQ(world.audio().opened().size(), opened)
        << "selecting by the stream start loads nothing";
    world.advance(100);
    EXPECT_EQ(music->streamInfo()->text(), "Ekdahl - Clay");

    music->toggle()->setSelected(false);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(music->streamInfo()->text(), "");
    music->toggle()->setSelected(true);
    // From now on the toggle is live: selecting it opens exactly one new file.
    EXPECT_EQ(world.audio().opened().size(), opened + 1);
    world.advance(600);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(music->streamInfo()->text(), "Ekdahl - Clay");
}

TEST_F(MusicplayerScreenTest, TheProgressBarFollowsTheLoadedFile) {
    auto* music = openMusic();
    world.advance(600);
    EXPECT_DOUBLE_EQ(music->progressBar()->value(), 0) << "unknown length: the bar stays at 0";
    world.advance(600 + 15000);
    // Halfway through 30 s. The tolerance of 0.04 equals 1.2 s of sound, which absorbs the
    // buffering time and the frame steps.
    EXPECT_NEAR(music->progressBar()->value(), 15.0 / 30.0, 0.04);
}

TEST_F(MusicplayerScreenTest, FailedSongInfoShowsTheLastTitleOrNothing) {
    world.http().route("info.php", sim::HttpReply::ioError("refused"));
    auto* music = openMusic();
    world.advance(700);
    EXPECT_EQ(music->streamInfo()->text(), "") << "no title has arrived yet";

    world.http().route("info.php", sim::HttpReply::text("&songinfo=Marquardt - Dust"));
    // Loading the stream again asks for the song info again, so the new reply takes effect without
    // leaving the screen.
    player().loadStream();
    world.advance(700);
    ASSERT_EQ(music->streamInfo()->text(), "Marquardt - Dust");
    world.http().route("info.php", sim::HttpReply::ioError("refused"));
    player().loadStream();
    world.advance(700);
    // The failed request leaves the earlier title in place, whereas the first failure had nothing
    // to fall back on.
    EXPECT_EQ(music->streamInfo()->text(), "Marquardt - Dust");
}

TEST_F(MusicplayerScreenTest, LeavingTheScreenKeepsTheMusicAndTheHeaderStopsIt) {
    openMusic();
    world.advance(700);
    ASSERT_TRUE(player().isPlaying());
    navigator().popScreen();
    world.advance(1500);
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
    EXPECT_TRUE(player().isPlaying()) << "the music goes on";
    EXPECT_TRUE(stopShown());

    // Sends the button's trigger event directly, with no touch involved. Since the music screen
    // has been left already, stopping must not navigate.
    app::MenuHeader::instance()->stopButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(100);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(stopShown());
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
}

TEST_F(MusicplayerScreenTest, StoppingOnTheMusicScreenLeavesItFirst) {
    openMusic();
    world.advance(1500);
    ASSERT_TRUE(stopShown());
    // The depth is compared as well as the screen ID, to show that exactly one screen was popped.
    const auto depth = navigator().stackCount();
    app::MenuHeader::instance()->stopButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(1500);
    EXPECT_EQ(navigator().stackCount(), depth - 1);
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
    EXPECT_FALSE(player().isPlaying());
}

class TabletMusicTest : public MusicplayerScreenTest {
protected:
    TabletMusicTest() : MusicplayerScreenTest("ipad") {}
};

TEST_F(TabletMusicTest, TheSideMenuHeaderShowsTheStopButtonWhileMusicPlays) {
    openMusic();
    // The stream is still buffering after 100 ms, and the button belongs to playing music, not to
    // the open screen.
    EXPECT_FALSE(stopShown());
    world.advance(1500);
    EXPECT_TRUE(stopShown());
    // Stops the player directly, so the header has to react to the player's state and not to its
    // own button.
    player().closeStreams();
    world.advance(100);
    EXPECT_FALSE(stopShown());
}

}  // namespace
}  // namespace nav_test
