/*
 * Runs the simulated app against a network that can delay, hang or fail its calls, and checks what
 * was requested and which screen came up. Most tests fill in Options before building the session,
 * because the session takes its delays, hangs and offline flag from there, then step simulated
 * time with advance() and read the request log again. The script tests reach the same switches
 * through text commands and judge the runner by its return code and error output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ScriptRunner.h"
#include "SimSession.h"

namespace {

using velantis_sim::ScriptRunner;
using velantis_sim::SimSession;

// When the requests to `part` were sent and whether they were answered.
std::vector<sim::RecordedRequest> sentTo(SimSession& session, const std::string& part) {
    return session.world().http().requestsTo(part);
}

TEST(SimNetworkTest, ADelayedCallIsAnsweredThatMuchLaterAndOthersAreNot) {
    SimSession::Options options;
    options.delaysMs["getappstructure"] = 2000;
    SimSession session(options);
    // 1500 ms is still inside the 2000 ms delay. The second advance brings the total to 5000,
    // which leaves 3000 ms after the answer for the menu to open.
    session.advance(1500);
    auto menu = sentTo(session, "getappstructure");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_FALSE(menu[0].answered);
    EXPECT_EQ(session.activeScreenID(), "");
    session.advance(3500);
    menu = sentTo(session, "getappstructure");
    EXPECT_TRUE(menu[0].answered);
    EXPECT_EQ(session.activeScreenID(), "menuScreen");
    for (const auto& ticker : sentTo(session, "getlivemessages")) {
        EXPECT_TRUE(ticker.answered);  // undelayed: long answered
    }
}

TEST(SimNetworkTest, AHungCallIsNeverAnsweredAndGivenUpAfterAMinute) {
    SimSession::Options options;
    options.hangs.insert("getappstructure");
    SimSession session(options);
    // Stops one second short of the timeout; the 2000 ms below then end one second past it.
    session.advance(platform::HttpClient::TRANSFER_TIMEOUT_MS - 1000);
    auto menu = sentTo(session, "getappstructure");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_FALSE(menu[0].answered);
    EXPECT_EQ(session.activeScreenID(), "");
    session.advance(2000);
    menu = sentTo(session, "getappstructure");
    ASSERT_EQ(menu.size(), 2u) << "given up, then asked again at once";
    // A request that was given up counts as answered in the log. The repeat hangs in its turn,
    // because the option covers each call of that name.
    EXPECT_TRUE(menu[0].answered);
    EXPECT_FALSE(menu[1].answered);
}

TEST(SimNetworkTest, OfflineEveryRequestFailsUntilTheNetworkIsBack) {
    SimSession::Options options;
    options.offline = true;
    SimSession session(options);
    session.advance(5000);
    EXPECT_EQ(session.activeScreenID(), "");
    // At least two requests show that the app keeps retrying while offline, so the menu can open
    // later without a restart.
    EXPECT_GE(sentTo(session, "getappstructure").size(), 2u);
    session.setOffline(false);
    session.advance(5000);
    EXPECT_EQ(session.activeScreenID(), "menuScreen");
}

TEST(SimNetworkTest, DelaysNameAKnownCallOrEveryCall) {
    struct Case {
        const char* text;
        bool ok;
        const char* call;
        std::int64_t ms;
    };
    // A bare number applies to every call and is reported as "*". Zero is a valid delay, while an
    // unknown name, a missing number, a minus sign or trailing letters are refused.
    for (const Case& c : {Case{"getnews=1500", true, "getnews", 1500},
                          Case{"uploads=0", true, "uploads", 0}, Case{"250", true, "*", 250},
                          Case{"getnothing=5", false, "", 0}, Case{"getnews=", false, "", 0},
                          Case{"getnews=-5", false, "", 0}, Case{"getnews=1x", false, "", 0}}) {
        std::string call;
        // No accepted case expects -1, so a parser that forgot to set the value would be caught.
        std::int64_t ms = -1;
        EXPECT_EQ(SimSession::parseDelay(c.text, call, ms), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(call, c.call) << c.text;
            EXPECT_EQ(ms, c.ms) << c.text;
        }
    }
}

TEST(SimNetworkTest, ScriptCommandsSwitchTheNetworkMidRun) {
    std::istringstream script(
        "network off\n"
        "advance 4000\n"
        "expect screen menuScreen\n"
        "network on\n"
        "hang getnews\n"
        "advance 4000\n"
        "expect screen menuScreen\n");
    std::ostringstream out, errors;
    ScriptRunner runner(SimSession::Options{}, out, errors);
    EXPECT_EQ(runner.run(script), 1);  // only the first expectation fails
    EXPECT_NE(errors.str().find("line 3"), std::string::npos) << errors.str();
    EXPECT_EQ(errors.str().find("line 7"), std::string::npos) << errors.str();
}

TEST(SimNetworkTest, UnknownCallsStopTheScript) {
    for (const char* line : {"hang getnothing\n", "delay getnothing=5\n", "network maybe\n"}) {
        std::istringstream script(line);
        std::ostringstream out, errors;
        ScriptRunner runner(SimSession::Options{}, out, errors);
        // 2 means the script was stopped by a bad command, unlike the 1 returned for a failed
        // expectation.
        EXPECT_EQ(runner.run(script), 2) << line;
    }
}

}  // namespace
