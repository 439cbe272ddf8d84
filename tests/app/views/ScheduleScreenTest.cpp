/*
 * Checks the schedule screen of the app from the score cells of one match up to day paging,
 * reloading and row layout. The cell tests call a plain function on match data; the others build a
 * JSON reply, boot the app on a chosen device and read the views that result. The fixture sets the
 * simulated clock to a fixed noon and routes a default reply in its constructor, so a test that
 * needs other data must replace it before opening the screen. Pages are indexed by day and rows by
 * court and match. Simulated time has to pass before loads, transitions and timers take effect.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Globals.h"
#include "app/AppFixture.h"
#include "controls/LocalImageLoader.h"
#include "controls/PullToRefreshButton.h"
#include "controls/Spinner.h"
#include "kit/Button.h"
#include "kit/GroupedList.h"
#include "kit/Header.h"
#include "kit/Image.h"
#include "kit/List.h"
#include "kit/TextBlockTextRenderer.h"
#include "managers/Assets.h"
#include "models/ScheduleModel.h"
#include "views/controls/CountryFlag.h"
#include "views/controls/ScheduleHeader.h"
#include "views/renderers/schedule/MatchDoubleRenderer.h"
#include "views/renderers/schedule/MatchPointRow.h"
#include "views/renderers/schedule/MatchSingleRenderer.h"
#include "views/renderers/schedule/ScheduleDayRenderer.h"
#include "views/screens/ScheduleScreen.h"

namespace nav_test {
namespace {

using app::Match;
using app::MatchPointRow;

// 2013-07-15 12:00 UTC: noon, so the calendar day is the same in every zone a test runs in.
constexpr std::int64_t NOW_MS = 1373889600000;
constexpr std::int64_t DAY_SECONDS = 86400;

// --- score cells --------------------------------------------------------------------------

Match matchOf(int status, std::vector<std::pair<int, int>> sets, std::string ptA = "0",
              std::string ptB = "0") {
    Match match;
    match.status = status;
    match.ptA = std::move(ptA);
    match.ptB = std::move(ptB);
    for (auto [a, b] : sets) {
        // The third value of a set stays 0, since the cell cases vary only the two game counts.
        match.sets.push_back({a, b, 0});
    }
    return match;
}

// The expected names are kept per team because the two lists can differ in length: the winner gets
// a mark that the other team lacks.
struct CellCase {
    const char* name;
    Match match;
    std::vector<std::string> teamA;
    std::vector<std::string> teamB;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no app or device, as the cell names follow from the match alone.
class CellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTest, EachTeamGetsItsCellsLeftToRight) {
    const CellCase& c = GetParam();
    EXPECT_EQ(MatchPointRow::cellNames(c.match, MatchPointRow::TEAM_A), c.teamA);
    EXPECT_EQ(MatchPointRow::cellNames(c.match, MatchPointRow::TEAM_B), c.teamB);
}

// In the first case A wins 6:4, loses 3:6 and wins 6:2, so it gets the winner's mark, its 2 sets
// won, and then 6, 3, 6 with the won sets as "active". B gets 1 and its three counts. A live match
// starts with the game points instead, and its running set at 2:3 marks nobody. With all sets
// level there is neither mark nor summary. Statuses 0 and 7 give no cells even though sets are
// present.
INSTANTIATE_TEST_SUITE_P(
    Scores, CellTest,
    ::testing::Values(CellCase{"CompletedSingleWonByA",
                               matchOf(2, {{6, 4}, {3, 6}, {6, 2}}),
                               {"score-cell-winner", "score-cell-completed-2",
                                "score-cell-active-6", "score-cell-3", "score-cell-active-6"},
                               {"score-cell-completed-1", "score-cell-4", "score-cell-active-6",
                                "score-cell-2"}},
                      CellCase{"LiveWithGamePoints",
                               matchOf(1, {{6, 4}, {2, 3}}, "30", "AD"),
                               {"score-cell-completed-30", "score-cell-active-6", "score-cell-2"},
                               {"score-cell-completed-AD", "score-cell-4", "score-cell-3"}},
                      CellCase{"CompletedAllSetsLevel",
                               matchOf(2, {{6, 6}, {3, 3}}),
                               {"score-cell-6", "score-cell-3"},
                               {"score-cell-6", "score-cell-3"}},
                      CellCase{"TiebreakAndRetirement",
                               matchOf(2, {{7, 6}, {2, 1}}),
                               {"score-cell-winner", "score-cell-completed-2",
                                "score-cell-active-7", "score-cell-active-2"},
                               {"score-cell-completed-0", "score-cell-6", "score-cell-1"}},
                      CellCase{"Scheduled", matchOf(0, {{6, 4}}), {}, {}},
                      CellCase{"UnknownStatus", matchOf(7, {{6, 4}}, "15", "0"), {}, {}},
                      CellCase{"LiveBeforeTheFirstGame",
                               matchOf(1, {}, "0", "0"),
                               {"score-cell-completed-0"},
                               {"score-cell-completed-0"}},
                      CellCase{"OddCountsKeepTheirText",
                               matchOf(1, {{-3, 13}, {0, 0}}, "", "x"),
                               {"score-cell-completed-", "score-cell--3", "score-cell-0"},
                               {"score-cell-completed-x", "score-cell-active-13", "score-cell-0"}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- replies ------------------------------------------------------------------------------

struct MatchSpec {
    // Names the match in the match table; the courts of each day refer to it by this key.
    std::string key;
    std::string status = "0";
    // Goes into the reply unchanged and must therefore be a complete JSON array.
    std::string sets = "[]";
    // Keys into the player table, in team order. Two make a single, while three or four make a
    // double.
    std::vector<std::string> players = {"p1", "p2"};
    std::string extra;  // further members, written as JSON
};

// Days at noon UTC, `firstDay` days from today; each day one court of the given matches.
std::string scheduleReply(int firstDay, int days, const std::vector<MatchSpec>& matches,
                          const std::string& players = "") {
    std::string sequences;
    std::string dayList;
    for (int d = 0; d < days; ++d) {
        // With a first day of -1 and three days this gives yesterday, today and tomorrow as s0, s1
        // and s2. Adding whole days to noon keeps each date at noon.
        const std::int64_t date = NOW_MS / 1000 + (firstDay + d) * DAY_SECONDS;
        sequences +=
            (d ? "," : "") + std::string("\"s") + std::to_string(d) + "\": " + std::to_string(date);
        std::string keys;
        // Each day lists the same keys, so every page shows the same matches and tests can choose
        // a page by its date alone.
        for (std::size_t i = 0; i < matches.size(); ++i) {
            keys += (i ? ",\"" : "\"") + matches[i].key + "\"";
        }
        dayList += (d ? "," : "") + std::string(R"({"sequence": "s)") + std::to_string(d) +
                   R"(", "courts": [{"id": "c1", "matches": [)" + keys + "]}]}";
    }
    // Each match is written once here, however many days refer to it.
    std::string matchMap;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const MatchSpec& m = matches[i];
        std::string refs;
        for (std::size_t p = 0; p < m.players.size(); ++p) {
            refs += (p ? ",\"" : "\"") + m.players[p] + "\"";
        }
        // The status is sent as a string and the time as a number. Extra members come last, after
        // a comma of their own, so the caller passes them without one.
        matchMap += (i ? "," : "") + std::string("\"") + m.key + R"(": {"status": ")" + m.status +
                    R"(", "time": )" + std::to_string(NOW_MS / 1000) + R"(, "sets": )" + m.sets +
                    R"(, "players": [)" + refs + "]" + (m.extra.empty() ? "" : ", " + m.extra) +
                    "}";
    }
    // A table given by the caller replaces the four default players instead of adding to them, so
    // it has to define each player key its matches use.
    const std::string playerMap =
        players.empty() ? R"("p1": {"forename": "Anna", "surname": "Lindqvist", "country": "SWE"},
                 "p2": {"forename": "Sofia", "surname": "Brandt", "country": "GER"},
                 "p3": {"forename": "Elena", "surname": "Moreau", "country": "FRA"},
                 "p4": {"forename": "Yuki", "surname": "Tanaka", "country": "JPN"})"
                        : players;
    // Days carry only keys: the sequence table supplies the date, the court table the court's
    // name, and the match table the match, which in turn points to the players.
    return "{\"sequence_map\": {" + sequences + "}, \"player_map\": {" + playerMap +
           "}, \"court_map\": {\"c1\": \"Centre Court\"}, \"match_map\": {" + matchMap +
           "}, \"days\": [" + dayList + "]}";
}

// A completed match won by the first team in two sets, 6:4 and 6:2, for tests that don't care
// about the score.
const std::vector<MatchSpec> ONE_MATCH = {{"m1", "2", R"([{"a": 6, "b": 4}, {"a": 6, "b": 2}])"}};

class ScheduleFixture : public AppFixture {
protected:
    // Runs before boot, so the app starts with the fixed date. The default reply spans yesterday
    // to tomorrow, which puts today at index 1; tests that keep this reply rely on that index.
    explicit ScheduleFixture(const std::string& device = "iphone") : AppFixture(device) {
        world.clock().setWallTimeMs(NOW_MS);
        reply(scheduleReply(-1, 3, ONE_MATCH));
    }

    // Affects requests sent from now on. A screen that is already loaded keeps its data until it
    // reloads.
    void reply(const std::string& body) {
        world.http().route("getschedule", sim::HttpReply::text(body));
    }
    // Opens the live scores (item 12) or the order of play (item 13) and lets it load.
    void open(int item = 12) {
        // Boots the app itself, so call it once per test, after any reply or language has been
        // set.
        boot();
        // The parameter hides the fixture function of the same name, hence the call through this.
        navigator().setMenuItem(this->item(item));
        // Long enough for the entrance transition, which has to end before the load begins, and
        // for the reply.
        world.advance(1500);
    }
    // Null when another screen is active. The helpers below use the result unchecked, so tests
    // assert it first.
    app::ScheduleScreen* screen() {
        return dynamic_cast<app::ScheduleScreen*>(navigator().activeScreen());
    }
    // The pointer should be fetched again after a reload or a change of day, as it stands for
    // whatever renderer shows that index at the moment.
    app::ScheduleDayRenderer* page(int index) {
        return dynamic_cast<app::ScheduleDayRenderer*>(
            screen()->dayList()->itemToItemRenderer(index));
    }
    // Looks only at group 0, the first court of the day. Doubles are returned as well; a test that
    // needs their extra flags casts the result further.
    app::MatchSingleRenderer* row(int pageIndex, int itemIndex = 0) {
        auto* shown = page(pageIndex);
        return shown ? dynamic_cast<app::MatchSingleRenderer*>(
                           shown->list()->itemToItemRenderer(0, itemIndex))
                     : nullptr;
    }
    std::string title() { return screen()->scheduleHeader()->header()->title(); }
    // The atlas names a score row shows, left to right.
    static std::vector<std::string> cells(const MatchPointRow& row) {
        // Works backwards from the texture to its name. A child that is no image, or whose texture
        // is not in the atlas, is listed as "text", which is how tests recognise a cell drawn in
        // letters.
        const auto names = app::Assets::textureNames();
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < row.numChildren(); ++i) {
            const auto* image = dynamic_cast<const kit::Image*>(row.getChildAt(i));
            const auto it = image ? names.find(image->texture().get()) : names.end();
            shown.push_back(it == names.end() ? "text" : it->second);
        }
        return shown;
    }
};

// --- the screen -------------------------------------------------------------------------

TEST_F(ScheduleFixture, LoadsOnlyAfterTheEntranceAndOpensOnToday) {
    boot();
    navigator().setMenuItem(item(12));
    // Stops in the middle of the transition, where the screen exists but must not have asked for
    // data yet.
    world.advance(100);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(navigator().activeScreenID(), "scheduleScreen_12");
    EXPECT_EQ(screen()->mode(), "scores");
    EXPECT_EQ(requestsTo("getschedule"), 0u) << "not before the transition has ended";
    EXPECT_TRUE(screen()->spinner()->visible());
    EXPECT_FALSE(screen()->scheduleHeader()->visible()) << "phones show it once loaded";
    world.advance(1400);
    ASSERT_EQ(requestsTo("getschedule"), 1u);
    // The mode is part of the request address, so the last request shows that the scores were
    // asked for and not the order of play.
    EXPECT_NE(world.http().requests().back().request.url.find("/scores"), std::string::npos);
    EXPECT_FALSE(screen()->spinner()->visible());
    EXPECT_TRUE(screen()->dayList()->visible());
    EXPECT_TRUE(screen()->scheduleHeader()->visible());
    // The day and the page index are checked separately because the header follows the one and the
    // list the other; they must agree.
    EXPECT_EQ(screen()->day(), 1);
    EXPECT_EQ(screen()->dayList()->horizontalPageIndex(), 1);
    EXPECT_TRUE(screen()->isAutoRefreshRunning());
    // Paging works by whole screen widths, so both the page step and the page itself have to match
    // the screen exactly.
    EXPECT_DOUBLE_EQ(screen()->dayList()->pageWidth(), screen()->width());
    ASSERT_NE(page(1), nullptr);
    EXPECT_DOUBLE_EQ(page(1)->width(), screen()->width());
}

TEST_F(ScheduleFixture, TheOrderOfPlayShowsNoScores) {
    open(13);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->mode(), "schedule");
    EXPECT_NE(world.http().requests().back().request.url.find("/schedule"), std::string::npos);
    ASSERT_NE(row(1), nullptr);
    // The default match is completed and has sets, so it is the mode of the screen that hides the
    // scores, not a lack of data.
    EXPECT_FALSE(row(1)->scoreRowA()->visible());
    EXPECT_FALSE(row(1)->scoreRowB()->visible());
}

// The expected value is an index into the reply's days, not a distance from today: seven days
// starting at -3 have today at index 3.
struct DayCase {
    const char* name;
    int firstDay;
    int days;
    int shown;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class OpeningDayTest : public ScheduleFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(OpeningDayTest, OpensOnTodayOrElseTheLastDay) {
    // Replaces the fixture's three days before the screen opens; afterwards it would count only
    // from the next reload.
    reply(scheduleReply(GetParam().firstDay, GetParam().days, ONE_MATCH));
    open();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->day(), GetParam().shown);
    EXPECT_EQ(screen()->dayList()->horizontalPageIndex(), GetParam().shown);
}

// Four days from -9 to -6 open on index 3, the last. Three days from 2 to 4 also open on the last,
// index 2, although index 0 would be closer to today.
INSTANTIATE_TEST_SUITE_P(Days, OpeningDayTest,
                         ::testing::Values(DayCase{"TodayInTheMiddle", -3, 7, 3},
                                           DayCase{"AllBeforeToday", -9, 4, 3},
                                           DayCase{"AllAfterToday", 2, 3, 2},
                                           DayCase{"OneDayOnly", 0, 1, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScheduleFixture, ADayButtonStepsAndTheNextReloadReturnsToToday) {
    open();
    ASSERT_NE(screen(), nullptr);
    auto* header = screen()->scheduleHeader();
    EXPECT_EQ(header->previousButton()->label(), "7/14/13");
    EXPECT_EQ(title(), "7/15/13");
    EXPECT_EQ(header->nextButton()->label(), "7/16/13");
    // Dispatches the button's event directly, so the test does not depend on where the button
    // stands.
    header->nextButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(1000);
    EXPECT_EQ(screen()->day(), 2);
    EXPECT_EQ(title(), "7/16/13");
    EXPECT_FALSE(header->nextButton()->visible()) << "no day after the last";
    const auto before = requestsTo("getschedule");
    // One full interval is run, so exactly one automatic reload must fall into it, even though
    // part of the interval had already passed.
    world.advance(app::ScheduleScreen::AUTO_REFRESH_INTERVAL);
    EXPECT_EQ(requestsTo("getschedule"), before + 1);
    // Gives the reply time to arrive and the list time to move. The reload chooses the day afresh
    // and does not keep the one the user had stepped to.
    world.advance(500);
    EXPECT_EQ(screen()->day(), 1) << "back on today";
    EXPECT_EQ(screen()->dayList()->horizontalPageIndex(), 1);
    const auto& log = world.application().logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Auto refreshing schedule") != std::string::npos;
    }));
}

TEST_F(ScheduleFixture, ASwipeMovesTheHeaderToThatDay) {
    open();
    ASSERT_NE(screen(), nullptr);
    // Well below the header, so that the touch lands on the list of days.
    const double y = screen()->height() * 0.6;
    world.touch(platform::NativeTouch::Phase::Began, 300, y);
    // Ten moves of 25 points carry the finger from 300 to 50. A frame between the moves lets the
    // list follow it as a drag, not as one jump.
    for (int i = 1; i <= 10; ++i) {
        world.advanceFrames(1);
        world.touch(platform::NativeTouch::Phase::Moved, 300 - 25.0 * i, y);
    }
    world.touch(platform::NativeTouch::Phase::Ended, 50, y);
    // The list needs time to settle on a page after the finger is lifted; the day changes with it.
    world.advance(1500);
    EXPECT_EQ(screen()->dayList()->horizontalPageIndex(), 2);
    EXPECT_EQ(screen()->day(), 2);
    EXPECT_EQ(title(), "7/16/13");
}

TEST_F(ScheduleFixture, OnAPhoneTheFirstDayHasNoPreviousButton) {
    // Today is the first of two days, so the screen opens on index 0 with a day after it but none
    // before.
    reply(scheduleReply(0, 2, ONE_MATCH));
    open();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->day(), 0);
    EXPECT_FALSE(screen()->scheduleHeader()->previousButton()->visible());
    EXPECT_TRUE(screen()->scheduleHeader()->nextButton()->visible());
}

TEST_F(ScheduleFixture, AnErrorLoadsAgainAtOnceWithTheSpinnerAndNoTimer) {
    world.http().route("getschedule", sim::HttpReply::ioError());
    boot();
    navigator().setMenuItem(item(12));
    world.advance(751);  // the entrance transition has ended: the first load fails
    ASSERT_NE(screen(), nullptr);
    // Both requests fall into the same short advance, which shows that no waiting time lies
    // between the first failure and the second attempt.
    ASSERT_EQ(requestsTo("getschedule"), 2u) << "the first failure is followed at once";
    EXPECT_TRUE(screen()->spinner()->visible());
    // The repeated attempts after an error replace the automatic refresh, so the two must not run
    // side by side.
    EXPECT_FALSE(screen()->isAutoRefreshRunning());
    EXPECT_FALSE(screen()->dayList()->visible());
    // 900 ms is still short of the one-second wait; the next 150 ms pass it and bring the third
    // request.
    world.advance(900);
    EXPECT_EQ(requestsTo("getschedule"), 2u) << "further ones wait a second each";
    world.advance(150);
    EXPECT_EQ(requestsTo("getschedule"), 3u);
    // Set while the screen is waiting for its next attempt, so that attempt succeeds. The spinner
    // then gives way and the normal timer takes over.
    reply(scheduleReply(-1, 3, ONE_MATCH));
    world.advance(1100);
    EXPECT_FALSE(screen()->spinner()->visible());
    EXPECT_TRUE(screen()->isAutoRefreshRunning());
}

TEST_F(ScheduleFixture, ComingBackToTheForegroundAndPullingReload) {
    open();
    ASSERT_NE(screen(), nullptr);
    const auto before = requestsTo("getschedule");
    // The screen reloads on coming back to the foreground without waiting for its timer, and does
    // so exactly once.
    world.application().deactivate();
    world.advance(100);
    world.application().activate();
    world.advance(100);
    EXPECT_EQ(requestsTo("getschedule"), before + 1);
    // Lets the reload finish before the page is looked up, as the page found earlier might no
    // longer be the one shown.
    world.advance(500);
    ASSERT_NE(page(1), nullptr);
    page(1)->pullButton()->dispatchEventWith(app::PullToRefreshButton::EVENT_REFRESH);
    world.advance(100);
    EXPECT_EQ(requestsTo("getschedule"), before + 2);
    // Should the page be missing, the comparison fails with an empty label instead of the test
    // crashing on a null pointer.
    EXPECT_EQ(page(1) ? page(1)->pullButton()->label() : "", "Refresh");
}

TEST_F(ScheduleFixture, ACompletedScheduleWithoutDaysSaysSo) {
    // The reply also lacks the sequence, player, court and match tables, and must still count as a
    // completed load.
    reply(R"({"days": []})");
    open();
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(screen()->emptyText()->visible());
    EXPECT_EQ(screen()->emptyText()->text(), "No matches have been scheduled yet.");
    EXPECT_EQ(title(), "");
    EXPECT_FALSE(screen()->scheduleHeader()->nextButton()->visible());
    // An empty schedule is a success, not an error: the timer runs, so matches announced later
    // will appear.
    EXPECT_TRUE(screen()->isAutoRefreshRunning());
}

TEST_F(ScheduleFixture, DisposingCancelsAndStopsTheTimer) {
    open();
    ASSERT_NE(screen(), nullptr);
    navigator().popScreen();
    world.advance(1500);
    // Counted after the screen has gone, so that requests it made while it was open are not held
    // against it.
    const auto before = requestsTo("getschedule");
    // Two full intervals rule out a surviving timer. The deactivate and activate that follow rule
    // out a listener still waiting for the foreground.
    world.advance(app::ScheduleScreen::AUTO_REFRESH_INTERVAL * 2);
    world.application().deactivate();
    world.application().activate();
    world.advance(100);
    EXPECT_EQ(requestsTo("getschedule"), before);
}

class TabletScheduleTest : public ScheduleFixture {
protected:
    TabletScheduleTest() : ScheduleFixture("ipad") {}
};

TEST_F(TabletScheduleTest, TheFirstDayShowsAnUnlabelledButtonThatClosesTheScreen) {
    // Today is the only day, so there is neither a previous nor a next date to offer.
    reply(scheduleReply(0, 1, ONE_MATCH));
    boot();
    navigator().setMenuItem(item(12));
    world.advance(100);
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(screen()->scheduleHeader()->visible()) << "tablets show it while loading";
    world.advance(1400);
    auto* header = screen()->scheduleHeader();
    EXPECT_TRUE(header->header()->hasStyleName("tablet-header"));
    // The schedule's own header takes over the tablet style, so the screen must not have a second
    // one.
    EXPECT_EQ(screen()->tabletHeader(), nullptr);
    EXPECT_TRUE(header->previousButton()->visible());
    // There is no date to put on it, since on a tablet's first day the button leads out of the
    // screen instead of to an earlier day.
    EXPECT_EQ(header->previousButton()->label(), "");
    EXPECT_FALSE(header->nextButton()->visible()) << "one day only";
    header->previousButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(1500);
    EXPECT_EQ(navigator().activeScreenID(), "tabletHomeScreen");
}

TEST_F(TabletScheduleTest, RotationKeepsTheShownDay) {
    reply(scheduleReply(-3, 7, ONE_MATCH));
    open();
    ASSERT_NE(screen(), nullptr);
    // Moves away from today, index 3, so that keeping the day can be told apart from simply
    // opening on today again.
    screen()->scheduleHeader()->nextButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(1000);
    ASSERT_EQ(screen()->day(), 4);
    const double before = screen()->width();
    world.stage().rotate();
    world.advance(500);
    EXPECT_NE(screen()->width(), before);
    EXPECT_DOUBLE_EQ(screen()->dayList()->pageWidth(), screen()->width());
    EXPECT_EQ(screen()->dayList()->horizontalPageIndex(), 4);
    // The scroll position has to be worked out anew from the new width. If pages shrank from 1000
    // to 700 points, say, the old offset of 4000 would lie between pages 5 and 6.
    EXPECT_DOUBLE_EQ(screen()->dayList()->horizontalScrollPosition(), 4 * screen()->width());
    ASSERT_NE(page(4), nullptr);
    EXPECT_DOUBLE_EQ(page(4)->width(), screen()->width());
}

class GermanScheduleTest : public ScheduleFixture {
protected:
    // The language is set in the constructor because the app must find it when open() boots it.
    GermanScheduleTest() {
        world.application().setSystemLanguage("de");
        world.application().setPreferredLanguages({"de"});
    }
};

TEST_F(GermanScheduleTest, DatesAndLabelsFollowTheLocale) {
    // A match marked as following another shows a phrase in place of its time, which gives the
    // test a translated text in the row itself.
    reply(scheduleReply(-1, 3, {{"m1", "0", "[]", {"p1", "p2"}, R"("follows": "1")"}}));
    open();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(title(), "15.07.13");
    EXPECT_EQ(screen()->scheduleHeader()->previousButton()->label(), "14.07.13");
    ASSERT_NE(row(1), nullptr);
    EXPECT_EQ(row(1)->timeText()->text(), "Im Anschluss");
    EXPECT_EQ(page(1)->pullButton()->label(), "Aktualisieren");
}

// --- the rows -----------------------------------------------------------------------------

TEST_F(ScheduleFixture, ASingleRowStandsWhereItsNumbersSay) {
    // One score is sent as a number and the other as a string. Both have to end up as cell names,
    // 30 and 15.
    reply(scheduleReply(0, 1,
                        {{"m1",
                          "1",
                          R"([{"a": 6, "b": 4}, {"a": 2, "b": 3}])",
                          {"p1", "p2"},
                          R"("ptA": 30, "ptB": "15")"}}));
    open();
    auto* r = row(0);
    ASSERT_NE(r, nullptr);
    const double gap = 18;  // the large gap on phones
    const double pad = 12;
    EXPECT_EQ(r->typeText()->text(), "Single");
    EXPECT_DOUBLE_EQ(r->timeText()->x(), pad);
    EXPECT_DOUBLE_EQ(r->timeText()->y(), gap);
    EXPECT_FLOAT_EQ(r->timeText()->alpha(), 0.5F);
    EXPECT_DOUBLE_EQ(r->typeText()->x() + r->typeText()->width(), r->width() - pad);
    EXPECT_DOUBLE_EQ(r->typeText()->y(), gap);
    // With a time text 20 points high, for example, the flags stand at 56 and 90 and the row is
    // 130 high: 18 + 20 + 18, then 22 + 12, then 22 + 18.
    const double timeBottom = gap + r->timeText()->height();
    EXPECT_DOUBLE_EQ(r->flag(0)->x(), pad);
    EXPECT_DOUBLE_EQ(r->flag(0)->y(), timeBottom + 18);
    EXPECT_DOUBLE_EQ(r->flag(0)->width(), 22);
    EXPECT_DOUBLE_EQ(r->flag(0)->height(), 22);
    EXPECT_DOUBLE_EQ(r->flag(1)->y(), r->flag(0)->y() + 22 + 12);
    EXPECT_DOUBLE_EQ(r->height(), r->flag(1)->y() + 22 + gap);
    EXPECT_DOUBLE_EQ(r->namesText()->x(), pad + 22 + 12);
    // The names are one text block that starts level with the first flag. Its negative leading,
    // checked next, helps bring the lines into step with the flags.
    EXPECT_DOUBLE_EQ(r->namesText()->y(), timeBottom + 18);
    EXPECT_FLOAT_EQ(r->namesText()->textFormat().leading, -5);
    // The surname comes first, and an empty line separates the two players.
    EXPECT_EQ(r->namesText()->text(), "Lindqvist, Anna (SWE)\n\nBrandt, Sofia (GER)");
    auto* a = r->scoreRowA();
    auto* b = r->scoreRowB();
    ASSERT_TRUE(a->visible() && b->visible());
    EXPECT_DOUBLE_EQ(a->x() + a->width(), r->width() - pad);
    // 11 is half the flag's height: each score row is centred on the flag of its team, whatever
    // the height of the cells.
    EXPECT_DOUBLE_EQ(a->y() + a->height() / 2, r->flag(0)->y() + 11);
    EXPECT_DOUBLE_EQ(b->y() + b->height() / 2, r->flag(1)->y() + 11);
    EXPECT_EQ(cells(*a), (std::vector<std::string>{"score-cell-completed-30", "score-cell-active-6",
                                                   "score-cell-2"}));
    EXPECT_EQ(cells(*b), (std::vector<std::string>{"score-cell-completed-15", "score-cell-4",
                                                   "score-cell-3"}));
    // Neighbouring cells leave one point between them.
    EXPECT_DOUBLE_EQ(a->getChildAt(1)->x() - a->getChildAt(0)->x(), a->getChildAt(0)->width() + 1);
}

TEST_F(ScheduleFixture, ADoubleRowPutsTheTeamsApartAndTheScoresBesideTheGap) {
    reply(scheduleReply(
        0, 1, {{"m1", "2", R"([{"a": 7, "b": 6}, {"a": 6, "b": 3}])", {"p1", "p2", "p3", "p4"}}}));
    open();
    auto* r = dynamic_cast<app::MatchDoubleRenderer*>(row(0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->typeText()->text(), "Double");
    EXPECT_DOUBLE_EQ(r->flag(1)->y(), r->flag(0)->y() + 22 + 12);
    // The teams stand 26.4 points apart, while partners are 12 apart. With a time text 20 points
    // high the flags are at 56, 90, 138.4 and 172.4, and the row is 212.4 high.
    EXPECT_DOUBLE_EQ(r->flag(2)->y(), r->flag(1)->y() + 22 + 26.4);
    EXPECT_DOUBLE_EQ(r->flag(3)->y(), r->flag(2)->y() + 22 + 12);
    EXPECT_DOUBLE_EQ(r->height(), r->flag(3)->y() + 22 + 18);
    // Team A's scores line up with its lower flag and team B's with its upper one, so the two
    // score rows face each other across the gap.
    EXPECT_DOUBLE_EQ(r->scoreRowA()->y() + r->scoreRowA()->height() / 2, r->flag(1)->y() + 11);
    EXPECT_DOUBLE_EQ(r->scoreRowB()->y() + r->scoreRowB()->height() / 2, r->flag(2)->y() + 11);
    // One empty line separates partners and two separate the teams, matching the wider gap between
    // the flags.
    EXPECT_EQ(r->namesText()->text(),
              "Lindqvist, Anna (SWE)\n\nBrandt, Sofia (GER)\n\n\nMoreau, Elena (FRA)\n\n"
              "Tanaka, Yuki (JPN)");
    EXPECT_EQ(cells(*r->scoreRowA()).front(), "score-cell-winner");
}

TEST_F(ScheduleFixture, ShortRowsShowThePlayersTheyHave) {
    // Covers one player, none, and three. A missing player must not leave a hole in the row or
    // shift the others.
    reply(scheduleReply(0, 1,
                        {{"one", "1", R"([{"a": 1, "b": 0}])", {"p1"}},
                         {"none", "2", R"([{"a": 6, "b": 0}])", {}},
                         {"three", "1", R"([{"a": 1, "b": 1}])", {"p1", "p2", "p3"}}}));
    open();
    auto* one = row(0, 0);
    auto* none = row(0, 1);
    auto* three = dynamic_cast<app::MatchDoubleRenderer*>(row(0, 2));
    ASSERT_TRUE(one && none && three);
    EXPECT_EQ(one->namesText()->text(), "Lindqvist, Anna (SWE)");
    EXPECT_TRUE(one->flag(0)->visible());
    EXPECT_FALSE(one->flag(1)->visible());
    EXPECT_DOUBLE_EQ(one->height(), one->flag(0)->y() + 22 + 18) << "no empty flag line";
    EXPECT_TRUE(one->scoreRowA()->visible());
    // Nobody is in team B, so its score row is hidden although the match does have a count for it.
    EXPECT_FALSE(one->scoreRowB()->visible());
    EXPECT_EQ(none->namesText()->text(), "");
    EXPECT_FALSE(none->flag(0)->visible());
    EXPECT_FALSE(none->scoreRowA()->visible());
    // Without flags just the time remains between the two outer gaps: 18 + 20 + 18 gives 56 for a
    // time text of 20 points.
    EXPECT_DOUBLE_EQ(none->height(), 18 + none->timeText()->height() + 18);
    // The third player starts team B and so keeps the wide separation, even with no partner
    // behind.
    EXPECT_EQ(three->namesText()->text(),
              "Lindqvist, Anna (SWE)\n\nBrandt, Sofia (GER)\n\n\nMoreau, Elena (FRA)");
    EXPECT_TRUE(three->flag(2)->visible());
    EXPECT_FALSE(three->flag(3)->visible());
    EXPECT_DOUBLE_EQ(three->height(), three->flag(2)->y() + 22 + 18);
    EXPECT_TRUE(three->scoreRowB()->visible());
}

TEST_F(ScheduleFixture, FlagsComeFromTheAtlasInLowerCaseElseFromTheUploads) {
    // The second country code contains a slash and a blank. In the address they must become %2F
    // and %20, so that the code stays a single file name and adds no folder.
    reply(scheduleReply(0, 1, {{"m1"}},
                        R"("p1": {"forename": "A", "surname": "B", "country": "GER"},
           "p2": {"forename": "C", "surname": "D", "country": "../x y"})"));
    open();
    auto* r = row(0);
    ASSERT_NE(r, nullptr);
    // The reply has the code in capitals and the atlas name is in lower case; the text beside the
    // flag keeps the capitals.
    EXPECT_EQ(r->flag(0)->picture()->texture(), app::Assets::getTexture("flag_ger"));
    EXPECT_TRUE(r->flag(0)->picture()->visible());
    EXPECT_EQ(r->namesText()->text(), "B, A (GER)\n\nD, C (../x y)") << "the code as sent";
    // Not in the atlas: the empty flag while the file loads and after it failed.
    EXPECT_EQ(r->flag(1)->loader()->webAddress(),
              app::Globals::FILE_BASE_URL() + "flag_..%2Fx%20y.png");
    EXPECT_EQ(r->flag(1)->picture()->texture(), app::Assets::getTexture("flag_empty"));
    EXPECT_TRUE(r->flag(1)->picture()->visible());
}

TEST_F(ScheduleFixture, ACellTheAtlasLacksIsDrawnAsTextOfTheSameSize) {
    // The atlas has a picture for AD but none for 13, 12 or 99, so team A shows both kinds side by
    // side and team B shows text alone.
    reply(scheduleReply(
        0, 1,
        {{"m1", "1", R"([{"a": 13, "b": 12}])", {"p1", "p2"}, R"("ptA": "AD", "ptB": "99")"}}));
    open();
    auto* r = row(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(cells(*r->scoreRowA()),
              (std::vector<std::string>{"score-cell-completed-AD", "text"}));
    EXPECT_EQ(cells(*r->scoreRowB()), (std::vector<std::string>{"text", "text"}));
    const kit::DisplayObject* cell = r->scoreRowA()->getChildAt(1);
    // Compared with the picture in the same row, because a cell of another size would break the
    // even spacing.
    EXPECT_DOUBLE_EQ(cell->width(), r->scoreRowA()->getChildAt(0)->width());
    EXPECT_DOUBLE_EQ(cell->height(), r->scoreRowA()->getChildAt(0)->height());
}

TEST_F(ScheduleFixture, RowsNeverSelect) {
    open();
    auto* r = row(1);
    ASSERT_NE(r, nullptr);
    // The tap needs a position on the stage, so the row's area is measured there and not within
    // its parent.
    const kit::Rectangle area = r->bounds(nullptr);
    world.tap(area.x + area.width / 2, area.y + area.height / 2);
    world.advance(400);
    EXPECT_EQ(r->currentState(), "up");
    EXPECT_FALSE(r->isSelected());
}

// What the backend should never send, all in one reply: every match still shows what it can,
// and each row's cells are its own match's.
TEST_F(ScheduleFixture, ABadReplyShowsWhatItCan) {
    std::ifstream file(std::string(VELANTIS_TEST_FIXTURES) + "/schedule-bad-input.json");
    std::stringstream text;
    text << file.rdbuf();
    // A file that cannot be opened reads as an empty text without raising an error, so this is
    // where a wrong path shows up.
    ASSERT_FALSE(text.str().empty());
    reply(text.str());
    open();
    ASSERT_NE(screen(), nullptr);
    ASSERT_EQ(screen()->dayList()->itemCount(), 3u) << "days with an unknown sequence are dropped";
    EXPECT_EQ(screen()->day(), 0) << "the one day of today";
    auto* today = page(0);
    ASSERT_NE(today, nullptr);
    const auto& groups = today->list()->dataProvider();
    ASSERT_EQ(groups.size(), 2u) << "courts not in the court table are dropped";
    // The groups are the day's courts, and the items in a group are that court's matches.
    EXPECT_EQ(groups[1].items.size(), 1u);
    auto* none = row(0, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->namesText()->text(), "");
    auto* words = row(0, 1);
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(cells(*words->scoreRowA()).empty()) << "an unknown status word reads 0";
    auto* counts = row(0, 2);
    ASSERT_NE(counts, nullptr);
    // The question marks fill the places of the forename and the country.
    EXPECT_EQ(counts->namesText()->text(), "Lindqvist, Anna (SWE)\n\n7, ? (?)");
    EXPECT_EQ(
        cells(*counts->scoreRowA()),
        (std::vector<std::string>{"score-cell-completed-15", "text", "text", "score-cell-0"}));
    auto* longer = row(0, 3);
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(dynamic_cast<app::MatchDoubleRenderer*>(longer), nullptr)
        << "of three keys one is unknown: two players, a single";
    for (int i = 0; i < 4; ++i) {
        auto* shown = row(0, i);
        ASSERT_NE(shown, nullptr);
        // The pointer form of any_cast gives null for another type instead of throwing, which lets
        // the next line report it as a failed check.
        const auto* match = std::any_cast<app::MatchPtr>(&shown->data());
        ASSERT_TRUE(match && *match);
        // Both score rows must hold the very match of the row they stand in; one left from another
        // row would show foreign scores.
        EXPECT_EQ(shown->scoreRowA()->match(), *match);
        EXPECT_EQ(shown->scoreRowB()->match(), *match);
    }
    // The 200 characters of game points stay inside their cell.
    const kit::DisplayObject* points = longer->scoreRowA()->getChildAt(0);
    // The cell has a fixed width of 22 points that its text must not stretch.
    EXPECT_DOUBLE_EQ(points->width(), 22);
    // There are four rows in the first court, so index 4 must find nothing there and must not run
    // on into the next group.
    auto* odd = row(0, 4);
    EXPECT_EQ(odd, nullptr) << "the second court's rows are in group 1";
    auto* oddRow = dynamic_cast<app::MatchSingleRenderer*>(today->list()->itemToItemRenderer(1, 0));
    ASSERT_NE(oddRow, nullptr);
    EXPECT_EQ(oddRow->timeText()->text(), "Followed by");
    EXPECT_TRUE(cells(*oddRow->scoreRowA()).empty());
    // A day whose date does not parse has no date to show.
    screen()->scheduleHeader()->nextButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    // The next button works even though that day has no readable date; only the title stays empty.
    world.advance(1000);
    EXPECT_EQ(screen()->day(), 1);
    EXPECT_EQ(title(), "");
}

// The expected text is the name without its country, which the test adds itself.
struct NameCase {
    const char* name;
    const char* device;
    const char* shown;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class NameTest : public ScheduleFixture, public ::testing::WithParamInterface<NameCase> {
protected:
    NameTest() : ScheduleFixture(GetParam().device) {}
};

TEST_P(NameTest, LongNamesAreCutOnNarrowPhonesOnly) {
    // Surname, comma, blank, forename: 25 characters, two of them outside ASCII.
    reply(scheduleReply(
        0, 1, {{"m1"}},
        R"("p1": {"forename": "Zoë-Annika", "surname": "Wójcikowskaya", "country": "pol"},
           "p2": {"forename": "B", "surname": "C", "country": "GER"})"));
    open();
    auto* r = row(0);
    ASSERT_NE(r, nullptr);
    // The country code follows the shortened name in full and keeps its lower case, so the cut
    // applies to the name alone.
    EXPECT_EQ(r->namesText()->text(), std::string(GetParam().shown) + " (pol)\n\nC, B (GER)");
}

// The narrow phone shows 17 characters and three dots, 20 in all. Counted in UTF-8 bytes, where
// "ó" takes two, the cut would fall one letter earlier, after the "Z".
INSTANTIATE_TEST_SUITE_P(Names, NameTest,
                         ::testing::Values(NameCase{"Narrow", "iphone-se", "Wójcikowskaya, Zo..."},
                                           NameCase{"Wide", "iphone", "Wójcikowskaya, Zoë-Annika"},
                                           NameCase{"Tablet", "ipad", "Wójcikowskaya, Zoë-Annika"}),
                         [](const auto& param) { return std::string(param.param.name); });

// This concerns the cut by available width when the text is drawn, which comes on top of the cut
// by number of characters.
struct FitCase {
    const char* name;
    const char* device;
    bool cut;  // whether the long name's line ends in an ellipsis
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class NameFitTest : public ScheduleFixture, public ::testing::WithParamInterface<FitCase> {
protected:
    NameFitTest() : ScheduleFixture(GetParam().device) {}
};

// The glyphs a text draws, line by line.
std::u32string drawn(const kit::TextBlockTextRenderer& text) {
    // Reads the finished layout and not the text property, because a line that is too wide is
    // shortened only in the layout.
    std::u32string glyphs;
    for (const auto& glyph : text.textLayout().glyphs()) {
        glyphs.push_back(glyph.codepoint);
    }
    return glyphs;
}

TEST_P(NameFitTest, NamesEndBeforeTheScoreCells) {
    // Three sets make the score rows long: team A has five cells, its mark, its 2 sets and three
    // counts, while team B has four.
    reply(scheduleReply(
        0, 1, {{"m1", "2", R"([{"a": 7, "b": 6}, {"a": 3, "b": 6}, {"a": 7, "b": 5}])"}},
        R"("p1": {"forename": "Zoë-Annika", "surname": "Wójcikowskaya", "country": "POL"},
           "p2": {"forename": "B", "surname": "C", "country": "GER"})"));
    open();
    auto* r = row(0);
    ASSERT_NE(r, nullptr);
    const auto* names = r->namesText();
    ASSERT_TRUE(r->scoreRowA()->visible());
    // The rows end at the same right edge but differ in length, so the longer one decides how much
    // room the names have.
    const double cellsStart = std::min(r->scoreRowA()->x(), r->scoreRowB()->x());
    EXPECT_LE(names->x() + names->width(), cellsStart - 12) << "a gap before the cells";
    const std::u32string glyphs = drawn(*names);
    // The layout marks its cut with the single ellipsis character, which cannot be confused with
    // the three dots written into a shortened name.
    EXPECT_EQ(glyphs.find(U'\u2026') != std::u32string::npos, GetParam().cut);
    EXPECT_TRUE(glyphs.ends_with(U"C, B (GER)")) << "a name that fits stays whole";
    EXPECT_TRUE(names->text().starts_with("Wójcikowskaya, Zo")) << "the text itself is not cut";
    // What a reader (and a script) sees is what is drawn.
    EXPECT_EQ(velantis_sim::VisibleTexts::contain(*main->stage(), "Wójcikowskaya, Z"), true);
    // The country stands at the end of the line, so it is the first part to vanish when the line
    // is cut.
    EXPECT_EQ(velantis_sim::VisibleTexts::contain(*main->stage(), "(POL)"), !GetParam().cut);
}

INSTANTIATE_TEST_SUITE_P(Devices, NameFitTest,
                         ::testing::Values(FitCase{"Narrow", "iphone-se", true},
                                           FitCase{"Tablet", "ipad", false}),
                         [](const auto& param) { return std::string(param.param.name); });

class NameLineTest : public ScheduleFixture, public ::testing::WithParamInterface<const char*> {
protected:
    NameLineTest() : ScheduleFixture(GetParam()) {}
};

// The height, in the row, at which each drawn line of a text has its middle: the glyphs'
// baseline less the line's ascent, plus half its height.
std::vector<double> drawnLineCentres(const kit::TextBlockTextRenderer& text) {
    // Lines are matched to glyphs by their baseline. The empty lines between names have no glyphs
    // and add nothing, so the result holds one value per name.
    std::vector<double> centres;
    const auto& layout = text.textLayout();
    for (const auto& line : layout.lines()) {
        for (const auto& glyph : layout.glyphs()) {
            const double baseline = glyph.y;
            // The baselines are sums of floating-point numbers, so they are compared with a small
            // tolerance.
            if (std::abs(baseline - (line.y + line.ascent)) < 1e-3) {
                // With the text at 50, a baseline of 30, an ascent of 15 and a line height of 20,
                // the centre is 50 + 30 - 15 + 10, which is 75.
                centres.push_back(text.y() + baseline - line.ascent + line.height / 2);
                break;
            }
        }
    }
    return centres;
}

TEST_P(NameLineTest, EachNameStandsAtItsFlagsCentre) {
    reply(scheduleReply(0, 1,
                        {{"single", "1", R"([{"a": 6, "b": 4}])", {"p1", "p2"}},
                         {"double", "1", R"([{"a": 7, "b": 6}])", {"p1", "p2", "p3", "p4"}}}));
    open();
    for (int index : {0, 1}) {
        auto* r = row(0, index);
        ASSERT_NE(r, nullptr);
        const auto centres = drawnLineCentres(*r->namesText());
        const std::size_t players = index == 0 ? 2 : 4;
        // Checked before the loop, which indexes the centres by player. A name wrapped onto a
        // second line would also fail here.
        ASSERT_EQ(centres.size(), players) << "one drawn line per name";
        for (std::size_t i = 0; i < players; ++i) {
            // Half a point of tolerance allows for rounding in the font's measures, but not for an
            // error that grows from line to line.
            EXPECT_NEAR(centres[i], r->flag(i)->y() + r->flag(i)->height() / 2, 0.5)
                << (index == 0 ? "single" : "double") << ", name " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, NameLineTest,
                         ::testing::Values("iphone-se", "iphone", "ipad", "android-phone"),
                         [](const auto& param) {
                             std::string name = param.param;
                             // GoogleTest does not accept a hyphen in a test name, so "iphone-se"
                             // becomes "iphonese".
                             std::erase(name, '-');
                             return name;
                         });

class ManySetsTest : public ScheduleFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ManySetsTest() : ScheduleFixture(GetParam()) {}
};

TEST_P(ManySetsTest, AReplyOfThirtySetsShowsTheLastFiveInsideTheRow) {
    std::string sets;
    // Team A's counts alternate between 6 and 3, while team B's run from 20 to 49, so B wins every
    // set. The last five, with i from 25 to 29, give A 3, 6, 3, 6, 3, the cells expected at the
    // end.
    for (int i = 0; i < 30; ++i) {
        sets += (i ? "," : "") + std::string(R"({"a": )") + std::to_string(i % 2 ? 3 : 6) +
                R"(, "b": )" + std::to_string(20 + i) + "}";
    }
    // The completed match begins its cells with the sets won and the live one with the game
    // points, so both forms are tested with too many sets.
    reply(scheduleReply(0, 1,
                        {{"single", "2", "[" + sets + "]", {"p1", "p2"}},
                         {"double", "1", "[" + sets + "]", {"p1", "p2", "p3", "p4"}}}));
    open();
    for (int index : {0, 1}) {
        auto* r = row(0, index);
        ASSERT_NE(r, nullptr);
        // Inside this loop the variable hides the fixture's cells function, which is called again
        // after it.
        for (const MatchPointRow* cells : {r->scoreRowA(), r->scoreRowB()}) {
            ASSERT_TRUE(cells->visible());
            // At most the winner's mark, the summary and five sets.
            EXPECT_LE(cells->numChildren(), 7U) << "match " << index;
            // Measured in the row's own coordinates, so the limits below are simply 0 and the
            // row's width and height.
            const auto bounds = cells->bounds(r);
            EXPECT_GE(bounds.x, r->namesText()->x() + 12) << "the names keep their room";
            EXPECT_LE(bounds.x + bounds.width, r->width()) << "inside the row";
            EXPECT_GE(bounds.y, 0);
            EXPECT_LE(bounds.y + bounds.height, r->height());
        }
        const auto names = r->namesText()->bounds(r);
        // The scores may take room from the names but must not squeeze them away entirely.
        EXPECT_GT(names.width, 50) << "a name keeps some of its room";
    }
    // Team A lost all thirty: its summary, then sets 26 to 30.
    EXPECT_EQ(cells(*row(0, 0)->scoreRowA()),
              (std::vector<std::string>{"score-cell-completed-0", "score-cell-3", "score-cell-6",
                                        "score-cell-3", "score-cell-6", "score-cell-3"}));
}

INSTANTIATE_TEST_SUITE_P(Devices, ManySetsTest,
                         ::testing::Values("iphone-se", "iphone", "ipad", "android-phone"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

class NarrowScheduleTest : public ScheduleFixture {
protected:
    NarrowScheduleTest() : ScheduleFixture("iphone-se") {}
};

TEST_F(NarrowScheduleTest, OnTheOrderOfPlayNamesEndAtTheRowsPadding) {
    // Wide letters: even shortened to 20 characters the line is wider than the row.
    reply(scheduleReply(
        0, 1, {{"m1"}},
        R"("p1": {"forename": "W", "surname": "WWWWWWWWWWWWWWWWWWWW", "country": "POL"},
           "p2": {"forename": "B", "surname": "C", "country": "GER"})"));
    // The order of play has no score cells, so the row's right padding of 12 points is what limits
    // the names here.
    open(13);
    auto* r = row(0);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->scoreRowA()->visible());
    EXPECT_LE(r->namesText()->x() + r->namesText()->width(), r->width() - 12);
    // Shows that the text fits because the layout cut it, and not because the letters happened to
    // be narrow enough.
    EXPECT_NE(drawn(*r->namesText()).find(U'\u2026'), std::u32string::npos);
}

TEST_F(TabletScheduleTest, TabletRowsHaveNoSidePaddingAndThePageHasGaps) {
    open();
    auto* r = row(1);
    ASSERT_NE(r, nullptr);
    // The side gap belongs to the page: the row itself starts 24 points in, and its content then
    // starts at the row's very edge.
    EXPECT_DOUBLE_EQ(r->timeText()->x(), 0);
    EXPECT_DOUBLE_EQ(r->timeText()->y(), 24);
    // Tablets use 24 points where phones use 18 for the outer gap, while the flags keep their 22
    // points.
    EXPECT_DOUBLE_EQ(r->height(), r->flag(1)->y() + 22 + 24);
    EXPECT_DOUBLE_EQ(r->x(), 24);
    // 48 is the 24-point gap on both sides of the page.
    EXPECT_DOUBLE_EQ(r->width(), page(1)->width() - 48);
    EXPECT_TRUE(page(1)->list()->isStickyHeader());
}

}  // namespace
}  // namespace nav_test
