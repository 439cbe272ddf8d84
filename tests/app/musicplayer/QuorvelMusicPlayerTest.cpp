#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "musicplayer/QuorvelMusicPlayer.h"
#include "musicplayer/Stream.h"
#include "musicplayer/URLCreator.h"
#include "platform/sim/World.h"

namespace {

using app::QuorvelMusicPlayer;
using app::QuorvelMusicPlayerEvent;
using app::URLCreator;

constexpr const char* PRIMARY = "http://radio.test/stream/";
constexpr const char* FALLBACK = "http://backup.test/stream/";

std::string variable(const platform::HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.variables) {
        if (key == name) {
            return value;
        }
    }
    return "<none>";
}

class QuorvelMusicPlayerTest : public ::testing::Test {
protected:
    // The reply and the addresses are set before a test can load anything. The listeners store
    // just the event type, in order of arrival, so count() can be asked at any point.
    QuorvelMusicPlayerTest() {
        world.http().route("info.php", sim::HttpReply::text("kanal=000&songinfo=Ekdahl - Clay"));
        URLCreator::setBaseUrl(PRIMARY);
        URLCreator::setFallbackBaseUrl(FALLBACK);
        for (auto type :
             {QuorvelMusicPlayerEvent::STREAM_START, QuorvelMusicPlayerEvent::STREAM_PROGRESS,
              QuorvelMusicPlayerEvent::STREAM_END, QuorvelMusicPlayerEvent::STREAM_INFO_COMPLETE,
              QuorvelMusicPlayerEvent::STREAM_INFO_ERROR, QuorvelMusicPlayerEvent::CLOSE,
              QuorvelMusicPlayerEvent::VOLUME_CHANGE}) {
            listeners.emplace_back(player().addEventListener(
                type, [this, type](kit::Event&) { events.emplace_back(type); }));
        }
    }

    QuorvelMusicPlayer& player() { return QuorvelMusicPlayer::instance(); }
    int count(std::string_view type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), std::string(type)));
    }
    std::size_t opened() { return world.audio().opened().size(); }
    // Needs at least one opened stream, since back() on an empty list is undefined.
    const std::string& lastOpened() { return world.audio().opened().back(); }

    sim::World world;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the connections go before the events list that their
    // callbacks write to.
    std::vector<kit::ScopedConnection> listeners;
};

TEST_F(QuorvelMusicPlayerTest, FirstStartFadesInOverTenTicksAndAsksForTheSongOnce) {
    world.audio().setDefaultScript({.bufferMs = 300, .loadMs = -1, .lengthMs = 60000});
    player().loadStream();
    EXPECT_EQ(opened(), 1u);
    EXPECT_NE(lastOpened().find(std::string(PRIMARY) + "start.php?"), std::string::npos);
    EXPECT_TRUE(player().hasTimer());
    EXPECT_FALSE(player().isPlaying());

    // The buffer fills at 300 ms, and that is when the stream changes from loading to playing.
    world.advance(300);
    ASSERT_TRUE(player().isPlaying());
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_START), 1);
    std::vector<double> volumes;
    const int progressBefore = count(QuorvelMusicPlayerEvent::STREAM_PROGRESS);
    // Each 100 ms tick adds 0.1, so full volume is reached on the tenth; the eleventh shows that
    // it stays there.
    for (int tick = 0; tick < 11; ++tick) {
        world.advance(100);
        volumes.push_back(player().playingStream()->volume());
    }
    // The vectors are compared exactly, without a tolerance. Adding 0.1 again and again would fail
    // here, as 0.1 + 0.2 gives 0.30000000000000004 and not 0.3.
    EXPECT_EQ(volumes, (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1}));
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_PROGRESS) - progressBefore, 11);
    EXPECT_EQ(world.http().requestsTo("info.php").size(), 1u);
    EXPECT_EQ(player().currentSong(), "Ekdahl - Clay");
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_INFO_COMPLETE), 1);
}

