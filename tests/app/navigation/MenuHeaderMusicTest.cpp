/*
 * Checks on phones and tablets that the header's stop button can appear and disappear without
 * changing the layout. The fixture boots the app with a news item and a radio item; the test
 * measures the header over the news screen, starts the radio, and then stops it with the button,
 * comparing against the first measurements.
 */
#include "app/AppFixture.h"
#include "controls/ExtStackScreenNavigator.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "musicplayer/QuorvelMusicPlayer.h"
#include "views/controls/MenuHeader.h"

namespace nav_test {
namespace {

const char* const RADIO_MENU = R"([
 {"id": 5, "display_type": 1, "content_type": 11, "title": "News"},
 {"id": 40, "display_type": 1, "content_type": 4, "title": "Tournament radio",
  "content_link": "http://radio.test/stream/",
  "content_params": "?code=demo&user=fan&pw=pw&kanal=5", "content_images": ["mood.png"]}
])";

class MenuHeaderMusicTest : public AppFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The replies and the audio script come before boot(), so that requests made while the app
    // starts already find them. The 30 s file outlasts the waits of the test, so the music does
    // not end by itself.
    MenuHeaderMusicTest() : AppFixture(GetParam()) {
        world.http().route("getappstructure", sim::HttpReply::text(RADIO_MENU));
        world.http().route("info.php", sim::HttpReply::text("kanal=005&songinfo=Ekdahl - Clay"));
        world.audio().setDefaultScript({.bufferMs = 500, .loadMs = 1000, .lengthMs = 30000});
        boot();
    }
};

// The stop button comes and goes with the music; the bar (on tablets the side menu's) and the
// screens below it must not jump when it does.
TEST_P(MenuHeaderMusicTest, TheStopButtonKeepsTheHeaderHeight) {
    auto* header = app::MenuHeader::instance();
    ASSERT_NE(header, nullptr);
    // The news screen gives the reference values: a screen above the root, with no music playing.
    navigator().setMenuItem(item(5));
    world.advance(1500);
    const double withoutMusic = header->height();
    const double screensTop = navigator().navigator()->y();

    // Returns to the root first, so the radio screen opens from the same starting point as the
    // news did.
    navigator().popScreen();
    world.advance(1000);
    navigator().setMenuItem(item(40));
    // Covers the 500 ms of buffering as well as the change of screens.
    world.advance(1500);
    ASSERT_TRUE(app::QuorvelMusicPlayer::instance().isPlaying());
    ASSERT_NE(header->stopButton()->stage(), nullptr) << "the stop button shows";
    EXPECT_DOUBLE_EQ(header->height(), withoutMusic);
    EXPECT_DOUBLE_EQ(navigator().navigator()->y(), screensTop);

    // Sends the button's event directly, so the test does not depend on where the button lies on
    // each device.
    header->stopButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(1500);
    EXPECT_EQ(header->stopButton()->stage(), nullptr);
    EXPECT_DOUBLE_EQ(header->height(), withoutMusic);
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuHeaderMusicTest,
                         ::testing::Values("iphone", "android-phone", "iphone-se", "ipad",
                                           "android-tablet"),
                         [](const auto& param) {
                             // Test names may not contain dashes, so "iphone-se" becomes
                             // "iphonese".
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace nav_test
