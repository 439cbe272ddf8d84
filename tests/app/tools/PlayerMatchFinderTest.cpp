/*
 * Checks which match of a player the finder picks from an order of play, and the line of text made
 * from it. Each case lists its matches in a short form, scheduleOf() turns them into the tree of
 * days, courts and matches the app uses, find() chooses one for a fixed noon, and words() puts the
 * choice, or the lack of one, into text. The texts contain hours, dates and translated words, so
 * the clock and time zone are set first and boot() runs before anything is compared.
 */
#include "tools/PlayerMatchFinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppFixture.h"

namespace nav_test {
namespace {

using app::Match;
using app::PlayerMatchFinder;

// The simulated clock takes milliseconds but find() takes seconds, hence the division by 1000 in
// the test. Noon is 43200 seconds after TODAY.
constexpr std::int64_t NOW_MS = 1373889600000;  // 2013-07-15 12:00 UTC, a Monday
constexpr std::int64_t DAY = 86400;
constexpr std::int64_t TODAY = 1373846400;  // 2013-07-15 00:00 UTC
constexpr const char* HER = "daria-kovalenko";

// One match of a made-up order of play: its day (-1 yesterday, 0 today, 1 tomorrow), court,
// status, time of day (0: none) and players, team A first.
struct M {
    const char* id;
    int day;
    const char* court;
    int status;
    // Seconds after midnight UTC, so 14 * 3600 is 14:00. As 0 stands for no time, a start at
    // midnight cannot be expressed.
    std::int64_t time;
    std::vector<const char*> players;
    // Games of each set with team A's first, whichever side the player looked for is on.
    std::vector<app::MatchSet> sets = {};
    // Used together with time 0, where the start has to come from the match before it on the same
    // court.
    bool follows = false;
};

struct FinderCase {
    const char* name;
    std::vector<M> matches;
    // The text with the score, from words() called with false.
    const char* expected;
    // The text from words() called with true. Only the set scores drop out, so for a match without
    // sets it is the same as expected.
    const char* hidden;
    const char* matchId;  // nullptr: none found
};

void PrintTo(const FinderCase& c, std::ostream* out) {
    *out << c.name;
}

// Makes a new object on each call, so the same key in two matches gives two players. The finder
// has to recognise her by what the object holds, not by its address.
app::PlayerPtr player(const std::string& key) {
    auto p = std::make_shared<app::Player>();
    p->id = key;
    p->surname = key;
    return p;
}

// Days in order, courts in the order the matches name them.
app::Schedule scheduleOf(const std::vector<M>& matches) {
    app::Schedule schedule;
    std::map<int, app::ScheduleDayPtr> days;
    // All three days are made even when no match uses them, in order of date, with the ids d0, d1
    // and d2 for yesterday, today and tomorrow.
    for (int offset : {-1, 0, 1}) {
        auto day = std::make_shared<app::ScheduleDay>();
        day->sequence = std::make_shared<app::Sequence>();
        day->sequence->id = "d" + std::to_string(offset + 1);
        day->sequence->date = app::DateTime::fromUnixSeconds(TODAY + offset * DAY);
        // Map and schedule share one day object, so the courts added through the map below also
        // appear in the schedule.
        days[offset] = day;
        schedule.days.push_back(day);
    }
    for (const M& m : matches) {
        // The day must be -1, 0 or 1. For another number the map would insert a null pointer,
        // which is dereferenced right here.
        auto& courts = days[m.day]->courts;
        app::CourtPtr court;
        // Looks only within this day. Reusing the court keeps its matches in one list in the order
        // given, which a match that follows another depends on.
        for (const auto& c : courts) {
            if (c->name == m.court) {
                court = c;
            }
        }
        if (!court) {
            court = std::make_shared<app::Court>();
            court->name = m.court;
            courts.push_back(court);
        }
        auto match = std::make_shared<Match>();
        match->id = m.id;
        match->status = m.status;
        match->follows = m.follows;
        // Tomorrow at 14:00 becomes 1373846400 + 86400 + 50400 = 1373983200. A match without a
        // time gets Unix second 0, not the midnight of its day.
        match->time = m.time ? app::DateTime::fromUnixSeconds(TODAY + m.day * DAY + m.time)
                             : app::DateTime::fromUnixSeconds(0);
        for (const char* key : m.players) {
            match->players.push_back(player(key));
        }
        match->sets = m.sets;
        court->matches.push_back(match);
    }
    return schedule;
}

class PlayerMatchFinderTest : public AppFixture, public ::testing::WithParamInterface<FinderCase> {
protected:
    // In UTC the hours in the texts equal those in the cases: 14 * 3600 reads as 2:00 PM. The base
    // class is already built at this point, so the world's clock can be set before the test boots
    // the app.
    PlayerMatchFinderTest() {
        setenv("TZ", "UTC", 1);
        tzset();
        world.clock().setWallTimeMs(NOW_MS);
    }
    ~PlayerMatchFinderTest() override {
        unsetenv("TZ");
        tzset();
    }
};

TEST_P(PlayerMatchFinderTest, FindsAndWordsHerMatch) {
    boot();  // the language files
    const FinderCase& c = GetParam();
    const app::Schedule schedule = scheduleOf(c.matches);
    const auto found = PlayerMatchFinder::find(schedule, HER, NOW_MS / 1000);
    if (!c.matchId) {
        // The message is evaluated only when the check fails, which is when there is a match to
        // name.
        EXPECT_FALSE(found.has_value()) << found->match->id;
    } else {
        // Ends the test when nothing was found, because the next lines dereference the result.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->match->id, c.matchId);
        EXPECT_FALSE(found->sequenceId.empty()) << "a day to open";
    }
    // Also called with an empty result, which has to give "no match today" and not an empty text.
    EXPECT_EQ(PlayerMatchFinder::words(found, HER, false), c.expected);
    EXPECT_EQ(PlayerMatchFinder::words(found, HER, true), c.hidden);
}

using Sets = std::vector<app::MatchSet>;
constexpr int NOT_STARTED = Match::STATUS_SCHEDULED;
constexpr int LIVE = Match::STATUS_LIVE;
// Covers matches that were broken off too. The table expects "retired" for 3:6 2:1, where the last
// set was not played out, and "finished" for 6:4 7:5.
constexpr int DONE = Match::STATUS_COMPLETED;

INSTANTIATE_TEST_SUITE_P(
    Matches, PlayerMatchFinderTest,
    ::testing::Values(
        FinderCase{"LiveComesFirst",
                   {{"later", 0, "Court 1", NOT_STARTED, 16 * 3600, {HER, "b"}},
                    {"now", 0, "Centre Court", LIVE, 11 * 3600, {HER, "c"}, Sets{{6, 4}, {2, 1}}}},
                   "Centre Court · live · 6:4 2:1",
                   "Centre Court · live",
                   "now"},
        FinderCase{"LiveGamesFromHerSide",
                   {{"now", 0, "Centre Court", LIVE, 0, {"c", HER}, Sets{{4, 6}, {1, 2}}}},
                   "Centre Court · live · 6:4 2:1",
                   "Centre Court · live",
                   "now"},
        FinderCase{"LiveBeforeTheFirstGame",
                   {{"now", 0, "Centre Court", LIVE, 0, {HER, "c"}}},
                   "Centre Court · live",
                   "Centre Court · live",
                   "now"},
        FinderCase{"LaterToday",
                   {{"m", 0, "Court 1", NOT_STARTED, 14 * 3600, {HER, "b"}}},
                   "Court 1 · not before 2:00\u202FPM",
                   "Court 1 · not before 2:00\u202FPM",
                   "m"},
        FinderCase{"EarliestOfTwoToday",
                   {{"late", 0, "Court 2", NOT_STARTED, 16 * 3600, {"a", "b", HER, "d"}},
                    {"early", 0, "Court 1", NOT_STARTED, 14 * 3600, {HER, "b"}}},
                   "Court 1 · not before 2:00\u202FPM",
                   "Court 1 · not before 2:00\u202FPM",
                   "early"},
        FinderCase{"FollowsTheMatchBefore",
                   {{"first", 0, "Court 1", NOT_STARTED, 11 * 3600, {"a", "b"}},
                    {"hers", 0, "Court 1", NOT_STARTED, 0, {HER, "b"}, {}, true}},
                   "Court 1 · not before 11:00\u202FAM",
                   "Court 1 · not before 11:00\u202FAM",
                   "hers"},
        FinderCase{"TomorrowSaysTheDay",
                   {{"m", 1, "Court 1", NOT_STARTED, 11 * 3600, {HER, "b"}}},
                   "7/16/13 · Court 1 · not before 11:00\u202FAM",
                   "7/16/13 · Court 1 · not before 11:00\u202FAM",
                   "m"},
        FinderCase{"TodayBeforeAnEarlierHourTomorrow",
                   {{"tomorrow", 1, "Court 1", NOT_STARTED, 11 * 3600, {HER, "b"}},
                    {"today", 0, "Court 3", NOT_STARTED, 16 * 3600, {HER, "c"}}},
                   "Court 3 · not before 4:00\u202FPM",
                   "Court 3 · not before 4:00\u202FPM",
                   "today"},
        FinderCase{"FinishedTodayWithoutANext",
                   {{"m", 0, "Centre Court", DONE, 11 * 3600, {"b", HER}, Sets{{4, 6}, {5, 7}}}},
                   "Centre Court · finished · 6:4 7:5",
                   "Centre Court · finished",
                   "m"},
        FinderCase{"RetiredToday",
                   {{"m", 0, "Court 2", DONE, 11 * 3600, {HER, "b"}, Sets{{3, 6}, {2, 1}}}},
                   "Court 2 · retired · 3:6 2:1",
                   "Court 2 · retired",
                   "m"},
        FinderCase{"TomorrowBeforeFinishedToday",
                   {{"done", 0, "Court 2", DONE, 11 * 3600, {HER, "b"}, Sets{{6, 0}, {6, 0}}},
                    {"next", 1, "Court 1", NOT_STARTED, 14 * 3600, {HER, "c"}}},
                   "7/16/13 · Court 1 · not before 2:00\u202FPM",
                   "7/16/13 · Court 1 · not before 2:00\u202FPM",
                   "next"},
        FinderCase{"YesterdaysOrderOfPlayIsNotNext",
                   {{"old", -1, "Court 1", NOT_STARTED, 14 * 3600, {HER, "b"}},
                    {"done", -1, "Court 1", DONE, 11 * 3600, {HER, "b"}, Sets{{6, 0}}}},
                   "no match today",
                   "no match today",
                   nullptr},
        FinderCase{"SomeoneElsesMatch",
                   {{"m", 0, "Court 1", LIVE, 14 * 3600, {"a", "b"}, Sets{{1, 0}}}},
                   "no match today",
                   "no match today",
                   nullptr},
        FinderCase{"AStatusTheAppDoesNotKnow",
                   {{"m", 0, "Court 1", 7, 0, {HER, "b"}}},
                   "Court 1 · status unknown",
                   "Court 1 · status unknown",
                   "m"},
        FinderCase{"NoCourtName",
                   {{"m", 0, "", NOT_STARTED, 14 * 3600, {HER, "b"}}},
                   "not before 2:00\u202FPM",
                   "not before 2:00\u202FPM",
                   "m"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace nav_test