TEST_F(QuorvelMusicPlayerTest, ALoadedFileAsksForTheNextBeforeItsEndAndFadesOutBehindIt) {
    world.audio().setDefaultScript({.bufferMs = 200, .loadMs = 1000, .lengthMs = 180000});
    player().loadStream();
    world.advance(200);  // playing from here on
    EXPECT_EQ(player().duration(), 0) << "the length counts only once the file is in";
    world.advance(1000);
    EXPECT_EQ(player().duration(), 180);

    // Playback began at 200 ms and the clock stands at 1200 ms, so this moves it to 177600 ms. The
    // request is due 2.5 s before the end of the 180 s file, which falls inside the next 200 ms
    // step.
    world.advance(177600 - 1200);  // 177.4 s of playback
    EXPECT_EQ(opened(), 1u);
    world.advance(200);
    EXPECT_EQ(opened(), 2u) << "the next file is requested at 177.5 s";
    EXPECT_TRUE(player().playingStream()->expired);
    world.advance(200);  // the next file has buffered
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_START), 2);
    ASSERT_NE(player().expiredStream(), nullptr);
    // Both streams exist now. The old one is still at full volume, because its fade starts with
    // the tick after the new one has begun to play.
    EXPECT_DOUBLE_EQ(player().expiredStream()->volume(), 1);

    std::vector<double> fading;
    for (int tick = 0; tick < 4; ++tick) {
        world.advance(100);
        fading.push_back(player().expiredStream()->volume());
    }
    // 0.04 a tick: a fade from full volume would take the 2.5 s the old file has left.
    EXPECT_EQ(fading, (std::vector<double>{0.96, 0.92, 0.88, 0.84}));
    // The old file started at 200 ms and lasts 180000 ms, so it ends at 180200 ms on the world's
    // clock. The step goes 100 ms past that, wherever the clock stands now.
    world.advance(180200 - world.now() + 100);
    EXPECT_EQ(player().expiredStream(), nullptr) << "gone once the old file has ended";
    EXPECT_DOUBLE_EQ(player().playingStream()->volume(), 1);
}

TEST_F(QuorvelMusicPlayerTest, VolumeIsClampedToTenthsAndAnnouncedOnlyWhenItChanges) {
    player().loadStream();
    // Leaves time for buffering and for the whole fade-in, so that the volume changes below start
    // from 1.
    world.advance(300 + 1100);
    ASSERT_DOUBLE_EQ(player().playingStream()->volume(), 1);
    player().setVolume(0.34);
    EXPECT_DOUBLE_EQ(player().volume(), 0.3);
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::VOLUME_CHANGE), 1);
    // 0.3 and 0.31 both come out as the 0.3 already set, so no second event is sent.
    player().setVolume(0.3);
    player().setVolume(0.31);
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::VOLUME_CHANGE), 1);
    // The playing stream follows the new volume by ticks: from 1 down to 0.3 is seven steps of
    // 0.1, or 700 ms.
    world.advance(700);
    EXPECT_DOUBLE_EQ(player().playingStream()->volume(), 0.3);
    player().setVolume(7);
    EXPECT_DOUBLE_EQ(player().volume(), 1);
    player().setVolume(-1);
    EXPECT_DOUBLE_EQ(player().volume(), 0);
}

TEST_F(QuorvelMusicPlayerTest, StreamParametersSetTheAccessValuesAndStartAChangedChannel) {
    // Keys match whatever their case, as USER shows, and the unknown key "other" is ignored. The
    // channel changes from 0 to 5, which starts the load without a call to loadStream().
    player().setStreamParameters("?code=c0de&USER=fan&pw=se=cret&kanal=5&other=1");
    EXPECT_EQ(URLCreator::code(), "c0de");
    EXPECT_EQ(URLCreator::user(), "fan");
    EXPECT_EQ(URLCreator::pw(), "se") << "a value ends at the next '='";
    EXPECT_EQ(player().channel(), 5);
    ASSERT_EQ(opened(), 1u);
    EXPECT_NE(lastOpened().find("kanal=005"), std::string::npos);
    EXPECT_NE(lastOpened().find("code=c0de"), std::string::npos);

    player().setStreamParameters("?code=a&user=b&pw=c");
    EXPECT_EQ(URLCreator::code(), "a");
    EXPECT_EQ(opened(), 1u) << "no kanal: no load";
    player().setStreamParameters("kanal=5");
    EXPECT_EQ(opened(), 1u) << "the same channel: no load";
    // Channel 0 differs from the current 5, so even this unreadable value opens a second stream.
    player().setStreamParameters("kanal=x");
    EXPECT_EQ(player().channel(), 0) << "no digits read as channel 0";
    EXPECT_EQ(opened(), 2u);
    player().setStreamParameters("");
    EXPECT_EQ(opened(), 2u);
}

