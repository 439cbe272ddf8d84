/*
 * Runs simulated audio streams against the simulated HTTP client and checks which requests they
 * make and how a failed download reaches the stream. A test opens a stream, advances the world's
 * virtual time, then reads the recorded requests and the stream's state. No request goes out
 * inside the opening call, so the order of open and advance matters.
 */
#include <gtest/gtest.h>

#include "platform/sim/World.h"

namespace {

struct Downloads {
    Downloads() {
        world.audio().downloadThrough(&world.http());
        world.audio().setDefaultScript({.bufferMs = 300, .loadMs = 1000, .lengthMs = 30000});
        world.http().route("song.wav", sim::HttpReply::text("RIFF"));
        world.http().route("gone.wav", sim::HttpReply::text("Not found", 404));
    }
    std::unique_ptr<platform::AudioStream> open(const std::string& url) {
        platform::AudioEvents events;
        events.onError = [this](const std::string&) { ++errors; };
        return world.audio().open(url, events);
    }
    // Each test declares its streams after this struct, so they are destroyed before the world and
    // the counter that their error callback writes to.
    sim::World world;
    int errors = 0;
};

TEST(SimAudioTest, AStreamAsksForItsFileOverTheNetworkFromTheLoop) {
    Downloads d;
    auto stream = d.open("http://radio.test/song.wav?kanal=005");
    EXPECT_TRUE(d.world.http().requests().empty()) << "not inside the call that opened it";
    d.world.advance(1);
    ASSERT_EQ(d.world.http().requests().size(), 1u);
    EXPECT_EQ(d.world.http().requests()[0].request.method, "GET");
    EXPECT_EQ(d.world.http().requests()[0].request.url, "http://radio.test/song.wav?kanal=005");
    // 2001 ms have now passed, well beyond the 1000 ms the script gives for loading.
    d.world.advance(2000);
    EXPECT_EQ(d.errors, 0);
    EXPECT_TRUE(d.world.audio().streams()[0]->loaded());
}

TEST(SimAudioTest, AFailedDownloadFailsTheStreamAndAReplacedOneAsksForNothing) {
    Downloads d;
    auto gone = d.open("http://radio.test/gone.wav");
    d.world.advance(100);
    EXPECT_EQ(d.errors, 1);
    auto replaced = d.open("http://radio.test/song.wav?first");
    // The second stream is opened before the assignment destroys the first, and no time passes in
    // between, so the first is gone before it could ask for its file.
    replaced = d.open("http://radio.test/song.wav?second");
    d.world.advance(100);
    EXPECT_TRUE(d.world.http().requestsTo("first").empty());
    EXPECT_EQ(d.world.http().requestsTo("second").size(), 1u);
}

TEST(SimAudioTest, WithoutANetworkStreamsFollowTheirScriptAlone) {
    sim::World world;
    auto stream = world.audio().open("http://radio.test/song.wav", {});
    world.advance(2000);
    EXPECT_TRUE(world.http().requests().empty());
    EXPECT_TRUE(world.audio().streams()[0]->loaded());
}

}  // namespace
