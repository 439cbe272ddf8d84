#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Globals.h"
#include "Testing.h"
#include "app/AppFixture.h"
#include "managers/Favourites.h"
#include "managers/MatchAlertLedger.h"
#include "models/ScheduleModel.h"
#include "navigation/FavouriteAlerts.h"

namespace {

using app::FavouriteAlerts;
using app::Favourites;

constexpr std::int64_t NOON_MS = 1373889600000;  // a Monday of the tournament week
constexpr const char* KOVALENKO = "daria-kovalenko";
constexpr const char* ZHOU = "mei-lin-zhou";

struct MatchState {
    int status = 0;
    std::string sets = "[]";
    std::vector<std::string> players = {KOVALENKO, ZHOU};
};

// Today's order of play with one match on the centre court, as the live scores send it.
std::string scoresReply(const MatchState& match, std::int64_t daySeconds) {
    std::string players;
    for (const auto& key : match.players) {
        players += (players.empty() ? "\"" : ",\"") + key + "\"";
    }
    return R"({"sequence_map": {"d1": )" + std::to_string(daySeconds) + R"(},
      "player_map": {
        "daria-kovalenko": {"forename": "Daria", "surname": "Kovalenko", "country": "UKR"},
        "mei-lin-zhou": {"forename": "Mei Lin", "surname": "Zhou", "country": "CHN"},
        "anna-lindqvist": {"forename": "Anna", "surname": "Lindqvist", "country": "SWE"},
        "": {"forename": "?", "surname": "Unknown", "country": "?"}},
      "court_map": {"c1": "Centre Court"},
      "match_map": {"m1": {"status": )" +
           std::to_string(match.status) + R"(, "players": [)" + players + R"(], "sets": )" +
           match.sets + R"(}},
      "days": [{"sequence": "d1", "courts": [{"id": "c1", "matches": ["m1"]}]}]})";
}

app::Player player(const std::string& apiName, const std::string& surname) {
    app::Player p;
    p.apiName = apiName;
    p.surname = surname;
    return p;
}

class FavouriteAlertsTest : public nav_test::AppFixture {
protected:
    FavouriteAlertsTest() {
        world.clock().setWallTimeMs(NOON_MS);
        world.application().setDebugBuild(true);
        serve({});
    }

    void serve(const MatchState& match) {
        world.http().route("getschedule", sim::HttpReply::text(scoresReply(match, NOON_MS / 1000)));
    }
    void follow(const std::string& apiName = KOVALENKO, const std::string& surname = "Kovalenko") {
        Favourites::instance().add(player(apiName, surname));
    }
    // One turn of the favourites' own refresh in the foreground.
    void nextRefresh() { world.advance(app::Globals::LIVE_REFRESH_MS() + 2000); }
    std::vector<std::string> bodies() const {
        std::vector<std::string> out;
        for (const auto& shown : const_cast<sim::World&>(world).localNotifications().shown()) {
            out.push_back(shown.body);
        }
        return out;
    }
};

TEST_F(FavouriteAlertsTest, AFavouritesMatchGoingLiveAndEndingAlertsOnceEach) {
    follow();
    boot();
    EXPECT_EQ(requestsTo("getschedule"), 1u) << "the favourites look once what today holds";
    EXPECT_TRUE(bodies().empty()) << "the first sight of a match is no change";

    serve({1, R"([{"a": 2, "b": 1}])"});
    nextRefresh();
    ASSERT_EQ(bodies(), std::vector<std::string>{"Kovalenko – Zhou is on Centre Court"});
    const auto& shown = world.localNotifications().shown()[0];
    EXPECT_EQ(shown.title, "Live scores");
    EXPECT_EQ(shown.action, "Show");

    nextRefresh();
    nextRefresh();
    EXPECT_EQ(bodies().size(), 1u) << "the same state again announces nothing";

    serve({2, R"([{"a": 6, "b": 4}, {"a": 7, "b": 5}])"});
    nextRefresh();
    ASSERT_EQ(bodies().size(), 2u);
    EXPECT_EQ(bodies()[1], "Kovalenko won 6:4 7:5");
}

TEST_F(FavouriteAlertsTest, TheWinnerIsNamedFromHerSideOfTheScore) {
    follow(ZHOU, "Zhou");
    serve({1, R"([{"a": 1, "b": 0}])"});
    boot();
    serve({2, R"([{"a": 4, "b": 6}, {"a": 5, "b": 7}])"});
    nextRefresh();
    EXPECT_EQ(bodies(), std::vector<std::string>{"Zhou won 6:4 7:5"});
}

// Replies that must never alert, after a first reply that set where the match stood.
struct QuietCase {
    const char* name;
    MatchState first;
    std::vector<MatchState> then;
};

class FavouriteAlertsQuiet : public FavouriteAlertsTest,
                             public ::testing::WithParamInterface<QuietCase> {};