// The access values are secrets of the stream account, as the API key is the backend's; a
// reply quoted in a warning is cut, whatever the server sent.
TEST_F(QuorvelMusicPlayerTest, TheLogMasksTheAccessValuesAndQuotesAShortPartOfAReply) {
    world.application().setDebugBuild(true);
    world.http().route("info.php", sim::HttpReply::text(std::string(5000, 'x')));
    player().setStreamParameters("?code=c0de&user=fan&pw=secret&kanal=5");
    world.advance(400);
    bool loading = false;
    for (const auto& line : world.application().logLines()) {
        SCOPED_TRACE(line);
        loading = loading || line.find("Loading stream") != std::string::npos;
        for (const char* secret : {"c0de", "fan", "secret"}) {
            EXPECT_EQ(line.find(secret), std::string::npos);
        }
        EXPECT_LT(line.size(), 400u);
    }
    EXPECT_TRUE(loading);
    EXPECT_EQ(URLCreator::withoutAccessValues("http://s/start.php?code=a&user=&pw=c&kanal=005&r"),
              "http://s/start.php?code=***&user=***&pw=***&kanal=005&r");
}

TEST_F(QuorvelMusicPlayerTest, TheCurrentChannelAgainDoesNothing) {
    // The player starts on channel 0, so selecting it is no change and loads nothing, even though
    // nothing is playing yet. A first start on channel 0 needs loadStream().
    player().setChannel(0);
    EXPECT_EQ(opened(), 0u);
    EXPECT_FALSE(player().hasTimer());
    player().setChannel(3);
    EXPECT_EQ(opened(), 1u);
    EXPECT_EQ(player().channel(), 3);
}

TEST_F(QuorvelMusicPlayerTest, NothingPlayingCannotBePausedAndClosingStillAnnouncesIt) {
    EXPECT_FALSE(player().pauseStream());
    EXPECT_FALSE(player().unpauseStream());
    EXPECT_FALSE(player().isPaused());
    // CLOSE is sent even when there was no stream to close, so a listener cannot take it as proof
    // that something had been playing.
    player().closeStreams();
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::CLOSE), 1);
    EXPECT_EQ(player().duration(), 0);
    EXPECT_EQ(player().position(), 0);
}

TEST_F(QuorvelMusicPlayerTest, PauseKeepsThePositionAndResumesThere) {
    world.audio().setDefaultScript({.bufferMs = 100, .loadMs = -1, .lengthMs = 60000});
    player().loadStream();
    // 100 ms of buffering and 4 s of playback. The 5 s spent paused must not count, so 3 s after
    // resuming the position is 7 and not 12.
    world.advance(100 + 4000);
    ASSERT_TRUE(player().pauseStream());
    EXPECT_TRUE(player().isPaused());
    EXPECT_TRUE(player().isPlaying()) << "a paused stream still counts as playing";
    world.advance(5000);
    EXPECT_EQ(player().position(), 4);
    ASSERT_TRUE(player().unpauseStream());
    world.advance(3000);
    EXPECT_EQ(player().position(), 7);
}

