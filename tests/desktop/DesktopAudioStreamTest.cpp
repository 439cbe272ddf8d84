/*
 * Plays a generated tone from a local HTTP server through the desktop audio service and checks the
 * events a listener sees, for a stream that plays to its end and for one that is missing. The
 * handlers only record what they are told; spinUntil then waits until the recorded events show an
 * outcome or 15 seconds have passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DesktopAudioService.h"
#include "LoopbackServer.h"

namespace {

using desktoptest::spinUntil;

// WAV numbers are little-endian, so the low byte goes first. The masks make this work for negative
// samples too.
void put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<int>(value & 0xFFFF));
    put16(out, static_cast<int>(value >> 16));
}

// A mono 16-bit PCM tone.
std::string wav(int milliseconds, int rate = 8000) {
    // 600 ms at 8000 samples a second are 4800 samples, or 9600 bytes of sound.
    const std::uint32_t samples = static_cast<std::uint32_t>(rate * milliseconds / 1000);
    std::string out = "RIFF";
    // The size counts everything after this field: 36 bytes of remaining header plus the samples,
    // so 9636 for the 600 ms tone.
    put32(out, 36 + samples * 2);
    out += "WAVEfmt ";
    put32(out, 16);
    // Format 1 is plain PCM, and the next 1 is the single channel. Two bytes a sample then give
    // the byte rate and the block size below.
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        put16(out, static_cast<int>(8000 * std::sin(i * 2 * M_PI * 440 / rate)));
    }
    return out;
}

TEST(DesktopAudioStreamTest, AStreamOverHttpBuffersPlaysAndEnds) {
    desktoptest::LoopbackServer server;
    const std::string tone = wav(600);
    server.server().Get("/tone.wav", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(tone, "audio/wav");
    });
    server.start();

    std::vector<std::string> events;
    double length = 0;
    platform::AudioEvents handlers;
    handlers.onProgress = [&](bool buffering) {
        events.push_back(buffering ? "buffering" : "playing");
    };
    handlers.onLoaded = [&](double ms) { length = ms; };
    handlers.onEnd = [&] { events.push_back("end"); };
    handlers.onError = [&](const std::string& error) { events.push_back("error " + error); };

    desktop::DesktopAudioService service;
    auto stream = service.open(server.url("/tone.wav"), handlers);
    stream->setVolume(0.2);
    stream->play(0);
    EXPECT_TRUE(events.empty()) << "events come later, from the loop";
    ASSERT_TRUE(spinUntil(
        [&] {
            // An error ends the wait as well, so a failed stream is reported at once instead of
            // after the timeout.
            return !events.empty() &&
                   (events.back() == "end" || events.back().rfind("error", 0) == 0);
        },
        15000));
    if (events.back().find("No URI handler") != std::string::npos) {
        GTEST_SKIP() << "Qt's GStreamer back end has no HTTP source here: install "
                        "gstreamer1.0-plugins-good";
    }
    ASSERT_GE(events.size(), 3u) << ::testing::PrintToString(events);
    EXPECT_EQ(events.front(), "buffering");
    // Only the first and the last two events are fixed; further changes between buffering and
    // playing may lie in between.
    EXPECT_EQ(events[events.size() - 2], "playing");
    EXPECT_EQ(events.back(), "end");
    EXPECT_NEAR(length, 600, 50);
    EXPECT_FALSE(stream->isBuffering());
}

TEST(DesktopAudioStreamTest, AMissingStreamReportsAnError) {
    desktoptest::LoopbackServer server;
    server.server().Get("/none.wav",
                        [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.start();
    std::string error;
    platform::AudioEvents handlers;
    // An empty message becomes "?", because the wait below takes an empty string to mean that no
    // error has come yet.
    handlers.onError = [&](const std::string& text) { error = text.empty() ? "?" : text; };
    desktop::DesktopAudioService service;
    auto stream = service.open(server.url("/none.wav"), handlers);
    stream->play(0);
    ASSERT_TRUE(spinUntil([&] { return !error.empty(); }, 15000));
}

}  // namespace