TEST_P(FavouriteAlertsQuiet, NothingIsAnnounced) {
    follow();
    serve(GetParam().first);
    boot();
    for (const auto& next : GetParam().then) {
        serve(next);
        nextRefresh();
    }
    EXPECT_TRUE(bodies().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, FavouriteAlertsQuiet,
    ::testing::Values(
        QuietCase{"PlayersChangeBetweenReplies", {0}, {{1, "[]", {"anna-lindqvist", KOVALENKO}}}},
        QuietCase{
            "APlayerTwice", {0, "[]", {KOVALENKO, KOVALENKO}}, {{1, "[]", {KOVALENKO, KOVALENKO}}}},
        QuietCase{"APlayerWithoutKey", {0, "[]", {KOVALENKO, ""}}, {{1, "[]", {KOVALENKO, ""}}}},
        QuietCase{"FinishedBackToLiveAndFinishedAgain",
                  {2, R"([{"a": 6, "b": 4}])"},
                  {{1, R"([{"a": 6, "b": 4}])"}, {2, R"([{"a": 6, "b": 4}])"}}},
        QuietCase{"AFirstSightThatIsAlreadyLive", {1}, {{1}, {1}}}),
    [](const ::testing::TestParamInfo<QuietCase>& c) { return std::string(c.param.name); });

TEST_F(FavouriteAlertsTest, AFinishedMatchCorrectedBackToLiveAnnouncesNothingNew) {
    follow();
    boot();
    serve({1});
    nextRefresh();
    serve({2, R"([{"a": 6, "b": 4}])"});
    nextRefresh();
    ASSERT_EQ(bodies().size(), 2u);
    serve({1, R"([{"a": 6, "b": 4}])"});
    nextRefresh();
    serve({2, R"([{"a": 6, "b": 4}])"});
    nextRefresh();
    EXPECT_EQ(bodies().size(), 2u);
}

TEST_F(FavouriteAlertsTest, AStoredCopyAnnouncesNothing) {
    follow();
    boot();  // the scheduled copy is stored
    serve({1});
    world.http().route("getschedule", sim::HttpReply::ioError());
    nextRefresh();
    // "1": the stored copy is current; still the old state, nothing to say.
    world.http().route("getschedule", sim::HttpReply::text("1"));
    nextRefresh();
    EXPECT_TRUE(bodies().empty());
    EXPECT_GE(requestsTo("getschedule"), 3u);
}

TEST_F(FavouriteAlertsTest, WhatWasAnnouncedStaysAnnouncedAfterARestart) {
    follow();
    boot();
    serve({1});
    nextRefresh();
    ASSERT_EQ(bodies().size(), 1u);

    // The app starts again on the same device: its stores are read anew from the files.
    main.reset();
    app::resetInstancesForTesting(&world.platform());
    serve({0});
    boot();
    EXPECT_TRUE(Favourites::instance().contains(KOVALENKO)) << "favourites survive a restart";
    serve({1});
    nextRefresh();
    nextRefresh();
    EXPECT_EQ(bodies().size(), 1u) << "announced before the restart";
}

TEST_F(FavouriteAlertsTest, AlertsSwitchedOffInTheSettingsSayNothing) {
    app::Globals::instance().applySettings(R"({"FAVOURITE_ALERTS": false})");
    follow();
    boot();
    serve({1});
    nextRefresh();
    EXPECT_TRUE(bodies().empty());
    EXPECT_EQ(requestsTo("getschedule"), 0u) << "nor do they keep the scores current";
}

TEST_F(FavouriteAlertsTest, WithoutANotificationCentreTheAlertIsAToastAndALogLine) {
    world.localNotifications().setAvailable(false);
    follow();
    boot();
    serve({1});
    nextRefresh();
    EXPECT_TRUE(bodies().empty());
    EXPECT_EQ(world.dialogs().toasts(),
              std::vector<std::string>{"Kovalenko – Zhou is on Centre Court"});
    EXPECT_TRUE(world.application().logContains("No notification centre"));
}

TEST_F(FavouriteAlertsTest, ChoosingTheAlertOpensTheLiveScores) {
    follow();
    boot();
    serve({1});
    nextRefresh();
    ASSERT_TRUE(world.localNotifications().choose(0));
    world.advance(1500);
    EXPECT_EQ(navigator().activeScreenID(), "scheduleScreen_12");
}

TEST_F(FavouriteAlertsTest, AFollowedPlayerKeepsTheScoresCurrentInTheBackgroundEveryFiveMinutes) {
    follow();
    boot();
    const auto before = requestsTo("getschedule");
    world.application().deactivate();
    world.advance(600000);
    EXPECT_EQ(requestsTo("getschedule") - before, 2u);
    world.application().activate();
    world.advance(10);
    const auto foreground = requestsTo("getschedule");
    // Each turn waits a second longer than a screen reloading at the same rate would.
    world.advance(2 * (app::Globals::LIVE_REFRESH_MS() + FavouriteAlerts::GRACE_MS) + 1000);
    EXPECT_EQ(requestsTo("getschedule") - foreground, 2u) << "at the live rate again";
}

TEST_F(FavouriteAlertsTest, WithoutFavouritesOrMatchesTodayNothingIsLoaded) {
    boot();
    world.application().deactivate();
    world.advance(600000);
    EXPECT_EQ(requestsTo("getschedule"), 0u) << "no favourites";

    world.application().activate();
    world.http().route("getschedule",
                       sim::HttpReply::text(scoresReply({0}, NOON_MS / 1000 - 86400)));
    follow();
    world.advance(100);
    ASSERT_EQ(requestsTo("getschedule"), 1u) << "a new favourite: one look at the scores";
    world.advance(600000);
    EXPECT_EQ(requestsTo("getschedule"), 1u) << "her match was yesterday";
}

}  // namespace