TEST_F(QuorvelMusicPlayerTest, AnUnreachablePrimaryAlternatesWithTheFallbackWithoutABusyLoop) {
    // Each attempt fails after 5 ms. Retrying without a wait would make about 200 attempts in the
    // second that follows; the bounds below allow 4 to 6.
    world.audio().script("start.php", {.failMs = 5});
    player().loadStream();
    world.advance(1000);
    const auto& addresses = world.audio().opened();
    ASSERT_GE(addresses.size(), 4u);
    // Even attempts go to the primary base and odd ones to the fallback, starting with the
    // primary.
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const char* base = i % 2 == 0 ? PRIMARY : FALLBACK;
        EXPECT_EQ(addresses[i].rfind(base, 0), 0u) << i << ": " << addresses[i];
    }
    // The first switch goes at once; then one attempt every 250 ms at the most.
    EXPECT_LE(addresses.size(), 6u);
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_START), 0);
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::CLOSE), 0);
    // Keeps the count from before closing. The 5 s that follow would hold some twenty retries at
    // 250 ms each if one were still pending.
    const auto sent = addresses.size();
    player().closeStreams();
    world.advance(5000);
    EXPECT_EQ(world.audio().opened().size(), sent) << "closing ends the retries";

    // With the failing script gone, the same player must recover: a successful start sets the
    // count of failures back to 0.
    world.audio().clearScripts();
    player().loadStream();
    world.advance(400);
    EXPECT_TRUE(player().isPlaying()) << "the stream plays once the server is back";
    EXPECT_EQ(player().failuresInARow(), 0);
}

TEST_F(QuorvelMusicPlayerTest, AFileOfTwoSecondsOrLessClosesEverything) {
    world.audio().setDefaultScript({.bufferMs = 100, .loadMs = 300, .lengthMs = 2000});
    player().loadStream();
    // At 200 ms the file plays, as its length is not known before it has loaded. By 400 ms it is
    // in, and its 2 s are too short to go on with: the stream and the timer both stop.
    world.advance(200);
    ASSERT_TRUE(player().isPlaying());
    world.advance(200);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(player().hasTimer());
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::CLOSE), 1);
}

TEST_F(QuorvelMusicPlayerTest, APlaybackEndLoadsTheNextFile) {
    world.audio().setDefaultScript({.bufferMs = 100, .loadMs = -1, .lengthMs = 5000});
    player().loadStream();
    // The end of playback itself triggers the next load here: by 5.1 s there is one STREAM_END and
    // a second opened stream, which needs another 100 ms of buffering before it starts.
    world.advance(100 + 5000);
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_END), 1);
    EXPECT_EQ(opened(), 2u);
    world.advance(100);
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_START), 2);
}

TEST_F(QuorvelMusicPlayerTest, SongInfoFallsBackAndKeepsTheLastTitle) {
    player().loadStream();
    world.advance(400);
    ASSERT_EQ(player().currentSong(), "Ekdahl - Clay");

    // The server answers without a title: the last one stays.
    world.http().route("info.php", sim::HttpReply::text("kanal=000"));
    player().loadStream();
    world.advance(400);
    EXPECT_EQ(player().currentSong(), "Ekdahl - Clay");
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_INFO_ERROR), 1);

    // The primary base fails, the fallback answers.
    world.http().route("info.php", sim::HttpReply::text("&songinfo=Vidal-Soler - Río &amp; Mar"));
    // Refuses just the primary address; the general route above still answers for the fallback.
    // The failed first try sends no error event, because the second one succeeds.
    world.http().route(std::string(PRIMARY) + "info.php", sim::HttpReply::ioError("refused"));
    player().loadStream();
    world.advance(400);
    EXPECT_EQ(player().currentSong(), "Vidal-Soler - Río &amp; Mar") << "taken as it stands";
    const auto infos = world.http().requestsTo("info.php");
    ASSERT_GE(infos.size(), 2u);
    EXPECT_EQ(infos.back().request.url, std::string(FALLBACK) + "info.php");
    EXPECT_EQ(variable(infos.back().request, "kanalinfo"), "0");

    // Both fail.
    world.http().route("info.php", sim::HttpReply::ioError("refused"));
    player().loadStream();
    world.advance(400);
    EXPECT_EQ(count(QuorvelMusicPlayerEvent::STREAM_INFO_ERROR), 2);
    EXPECT_EQ(player().currentSong(), "Vidal-Soler - Río &amp; Mar");
}

struct ChannelCase {
    int channel;
    const char* encoded;
};

