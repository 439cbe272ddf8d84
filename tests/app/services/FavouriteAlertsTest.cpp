/*
 * Checks when a followed player's match raises a local notification, what it says, and how often
 * the scores are loaded for it. A test sets the served match with serve(), follows a player, boots
 * the app and lets the simulated clock run through refreshes; an alert comes from the difference
 * between two replies, so the first reply only sets the starting point. Switches, language and
 * favourites are mostly set before boot(), and the results are read from the notifications shown
 * and from the count of "getschedule" requests. Three parameterised suites cover replies that must
 * stay silent, the pairs of switches and the wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Globals.h"
#include "Testing.h"
#include "app/AppFixture.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
#include "managers/MatchAlertLedger.h"
#include "models/ScheduleModel.h"
#include "navigation/FavouriteAlerts.h"

namespace {

using app::FanSwitches;
using app::FavouriteAlerts;
using app::Favourites;

// Divided by 1000 it becomes the day in the served schedule, so clock and reply agree on what
// today is. Taking 86400 off that value gives yesterday.
constexpr std::int64_t NOON_MS = 1373889600000;  // a Monday of the tournament week
// These keys must equal those in the player_map of scoresReply, as the surnames in the alerts are
// looked up through them.
constexpr const char* KOVALENKO = "daria-kovalenko";
constexpr const char* ZHOU = "mei-lin-zhou";

// In these tests status 0 is a match to come, 1 one that is live and 2 one that has ended. The
// defaults give a match to come between Kovalenko and Zhou, so {1} changes the status alone.
struct MatchState {
    int status = 0;
    // Raw JSON put into the reply as it stands; in each set "a" is the games of the first player
    // in the list and "b" those of the second.
    std::string sets = "[]";
    std::vector<std::string> players = {KOVALENKO, ZHOU};
};

// Today's order of play with one match on the centre court, as the live scores send it.
std::string scoresReply(const MatchState& match, std::int64_t daySeconds) {
    std::string players;
    for (const auto& key : match.players) {
        // Quotes each key and puts a comma before all but the first, giving
        // "daria-kovalenko","mei-lin-zhou". Nothing is escaped, so a key must not contain quotes.
        players += (players.empty() ? "\"" : ",\"") + key + "\"";
    }
    // The match hangs on a chain of ids: the day names sequence d1 and court c1, the court names
    // match m1. The player_map also has an entry under the empty key, so a match with a missing
    // key still finds a player and has to be refused for its key.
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

// Sets just the key that links a favourite to a match and the surname.
app::Player player(const std::string& apiName, const std::string& surname) {
    app::Player p;
    p.apiName = apiName;
    p.surname = surname;
    return p;
}

class FavouriteAlertsTest : public nav_test::AppFixture {
protected:
    // Clock and first reply are in place before any request, but boot() is left to the tests,
    // since many need favourites or switches set before the start.
    FavouriteAlertsTest() {
        world.clock().setWallTimeMs(NOON_MS);
        world.application().setDebugBuild(true);
        serve({});
    }

    void serve(const MatchState& match) {
        // Takes the place of the reply served before; the app notices the new state only with its
        // next request.
        world.http().route("getschedule", sim::HttpReply::text(scoresReply(match, NOON_MS / 1000)));
    }
    // Kovalenko is the first player of the default match, so her games are the "a" values;
    // following Zhou tests the other side.
    void follow(const std::string& apiName = KOVALENKO, const std::string& surname = "Kovalenko") {
        Favourites::instance().add(player(apiName, surname));
    }
    // One turn of the favourites' own refresh in the foreground.
    void nextRefresh() { world.advance(app::Globals::LIVE_REFRESH_MS() + 2000); }
    std::vector<std::string> bodies() const {
        std::vector<std::string> out;
        // The cast is needed because a const method sees world as const, while the notifications
        // are reached through a non-const accessor. They are only read here.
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

    // The status goes from 0, seen at boot, to 1, and that step is what raises the alert.
    serve({1, R"([{"a": 2, "b": 1}])"});
    nextRefresh();
    ASSERT_EQ(bodies(), std::vector<std::string>{"Kovalenko – Zhou is on Centre Court"});
    const auto& shown = world.localNotifications().shown()[0];
    EXPECT_EQ(shown.title, "Live scores");
    EXPECT_EQ(shown.action, "Show");

    // Two more refreshes with the same reply show that the alert belongs to the change and not to
    // the live state.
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
    // Live before boot, so the first sight is already status 1 and gives no alert. The list below
    // therefore holds the end of the match alone.
    serve({1, R"([{"a": 1, "b": 0}])"});
    boot();
    // Zhou is the second player, so her games are the "b" values: 4-6 and 5-7 read from her side
    // become 6:4 7:5.
    serve({2, R"([{"a": 4, "b": 6}, {"a": 5, "b": 7}])"});
    nextRefresh();
    EXPECT_EQ(bodies(), std::vector<std::string>{"Zhou won 6:4 7:5"});
}

// Replies that must never alert, after a first reply that set where the match stood.
struct QuietCase {
    const char* name;
    // Served before boot, so it is the state the later replies are compared with.
    MatchState first;
    // Served in turn, with one refresh after each, so the order of the entries is the order the
    // app sees.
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

// Each case holds one reason for silence. In the first, m1 goes from 0 to 1, which alone would
// alert, but its players are no longer the same two. The next two have a player against herself
// and a player without a key. The fourth starts at 2, so going to 1 and back to 2 repeats an end
// that was there at first sight. The last is live from the start and has no change to tell.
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
    // The start and the end have both been announced by now; the correction to live and the second
    // end must leave the count at 2.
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
    // One load at boot, one that failed and one answered with "1": the requests were really made,
    // so the silence does not come from a timer that never ran.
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
    // The new start must first see the match as yet to come. With status 1 at once, the rule for
    // the first sight would keep it silent and the test would not show that the earlier alert is
    // remembered.
    serve({0});
    boot();
    EXPECT_TRUE(Favourites::instance().contains(KOVALENKO)) << "favourites survive a restart";
    serve({1});
    nextRefresh();
    nextRefresh();
    EXPECT_EQ(bodies().size(), 1u) << "announced before the restart";
}

TEST_F(FavouriteAlertsTest, AlertsSwitchedOffInTheSettingsSayNothing) {
    // Applied before following and booting, so neither the new favourite nor the start finds the
    // alerts switched on.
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
    // The words are the same as in the notification, only the way they are shown differs, and
    // there is exactly one toast.
    EXPECT_EQ(world.dialogs().toasts(),
              std::vector<std::string>{"Kovalenko – Zhou is on Centre Court"});
    EXPECT_TRUE(world.application().logContains("No notification centre"));
}

TEST_F(FavouriteAlertsTest, ChoosingTheAlertOpensTheLiveScores) {
    follow();
    boot();
    serve({1});
    nextRefresh();
    // Chooses the first notification shown, as the fan would; the screen it opens needs time for
    // its transition before the id is read.
    ASSERT_TRUE(world.localNotifications().choose(0));
    world.advance(1500);
    EXPECT_EQ(navigator().activeScreenID(), "scheduleScreen_12");
}

TEST_F(FavouriteAlertsTest, AFollowedPlayerKeepsTheScoresCurrentInTheBackgroundEveryFiveMinutes) {
    follow();
    boot();
    const auto before = requestsTo("getschedule");
    world.application().deactivate();
    // 600000 ms are ten minutes, which at one load every five minutes gives the 2 expected below.
    world.advance(600000);
    EXPECT_EQ(requestsTo("getschedule") - before, 2u);
    world.application().activate();
    // A short step lets the return to the foreground take effect before the count is taken, so a
    // load it may cause at once is not counted as one of the two turns.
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
    // The match is dated a day before the clock, so the first look finds nothing for today and no
    // timer needs to go on.
    world.http().route("getschedule",
                       sim::HttpReply::text(scoresReply({0}, NOON_MS / 1000 - 86400)));
    follow();
    world.advance(100);
    ASSERT_EQ(requestsTo("getschedule"), 1u) << "a new favourite: one look at the scores";
    // Ten minutes without a further load: one look was enough to learn that there is nothing to
    // keep current.
    world.advance(600000);
    EXPECT_EQ(requestsTo("getschedule"), 1u) << "her match was yesterday";
}

// The editors' switch and the fan's own: alerts need both.
struct AlertSwitchCase {
    const char* name;
    bool editors;
    bool fan;
    // Written out in the table instead of computed from the two switches, so the test does not
    // repeat the rule it checks.
    bool alerts;
};

void PrintTo(const AlertSwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class FavouriteAlertSwitches : public FavouriteAlertsTest,
                               public ::testing::WithParamInterface<AlertSwitchCase> {};

TEST_P(FavouriteAlertSwitches, AlertsNeedBothSwitches) {
    const auto& c = GetParam();
    // The two switches come by different ways, the editors' one as a setting in JSON and the fan's
    // own through FanSwitches; both are set before boot.
    app::Globals::instance().applySettings(c.editors ? R"({"FAVOURITE_ALERTS": true})"
                                                     : R"({"FAVOURITE_ALERTS": false})");
    FanSwitches::instance().set(FanSwitches::Switch::Alerts, c.fan);
    follow();
    boot();
    // Three signs must agree: the state reported, the alert for the step from 0 to 1, and whether
    // any scores were loaded at all.
    EXPECT_EQ(FavouriteAlerts::isEnabled(), c.alerts);
    serve({1});
    nextRefresh();
    EXPECT_EQ(bodies().size(), c.alerts ? 1u : 0u);
    EXPECT_EQ(requestsTo("getschedule") > 0, c.alerts) << "the scores kept current, or not";
}

// All four pairs of the two switches, of which only the one with both on gives alerts.
INSTANTIATE_TEST_SUITE_P(Switches, FavouriteAlertSwitches,
                         ::testing::Values(AlertSwitchCase{"BothOn", true, true, true},
                                           AlertSwitchCase{"FanOff", true, false, false},
                                           AlertSwitchCase{"EditorsOff", false, true, false},
                                           AlertSwitchCase{"BothOff", false, false, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(FavouriteAlertsTest, TheFansSwitchStopsTheRunningTimersAndStartsThemAgain) {
    follow();
    boot();
    ASSERT_TRUE(FavouriteAlerts::instance().isKeepingScoresCurrent());
    // The effect is checked without moving the clock: the change stops the timers during the call,
    // and an interval of 0 means that none is running.
    FanSwitches::instance().set(FanSwitches::Switch::Alerts, false);
    EXPECT_FALSE(FavouriteAlerts::instance().isKeepingScoresCurrent());
    EXPECT_EQ(FavouriteAlerts::instance().currentIntervalMs(), 0);
    const auto before = requestsTo("getschedule");
    // The match goes live while the alerts are off; nothing is loaded, so the app still knows it
    // as yet to come.
    serve({1});
    world.advance(600000);
    EXPECT_EQ(requestsTo("getschedule"), before) << "nothing kept current while off";
    EXPECT_TRUE(bodies().empty());

    FanSwitches::instance().set(FanSwitches::Switch::Alerts, true);
    EXPECT_TRUE(FavouriteAlerts::instance().isKeepingScoresCurrent());
    // Ten minutes have passed since the last load, longer than an interval, so only the grace is
    // waited for and not a whole new turn.
    world.advance(FavouriteAlerts::GRACE_MS + 100);
    EXPECT_EQ(requestsTo("getschedule"), before + 1) << "overdue: at once";
    // The state from before the pause, status 0, was kept, so the first load after it sees the
    // step to 1 and announces it late but once.
    EXPECT_EQ(bodies(), std::vector<std::string>{"Kovalenko – Zhou is on Centre Court"});
}

TEST_F(FavouriteAlertsTest, WithoutTheFasterRefreshTheForegroundKeepsTheOrdinaryRate) {
    FanSwitches::instance().set(FanSwitches::Switch::FastLiveRefresh, false);
    follow();
    boot();
    EXPECT_EQ(FavouriteAlerts::instance().currentIntervalMs(),
              FavouriteAlerts::FOREGROUND_FALLBACK_MS);
    auto before = requestsTo("getschedule");
    // Two turns of five minutes, 600000 ms together, plus the grace that each of them adds.
    world.advance(600000 + 2 * FavouriteAlerts::GRACE_MS);
    EXPECT_EQ(requestsTo("getschedule") - before, 2u) << "every five minutes";

    // Switched on while the slow timer runs: the next load comes at the live rate.
    FanSwitches::instance().set(FanSwitches::Switch::FastLiveRefresh, true);
    // The new interval holds at once. If the slow timer were left to run out first, the load
    // checked below would come minutes too late.
    EXPECT_EQ(FavouriteAlerts::instance().currentIntervalMs(), app::Globals::LIVE_REFRESH_MS());
    before = requestsTo("getschedule");
    world.advance(app::Globals::LIVE_REFRESH_MS() + FavouriteAlerts::GRACE_MS + 100);
    EXPECT_EQ(requestsTo("getschedule") - before, 1u);

    world.application().deactivate();
    world.advance(10);
    EXPECT_EQ(FavouriteAlerts::instance().currentIntervalMs(),
              FavouriteAlerts::BACKGROUND_REFRESH_MS)
        << "the background rate is the same with or without it";
}

// The alerts' words with the result shown and while the fan keeps results hidden.
struct AlertTextCase {
    const char* name;
    const char* language;
    bool spoilerSafe;
    // Served after boot has seen status 0, so it is one step that gives one alert, even when the
    // match goes straight to its end.
    MatchState then;
    const char* body;
};

void PrintTo(const AlertTextCase& c, std::ostream* out) {
    *out << c.name;
}

class FavouriteAlertTexts : public FavouriteAlertsTest,
                            public ::testing::WithParamInterface<AlertTextCase> {};

TEST_P(FavouriteAlertTexts, TheAlertSaysTheResultOnlyWhenResultsShow) {
    const auto& c = GetParam();
    // Both the system language and the list of preferred ones are set, before boot, so that the
    // app starts in the language of the case.
    world.application().setSystemLanguage(c.language);
    world.application().setPreferredLanguages({c.language});
    FanSwitches::instance().set(FanSwitches::Switch::SpoilerSafe, c.spoilerSafe);
    follow();
    boot();
    serve(c.then);
    nextRefresh();
    // Compares the whole list: the right words, and no second alert beside them.
    EXPECT_EQ(bodies(), std::vector<std::string>{c.body});
}

// In these scores "a" is Kovalenko, the followed player and first in the default list. A case such
// as {2, WON} gives only status and sets and keeps the default players.
const char* const WON = R"([{"a": 6, "b": 4}, {"a": 7, "b": 5}])";
const char* const LOST = R"([{"a": 4, "b": 6}, {"a": 5, "b": 7}])";
// One set each, so no winner can be read from a match marked as ended; with results hidden the
// words are the same as for a win or a loss.
const char* const LEVEL = R"([{"a": 6, "b": 4}, {"a": 2, "b": 6}])";
const char* const UNDER_WAY = R"([{"a": 6, "b": 4}, {"a": 2, "b": 1}])";

// With results hidden, a win, a loss and a level score must give the same sentence, or the wording
// itself would give the result away. The alert for a live match holds no score, so it keeps its
// usual words even when results are hidden.
INSTANTIATE_TEST_SUITE_P(
    Words, FavouriteAlertTexts,
    ::testing::Values(
        AlertTextCase{"Won", "en", false, {2, WON}, "Kovalenko won 6:4 7:5"},
        AlertTextCase{"WonHidden", "en", true, {2, WON}, "Kovalenko – Zhou: match finished"},
        AlertTextCase{"LostHidden", "en", true, {2, LOST}, "Kovalenko – Zhou: match finished"},
        AlertTextCase{
            "EndedLevelHidden", "en", true, {2, LEVEL}, "Kovalenko – Zhou: match finished"},
        AlertTextCase{"WonHiddenGerman", "de", true, {2, WON}, "Kovalenko – Zhou: Match beendet"},
        AlertTextCase{"WonGerman", "de", false, {2, WON}, "Kovalenko gewinnt 6:4 7:5"},
        AlertTextCase{
            "LiveHidden", "en", true, {1, UNDER_WAY}, "Kovalenko – Zhou is on Centre Court"},
        AlertTextCase{"LiveHiddenGerman",
                      "de",
                      true,
                      {1, UNDER_WAY},
                      "Kovalenko – Zhou jetzt auf Centre Court"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
