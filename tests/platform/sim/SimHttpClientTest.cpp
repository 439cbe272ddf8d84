/*
 * Sends requests through the simulated HTTP client and checks which route answers, at which
 * virtual millisecond, and how a request ends when no whole reply comes. Routes are set first, a
 * request is sent with callbacks that collect its bodies and errors, and advancing the world
 * delivers the result. The time limits are probed one millisecond before they expire and again
 * when they do.
 */
#include <gtest/gtest.h>

#include "platform/sim/World.h"

namespace {

// Collects what the callbacks deliver. They capture this object's address, so it must stay in
// place and outlive the requests; the tests declare it before the handles they keep.
struct Outcome {
    std::vector<std::string> bodies;
    std::vector<std::string> errors;
    platform::HttpCallbacks callbacks() {
        return {[this](const platform::HttpResponse& r) { bodies.push_back(r.body); },
                [this](const std::string& e) { errors.push_back(e); }};
    }
};

// Leaves out the fifth member, the deadline flag that the trickle test sets, so these requests are
// bound by the progress limit alone.
platform::HttpRequest get(const std::string& url) {
    return {"GET", url, {}, false};
}

TEST(SimHttpClient, NewestRouteWinsAndRepliesComeLater) {
    sim::World world;
    world.http().route("/api/", sim::HttpReply::text("old"));
    // Both patterns occur in the address asked for below, so only the order of registration
    // decides between them.
    world.http().route("/api/news", sim::HttpReply::text("new"));
    Outcome outcome;
    // The returned handle is kept because dropping it cancels the request.
    auto request = world.http().send(get("http://h/api/news"), outcome.callbacks());
    EXPECT_TRUE(outcome.bodies.empty());
    world.advance(1);
    EXPECT_EQ(outcome.bodies, std::vector<std::string>{"new"});
}

TEST(SimHttpClient, UnroutedFailsAndSilentRouteNeverAnswers) {
    sim::World world;
    world.http().route("hang", sim::HttpReply::none());
    Outcome outcome;
    auto a = world.http().send(get("http://h/unknown"), outcome.callbacks());
    auto b = world.http().send(get("http://h/hang"), outcome.callbacks());
    // One millisecond short of the limit the silent request is still pending, so the single error
    // can only come from the address without a route.
    world.advance(platform::HttpClient::TRANSFER_TIMEOUT_MS - 1);
    EXPECT_EQ(outcome.errors.size(), 1u);
    EXPECT_TRUE(outcome.bodies.empty());
    ASSERT_EQ(world.http().requests().size(), 2u);
    EXPECT_FALSE(world.http().requests()[1].answered);
}

TEST(SimHttpClient, ARequestThatGetsNothingForAMinuteIsGivenUp) {
    sim::World world;
    world.http().route("hang", sim::HttpReply::none());
    auto late = sim::HttpReply::text("late");
    late.delayMs = platform::HttpClient::TRANSFER_TIMEOUT_MS + 5000;
    world.http().route("slow", late);
    auto inTime = sim::HttpReply::text("in time");
    // With the limit at 60000 ms, this reply comes at 59999 ms and counts, while the slow one, due
    // at 65000 ms, is given up first.
    inTime.delayMs = platform::HttpClient::TRANSFER_TIMEOUT_MS - 1;
    world.http().route("patient", inTime);
    Outcome outcome;
    auto a = world.http().send(get("http://h/hang"), outcome.callbacks());
    auto b = world.http().send(get("http://h/slow"), outcome.callbacks());
    auto c = world.http().send(get("http://h/patient"), outcome.callbacks());
    world.advance(platform::HttpClient::TRANSFER_TIMEOUT_MS);
    EXPECT_EQ(outcome.bodies, std::vector<std::string>{"in time"});
    ASSERT_EQ(outcome.errors.size(), 2u);
    EXPECT_NE(outcome.errors[0].find("no progress for 60 s"), std::string::npos);
}

// A server that trickles makes progress all along: an API call (a request with a deadline)
// is given up once its reply cannot be whole within a minute, a picture is not.
TEST(SimHttpClient, ATrickleEndsARequestWithADeadlineAfterAMinute) {
    sim::World world;
    world.http().route("slow", sim::HttpReply::trickle("body", 3600 * 1000));
    world.http().route("quick", sim::HttpReply::trickle("quick", 1000));
    Outcome api;
    Outcome picture;
    Outcome inTime;
    auto a = world.http().send({"POST", "http://h/slow", {}, false, true}, api.callbacks());
    auto b = world.http().send({"GET", "http://h/slow", {}, true, false}, picture.callbacks());
    auto c = world.http().send({"POST", "http://h/quick", {}, false, true}, inTime.callbacks());
    // The quick reply was whole after 1000 ms. The slow one is still alive here and must fail on
    // the very next millisecond, which pins the deadline exactly.
    world.advance(platform::HttpClient::REPLY_DEADLINE_MS - 1);
    EXPECT_EQ(inTime.bodies, std::vector<std::string>{"quick"});
    EXPECT_TRUE(api.errors.empty());
    world.advance(1);
    ASSERT_EQ(api.errors.size(), 1u);
    EXPECT_NE(api.errors[0].find("no whole reply within 60 s"), std::string::npos);
    // The clock now stands one deadline beyond the hour the trickle takes, so the picture has
    // arrived whole although it ran far past the deadline.
    world.advance(3600 * 1000);
    EXPECT_EQ(picture.bodies, std::vector<std::string>{"body"});
    EXPECT_TRUE(picture.errors.empty());
}

TEST(SimHttpClient, DroppingTheSubscriptionCancels) {
    sim::World world;
    world.http().route("x", sim::HttpReply::text("body"));
    Outcome outcome;
    // The handle is reset before any time passes. The request stays in the record, marked as
    // cancelled, and its callbacks stay silent.
    world.http().send(get("http://h/x"), outcome.callbacks()).reset();
    world.advance(10);
    EXPECT_TRUE(outcome.bodies.empty());
    EXPECT_TRUE(world.http().requests()[0].cancelled);
}

TEST(SimHttpClient, ResponderSeesTheRequest) {
    sim::World world;
    world.http().route("echo", [](const platform::HttpRequest& r) {
        return sim::HttpReply::text(r.method + " " + platform::encodeVariables(r.variables));
    });
    Outcome outcome;
    auto request = world.http().send({"POST", "http://h/echo", {{"a", "1"}, {"b", "ä"}}, false},
                                     outcome.callbacks());
    world.advance(1);
    // The variables are joined in the order given, and the umlaut is encoded as its two UTF-8
    // bytes, C3 and A4.
    EXPECT_EQ(outcome.bodies, std::vector<std::string>{"POST a=1&b=%C3%A4"});
}

}  // namespace