class RefusedBaseTest : public QuorvelMusicPlayerTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedBaseTest, ABaseThatIsNoWebAddressIsRefusedAndThePlayerStaysStopped) {
    player().setStreamUrl(GetParam());
    player().loadStream();
    world.advance(5000);
    EXPECT_EQ(opened(), 0u) << "no file of the device, no other scheme";
    EXPECT_TRUE(world.http().requests().empty());
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(player().hasTimer());
    EXPECT_GE(count(QuorvelMusicPlayerEvent::CLOSE), 1);
    EXPECT_TRUE(world.application().hasLogLine(
        "WARNING [object QuorvelMusicPlayer] Stream base refused, it is no web address: " +
        std::string(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Bases, RefusedBaseTest,
                         ::testing::Values("file:///home/fan/music/", "FILE:///etc/",
                                           "ftp://radio.test/stream/", "javascript:alert(1)//",
                                           "http://", ""),
                         [](const auto& param) {
                             const std::string base = param.param;
                             const auto colon = base.find(':');
                             return base.empty() ? std::string("Empty")
                                                 : base.substr(0, colon) +
                                                       (base.size() == colon + 3 ? "Bare" : "");
                         });

TEST_F(QuorvelMusicPlayerTest, SongInfoIsNeverAskedOfABaseThatIsNoWebAddress) {
    world.audio().setDefaultScript({.bufferMs = 300, .loadMs = 500, .lengthMs = 60000});
    URLCreator::setBaseUrl("file:///home/fan/music/");
    player().loadStream(true);  // the file comes from the fallback
    world.advance(2000);
    ASSERT_TRUE(player().isPlaying());
    for (const auto& recorded : world.http().requests()) {
        EXPECT_EQ(recorded.request.url.rfind(FALLBACK, 0), 0u) << recorded.request.url;
    }
    EXPECT_EQ(world.http().requestsTo("info.php").size(), 1u);
}

// Three digits are a minimum, not a limit: 1234 stays whole instead of being cut.
TEST(URLCreatorTest, ChannelsArePaddedToThreeDigits) {
    for (const auto& c : {ChannelCase{0, "000"}, ChannelCase{5, "005"}, ChannelCase{42, "042"},
                          ChannelCase{123, "123"}, ChannelCase{1234, "1234"}}) {
        EXPECT_EQ(URLCreator::encodeChannel(c.channel), c.encoded) << c.channel;
    }
}

TEST(URLCreatorTest, RequestsAreGetsOnTheChosenBaseWithAFreshTime) {
    sim::World world;
    URLCreator::setBaseUrl(PRIMARY);
    URLCreator::setFallbackBaseUrl(FALLBACK);
    URLCreator::setCode("c");
    URLCreator::setUser("u");
    URLCreator::setPw("p");

    const auto stream = URLCreator::getStreamUrl(7);
    EXPECT_EQ(stream.method, "GET");
    EXPECT_EQ(stream.url, std::string(PRIMARY) + "start.php");
    EXPECT_EQ(variable(stream, "kanal"), "007");
    EXPECT_EQ(variable(stream, "kanalinfo"), "<none>");
    // The three values are c, u and p; joined in this order they read "cup", so a mix-up between
    // them would show.
    EXPECT_EQ(variable(stream, "code") + variable(stream, "user") + variable(stream, "pw"), "cup");

    // The second argument selects the fallback base. An info request also carries kanalinfo, which
    // the stream request above leaves out.
    const auto info = URLCreator::getStreamInfoUrl(7, true);
    EXPECT_EQ(info.method, "GET");
    EXPECT_EQ(info.url, std::string(FALLBACK) + "info.php");
    EXPECT_EQ(variable(info, "kanal"), "007");
    EXPECT_EQ(variable(info, "kanalinfo"), "0");

    // Asks for the list of channels: kanalinfo is 1 instead of 0, and the channel is fixed at 001.
    const auto channels = URLCreator::getChannelsInfoUrl();
    EXPECT_EQ(variable(channels, "kanal"), "001");
    EXPECT_EQ(variable(channels, "kanalinfo"), "1");

    // The variable r follows the clock, so one millisecond is enough to make two otherwise equal
    // addresses differ.
    world.advance(1);
    EXPECT_NE(variable(URLCreator::getStreamUrl(7), "r"), variable(stream, "r"));

    // The base and the script name are joined as they are. No slash is added, so a base has to
    // bring its own.
    URLCreator::setBaseUrl("http://radio.test/stream");
    EXPECT_EQ(URLCreator::getStreamUrl(7).url, "http://radio.test/streamstart.php");
}

}  // namespace
