/*
 * Runs the match sheet pop-up inside a simulated app, together with the schedule rows behind it
 * and the share and calendar texts it produces. The fixture prepares time zone, clock and server
 * reply, then a test loads the schedule, opens a sheet by a tap or directly, presses its buttons
 * and lets simulated time pass before it looks at the result. Rows, sheet and tests work on the
 * same schedule model, favourites and fan switches, so a change made in one place is expected to
 * show in the others. Language and spoiler switch are set before the schedule is loaded.
 */
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/AppFixture.h"
#include "kit/Button.h"
#include "kit/GroupedList.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/PopUpManager.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/access/Accessibility.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
#include "managers/Social.h"
#include "models/ScheduleModel.h"
#include "platform/NativeApplication.h"
#include "tools/MatchDescription.h"
#include "views/popups/MatchSheetPopUp.h"
#include "views/renderers/schedule/MatchPointRow.h"
#include "views/renderers/schedule/MatchSingleRenderer.h"
#include "views/renderers/schedule/ScheduleDayRenderer.h"
#include "views/screens/ScheduleScreen.h"

namespace nav_test {
namespace {

using app::Match;
using app::MatchDescription;
using app::MatchSheetPopUp;

constexpr std::int64_t NOW_MS = 1373889600000;  // 2013-07-15 12:00 UTC
constexpr std::int64_t AT_14H = 1373896800;

// One day of play, today, on one court: a finished single, one that follows it, one the
// backend knows next to nothing about, and a retirement.
const char* const REPLY = R"({
 "sequence_map": {"s0": 1373889600},
 "player_map": {"p1": {"forename": "Daria", "surname": "Kovalenko", "country": "UKR"},
                "p2": {"forename": "Mei", "surname": "Zhou", "country": "CHN"},
                "p3": {"forename": "Lea", "surname": "Hofmann", "country": "GER"},
                "p4": {"forename": "Elena", "surname": "Moreau", "country": "FRA"}},
 "court_map": {"c1": "Centre Court"},
 "match_map": {
  "m1": {"status": "2", "time": 1373896800, "players": ["p1", "p2"],
         "sets": [{"a": 6, "b": 4}, {"a": 7, "b": 5}]},
  "m2": {"status": "0", "follows": "1", "players": ["p3", "p4"], "sets": []},
  "m3": {"status": "7", "players": [], "sets": []},
  "m4": {"status": "2", "time": 1373907600, "players": ["p4", "p2"],
         "sets": [{"a": 3, "b": 6}, {"a": 2, "b": 1}]}},
 "days": [{"sequence": "s0", "courts": [{"id": "c1", "matches": ["m1", "m2", "m3", "m4"]}]}]
})";

// The sheet is looked up on the stage and the matches in the schedule model, so helpers that
// return a pointer or reference lend an object the app owns. Nothing here may delete one, and a
// sheet pointer should not be kept across a close.
class MatchSheetTest : public AppFixture {
protected:
    // Everything here has to be in place before boot() and the first request. With the zone fixed
    // to UTC, the time 1373896800 of m1 is 14:00 on any machine, two hours after NOW_MS, and the
    // sheet prints it as 2:00.
    explicit MatchSheetTest(const std::string& device = "iphone") : AppFixture(device) {
        setenv("TZ", "UTC", 1);
        tzset();
        // The clock stands on the day the reply describes, so the single day of play is today.
        world.clock().setWallTimeMs(NOW_MS);
        world.http().route("getschedule", sim::HttpReply::text(REPLY));
        world.social().setSupported(true);
    }
    ~MatchSheetTest() override {
        // The environment belongs to the whole process, so the zone would otherwise carry over
        // into tests that run later. The C library takes up the change with tzset().
        unsetenv("TZ");
        tzset();
    }

    // Has to run before row() and matchAt(), because it is the step that brings in the schedule
    // both read. The wait gives the reply and the change of screen time to finish.
    void openScores() {
        boot();
        navigator().setMenuItem(item(12));
        world.advance(1500);
    }
    // Searches the pop-up layer of the stage by type and returns the first match sheet, or null
    // when none is open. Tests use the null result to prove that a sheet has closed, so they let
    // time pass first for the closing to finish.
    MatchSheetPopUp* sheet() {
        auto& layer = kit::PopUpManager::forStage(*main->stage());
        for (std::size_t i = 0; i < layer.numChildren(); ++i) {
            if (auto* found = dynamic_cast<MatchSheetPopUp*>(layer.getChildAt(i))) {
                return found;
            }
        }
        return nullptr;
    }
    bool sheetShows(const std::string& text) {
        return velantis_sim::VisibleTexts::contain(*main->stage(), text);
    }
    // The index counts matches on the first court of the first day: 0 to 3 stand for m1 to m4. A
    // larger index makes at() throw, and so does an empty schedule. The result refers into the
    // model, so a test that wants to alter a match copies it first.
    const app::MatchPtr& matchAt(std::size_t index) {
        return ScheduleModel().schedule()->days.at(0)->courts.at(0)->matches.at(index);
    }
    static app::ScheduleModel& ScheduleModel() { return app::ScheduleModel::instance(); }
    // Goes from the active screen to the renderer of day 0 and on to the item at this index in
    // group 0 of its list. Null comes back when another screen is active or a renderer does not
    // exist, so callers assert on it before they use the row.
    app::MatchSingleRenderer* row(std::size_t index) {
        auto* screen = dynamic_cast<app::ScheduleScreen*>(navigator().activeScreen());
        auto* page =
            screen
                ? dynamic_cast<app::ScheduleDayRenderer*>(screen->dayList()->itemToItemRenderer(0))
                : nullptr;
        return page ? dynamic_cast<app::MatchSingleRenderer*>(
                          page->list()->itemToItemRenderer(0, static_cast<int>(index)))
                    : nullptr;
    }
};

// The tapped text occurs in one row only, that of m1. Afterwards the schedule must still be the
// active screen, which shows that the back key was used up by the sheet and did not also leave the
// screen.
TEST_F(MatchSheetTest, ATapOnARowOpensTheSheetAndTheBackKeyClosesIt) {
    openScores();
    ASSERT_TRUE(tapText("Kovalenko, Daria"));
    world.advance(500);
    auto* open = sheet();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->match()->id, "m1");
    EXPECT_EQ(open->context().court, "Centre Court");
    for (const char* text : {"2:00", "Kovalenko, Daria (UKR)", "Zhou, Mei (CHN)", "6:4 7:5",
                             "Finished", "Add to calendar", "Share"}) {
        EXPECT_TRUE(sheetShows(text)) << text;
    }
    EXPECT_TRUE(world.application().keyDown(platform::KEY_BACK));
    world.advance(500);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_NE(dynamic_cast<app::ScheduleScreen*>(navigator().activeScreen()), nullptr)
        << "the back key ended the sheet only";
}

// Hofmann plays only in m2, so her name picks that row without doubt. The close button gets its
// event directly, which keeps the test independent of where the button lies.
TEST_F(MatchSheetTest, TheCloseButtonEndsTheSheet) {
    openScores();
    ASSERT_TRUE(tapText("Hofmann"));
    world.advance(500);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_TRUE(sheetShows("Followed by"));
    sheet()->closeButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(500);
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(MatchSheetTest, AMatchTheReplyKnowsLittleAboutSaysOnlyWhatIsKnown) {
    openScores();
    // The match m3 has no players and so no name to tap. The sheet is therefore put on the layer
    // by hand, with the context worked out from the loaded schedule.
    auto& layer = kit::PopUpManager::forStage(*main->stage());
    layer.addPopUp(
        std::make_unique<MatchSheetPopUp>(
            matchAt(2), MatchDescription::contextOf(*ScheduleModel().schedule(), *matchAt(2))),
        false, false);
    world.advance(500);
    EXPECT_TRUE(sheetShows("Players not yet known"));
    EXPECT_TRUE(sheetShows("Status unknown"));
    EXPECT_FALSE(sheetShows("Finished"));
    sheet()->addToCalendar();
    world.advance(100);
    ASSERT_NE(world.calendar().last(), nullptr);
    const std::string& ics = world.calendar().last()->text;
    // The parser hands over ownership of the component tree, and the deleter frees it even when an
    // assertion ends the test early. The event and its properties belong to that tree and are not
    // freed on their own.
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> parsed(
        icalparser_parse_string(ics.c_str()), icalcomponent_free);
    ASSERT_NE(parsed, nullptr) << ics;
    icalcomponent* event = icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_NE(event, nullptr);
    // With no player names the court alone has to serve as the title of the event.
    EXPECT_STREQ(
        icalproperty_get_summary(icalcomponent_get_first_property(event, ICAL_SUMMARY_PROPERTY)),
        "Centre Court")
        << "no names made up";
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20130715"), std::string::npos)
        << "no time: the day only\n"
        << ics;
}

// The same match is added three times from one open sheet, with the calendar service answering
// differently each time. The event must keep its file name and UID, so that a calendar can
// recognise the second one as the same entry, and the message on the sheet must follow the latest
// answer.
TEST_F(MatchSheetTest, TheCalendarGetsOneStableEventAndTheSheetSaysWhatBecameOfIt) {
    openScores();
    ASSERT_TRUE(tapText("Hofmann"));
    world.advance(500);
    sheet()->addToCalendar();
    world.advance(100);
    EXPECT_TRUE(sheetShows("The match was handed to your calendar."));
    // Taken as a copy, because last() stands for the newest event and the next addToCalendar()
    // brings another.
    const auto first = *world.calendar().last();
    // The match m2 has no time of its own. The 2:00 is the start of m1, the match before it on the
    // court, and is only a lower bound, so it goes into the description while the start of the
    // event stays a bare date.
    EXPECT_NE(first.text.find("DESCRIPTION:not before 2:00"), std::string::npos) << first.text;
    EXPECT_NE(first.text.find("DTSTART;VALUE=DATE:20130715"), std::string::npos) << first.text;

    world.calendar().setAnswer(sim::SimCalendarService::Answer::SavedOnly);
    sheet()->addToCalendar();
    world.advance(100);
    const auto second = *world.calendar().last();
    EXPECT_EQ(second.fileName, first.fileName);
    // Cuts out the UID line up to its carriage return, as iCalendar lines end in CRLF. If a text
    // had no UID, find() would give npos and substr() would throw, so two events without one
    // cannot pass as equal.
    const auto uid = [](const std::string& text) {
        const auto at = text.find("UID:");
        return text.substr(at, text.find('\r', at) - at);
    };
    EXPECT_EQ(uid(second.text), uid(first.text));
    EXPECT_TRUE(sheetShows(std::string("Saved to ") + sim::SimCalendarService::SAVED_FOLDER))
        << sheet()->calendarMessage();

    world.calendar().setAnswer(sim::SimCalendarService::Answer::Fails);
    sheet()->addToCalendar();
    world.advance(100);
    EXPECT_TRUE(sheetShows("could not be saved")) << sheet()->calendarMessage();
}

TEST_F(MatchSheetTest, ShareSaysWhoBeatWhomWhereAndTheAppsLink) {
    openScores();
    ASSERT_TRUE(tapText("Kovalenko, Daria"));
    world.advance(500);
    sheet()->share();
    ASSERT_FALSE(world.social().shares().empty());
    const auto& shared = world.social().shares().back();
    EXPECT_EQ(shared.channel, "generic");
    // A search with rfind() from position 0 can match only at the very start, so a result of 0
    // means the text begins with this sentence. The blank line separates it from what follows, and
    // the link is looked for separately.
    EXPECT_EQ(shared.text.rfind("Kovalenko beat Zhou 6:4 7:5 on Centre Court\n\n", 0), 0U)
        << shared.text;
    EXPECT_NE(shared.text.find(app::Social::link()), std::string::npos);
}

// --- following from the sheet ---------------------------------------------------------------

std::vector<std::string> labelsOf(const std::vector<kit::Button*>& buttons) {
    std::vector<std::string> labels;
    for (const kit::Button* button : buttons) {
        labels.push_back(button->label());
    }
    return labels;
}

// Adds ways to read the follow buttons both as the sheet holds them and as the accessible tree
// names them. Checking both catches a label that changes on screen while a screen reader still
// speaks the old one.
class FollowFromSheetTest : public MatchSheetTest {
protected:
    // Shows a sheet for a match that need not be in the schedule, so boot() is enough beforehand.
    // The context names a court and leaves the rest empty.
    void openSheet(app::MatchPtr match) {
        kit::PopUpManager::forStage(*main->stage())
            .addPopUp(std::make_unique<MatchSheetPopUp>(
                          std::move(match), MatchDescription::Context{"Court 1", {}, {}}),
                      false, false);
        world.advance(500);
    }
    // Dereferences the sheet without a check, so a test first asserts that one is open. The labels
    // are read afresh on each call and come in the order of the buttons.
    std::vector<std::string> followLabels() { return labelsOf(sheet()->followButtons()); }
    // The buttons of the accessible tree, as a screen reader names them.
    std::vector<std::string> accessibleButtons() {
        std::vector<std::string> names;
        const auto& tree = main->stage()->accessibility().tree();
        // The reading order holds indices into the nodes, not the nodes themselves, so each one is
        // looked up before its role is tested.
        for (int index : tree.readingOrder()) {
            const auto& node = tree.nodes()[static_cast<std::size_t>(index)];
            if (node.role == kit::access::AccessibleRole::Button) {
                names.push_back(node.name);
            }
        }
        return names;
    }
    bool hasAccessibleButton(const std::string& name) {
        const auto names = accessibleButtons();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// One press follows and the next press on the same button unfollows. After each the test compares
// the store, the labels, and the mark on the row behind the sheet, so the three cannot drift apart
// unnoticed.
TEST_F(FollowFromSheetTest, EachPlayerIsFollowedAndUnfollowedFromHerButton) {
    openScores();
    ASSERT_TRUE(tapText("Kovalenko, Daria"));
    world.advance(500);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(followLabels(), (std::vector<std::string>{"Follow Kovalenko", "Follow Zhou"}));
    EXPECT_TRUE(sheetShows("Follow Kovalenko"));
    EXPECT_TRUE(hasAccessibleButton("Follow Kovalenko"))
        << ::testing::PrintToString(accessibleButtons());

    const app::Player& kovalenko = *matchAt(0)->players.at(0);
    const app::Player& zhou = *matchAt(0)->players.at(1);
    // The buttons are fetched again for every press and not kept in a variable, so the test does
    // not depend on the sheet keeping the same button objects when its labels change.
    sheet()->followButtons().at(0)->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(100);
    EXPECT_TRUE(app::Favourites::instance().contains(kovalenko));
    EXPECT_FALSE(app::Favourites::instance().contains(zhou)) << "one button, one player";
    ASSERT_EQ(app::Favourites::instance().entries().size(), 1U);
    EXPECT_EQ(app::Favourites::instance().entries()[0].surname, "Kovalenko");
    EXPECT_EQ(followLabels(), (std::vector<std::string>{"Unfollow Kovalenko", "Follow Zhou"}));
    EXPECT_TRUE(hasAccessibleButton("Unfollow Kovalenko"));
    EXPECT_FALSE(hasAccessibleButton("Follow Kovalenko"));
    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(0)->favouriteMark(0), nullptr) << "the row behind marks her at once";
    EXPECT_TRUE(row(0)->favouriteMark(0)->visible());

    sheet()->followButtons().at(0)->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(100);
    EXPECT_FALSE(app::Favourites::instance().contains(kovalenko));
    EXPECT_EQ(followLabels()[0], "Follow Kovalenko");
    EXPECT_FALSE(row(0)->favouriteMark(0)->visible());
}

// Here the store is changed directly, as another part of the app would do it, and no button of the
// sheet is pressed. The open sheet has to pick up both the addition and the removal by itself,
// without being opened again.
TEST_F(FollowFromSheetTest, TheWordsFollowAFollowFromElsewhere) {
    openScores();
    ASSERT_TRUE(tapText("Kovalenko, Daria"));
    world.advance(500);
    ASSERT_NE(sheet(), nullptr);
    app::Favourites::instance().add(*matchAt(0)->players.at(1));
    world.advance(100);
    EXPECT_EQ(followLabels(), (std::vector<std::string>{"Follow Kovalenko", "Unfollow Zhou"}));
    EXPECT_TRUE(hasAccessibleButton("Unfollow Zhou"));
    app::Favourites::instance().remove(app::Favourites::keyOf(*matchAt(0)->players.at(1)));
    world.advance(100);
    EXPECT_EQ(followLabels()[1], "Follow Zhou");
}

TEST_F(FollowFromSheetTest, AFullListSaysSoAndFollowsNoOne) {
    openScores();
    auto& favourites = app::Favourites::instance();
    // Fills the store until it reports itself full, so the loop holds no limit of its own. Each
    // player gets a different key, player-0, player-1 and so on, because a repeated key would not
    // stand for another player.
    for (std::size_t i = 0; !favourites.isFull(); ++i) {
        app::Player other;
        other.apiName = "player-" + std::to_string(i);
        ASSERT_TRUE(favourites.add(other));
    }
    ASSERT_TRUE(tapText("Kovalenko, Daria"));
    world.advance(500);
    ASSERT_NE(sheet(), nullptr);
    sheet()->followButtons().at(0)->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(100);
    EXPECT_FALSE(favourites.contains(*matchAt(0)->players.at(0)));
    // Comparing the whole list also proves that the one press brought exactly one toast.
    EXPECT_EQ(world.dialogs().toasts(),
              std::vector<std::string>{"You follow 100 players already."});
    EXPECT_EQ(followLabels()[0], "Follow Kovalenko");
}

// Which players of a match get a button, and what it calls them.
struct FollowCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and wants each name once per suite.
    const char* name;
    // Each player as "key|forename|surname"; "-" for a missing player.
    std::vector<std::string> players;
    // The labels expected, in the order of the players. Players who get no button are simply left
    // out, so this list can be shorter than the one above.
    std::vector<std::string> labels;
};

// GoogleTest finds this overload through the argument's type and prints the case by its name.
void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.name;
}

class FollowButtonsTest : public FollowFromSheetTest,
                          public ::testing::WithParamInterface<FollowCase> {
protected:
    // Builds a match from the short notation. For "a|Vera|Horvat" the bars are at 1 and 6, so the
    // key is "a", the forename is the 4 characters from 2 on, and the surname starts at 7. Both
    // bars must be present, while any of the three parts may be empty: "a||" gives a player with a
    // key and no name.
    static app::MatchPtr matchOf(const std::vector<std::string>& players) {
        auto match = std::make_shared<Match>();
        match->id = "m9";
        for (const std::string& side : players) {
            if (side == "-") {
                // A null entry keeps the place of the missing player, so the sheet has to cope
                // with a gap in the list and not just with a shorter one.
                match->players.push_back(nullptr);
                continue;
            }
            const auto first = side.find('|');
            const auto second = side.find('|', first + 1);
            auto player = std::make_shared<app::Player>();
            player->apiName = side.substr(0, first);
            player->forename = side.substr(first + 1, second - first - 1);
            player->surname = side.substr(second + 1);
            match->players.push_back(std::move(player));
        }
        return match;
    }
};

// The comparison of the full lists also catches a button too many. For a case without labels the
// loop does nothing, and that comparison alone proves that no button exists.
TEST_P(FollowButtonsTest, OneButtonPerPlayerWhoCanBeFollowed) {
    boot();
    openSheet(matchOf(GetParam().players));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(followLabels(), GetParam().labels);
    for (const std::string& label : GetParam().labels) {
        EXPECT_TRUE(sheetShows(label)) << label;
        EXPECT_TRUE(hasAccessibleButton(label)) << label;
    }
}

// A button normally carries the surname. Two players called Horvat get their forenames added while
// the others in the same match stay short, and a forename stands alone where there is no surname.
// A player without a key or without any name gets no button, nor does one whose key of 201
// characters the store refuses, and a player listed twice gets just one.
INSTANTIATE_TEST_SUITE_P(
    Players, FollowButtonsTest,
    ::testing::Values(
        FollowCase{"Single",
                   {"daria-kovalenko|Daria|Kovalenko", "mei-zhou|Mei|Zhou"},
                   {"Follow Kovalenko", "Follow Zhou"}},
        FollowCase{"Double",
                   {"a|Daria|Kovalenko", "b|Mei|Zhou", "c|Lea|Hofmann", "d|Elena|Moreau"},
                   {"Follow Kovalenko", "Follow Zhou", "Follow Hofmann", "Follow Moreau"}},
        FollowCase{"SistersAreToldApartByTheirForenames",
                   {"a|Vera|Horvat", "b|Ana|Horvat", "c|Lea|Hofmann", "d|Elena|Moreau"},
                   {"Follow Vera Horvat", "Follow Ana Horvat", "Follow Hofmann", "Follow Moreau"}},
        FollowCase{"NoPlayers", {}, {}},
        FollowCase{"OnePlayer", {"a|Daria|Kovalenko"}, {"Follow Kovalenko"}},
        FollowCase{"AMissingPlayer", {"a|Daria|Kovalenko", "-"}, {"Follow Kovalenko"}},
        FollowCase{"APlayerWithoutKey", {"|Daria|Kovalenko", "b|Mei|Zhou"}, {"Follow Zhou"}},
        FollowCase{"APlayerWithoutName", {"a||", "b|Mei|Zhou"}, {"Follow Zhou"}},
        FollowCase{"AForenameOnly", {"a|Daria|"}, {"Follow Daria"}},
        FollowCase{
            "ThePlayerTwice", {"a|Daria|Kovalenko", "a|Daria|Kovalenko"}, {"Follow Kovalenko"}},
        FollowCase{"AKeyTheStoreWouldRefuse",
                   {std::string(201, 'k') + "|Daria|Kovalenko", "b|Mei|Zhou"},
                   {"Follow Zhou"}}),
    [](const auto& param) { return std::string(param.param.name); });

class GermanFollowTest : public FollowFromSheetTest {
protected:
    // Runs after the base fixture is built but before the test body boots the app, so the app
    // starts in German.
    GermanFollowTest() {
        world.application().setSystemLanguage("de");
        world.application().setPreferredLanguages({"de"});
    }
};

// Word order differs between the languages: the name comes first in German. Expecting whole labels
// shows that each is translated as a sentence and not put together from an English pattern.
TEST_F(GermanFollowTest, TheButtonsSpeakGerman) {
    openScores();
    ASSERT_TRUE(tapText("Kovalenko, Daria"));
    world.advance(500);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(followLabels(), (std::vector<std::string>{"Kovalenko folgen", "Zhou folgen"}));
    sheet()->followButtons().at(1)->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(100);
    EXPECT_EQ(followLabels(),
              (std::vector<std::string>{"Kovalenko folgen", "Zhou nicht mehr folgen"}));
    EXPECT_TRUE(hasAccessibleButton("Zhou nicht mehr folgen"));
}

// --- what the sheet, the share text and the calendar say ----------------------------------

struct Said {
    const char* name;
    // Position of the match in the reply as matchAt() counts it, from 0 to 3.
    std::size_t match;
    const char* status;
    const char* share;
    const char* hidden;  // the share text while the result is hidden
};

void PrintTo(const Said& said, std::ostream* out) {
    *out << said.name;
}

class MatchWordsTest : public MatchSheetTest, public ::testing::WithParamInterface<Said> {};

// Calls the text functions directly and opens no sheet. The last argument of shareText() says
// whether the result is hidden, so each match is put into words twice from the same data.
TEST_P(MatchWordsTest, StatusAndShareText) {
    openScores();
    const Said& said = GetParam();
    const Match& match = *matchAt(said.match);
    const auto context = MatchDescription::contextOf(*ScheduleModel().schedule(), match);
    EXPECT_EQ(MatchDescription::statusWords(MatchDescription::statusOf(match)), said.status);
    EXPECT_EQ(MatchDescription::shareText(match, context, false), said.share);
    EXPECT_EQ(MatchDescription::shareText(match, context, true), said.hidden);
}

// The matches at 0 and 3 both carry status "2", yet the second, whose last set stops at 2:1, must
// read as retired. Its share text names no winner and keeps the games in the order of the players.
// With the result hidden, a dash replaces "beat", since that word alone would tell who won. A
// match not yet played reads the same either way.
INSTANTIATE_TEST_SUITE_P(
    Matches, MatchWordsTest,
    ::testing::Values(Said{"Finished", 0, "Finished", "Kovalenko beat Zhou 6:4 7:5 on Centre Court",
                           "Kovalenko – Zhou on Centre Court"},
                      Said{"NotStarted", 1, "Not started", "Hofmann plays Moreau on Centre Court",
                           "Hofmann plays Moreau on Centre Court"},
                      Said{"UnknownNobody", 2, "Status unknown", "A match on Centre Court",
                           "A match on Centre Court"},
                      Said{"Retired", 3, "Retired",
                           "Moreau – Zhou 3:6 2:1, Retired on Centre Court",
                           "Moreau – Zhou on Centre Court"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MatchSheetTest, TheWinnerOfTeamBIsNamedFirstWithHerGamesFirst) {
    openScores();
    // A copy, so that the changed sets and the removed player stay out of the shared schedule.
    Match match = *matchAt(0);
    // The second player now wins both sets. The text has to turn each score round with the names:
    // 4:6 becomes 6:4 and 5:7 becomes 7:5.
    match.sets = {{4, 6, 0}, {5, 7, 0}};
    EXPECT_EQ(MatchDescription::shareText(match, {"Court 1", {}, {}}, false),
              "Zhou beat Kovalenko 6:4 7:5 on Court 1");
    EXPECT_EQ(MatchDescription::shareText(match, {}, false), "Zhou beat Kovalenko 6:4 7:5")
        << "no court, no place";
    match.players.pop_back();
    // With one player left there is no opponent to have beaten, so the name stands alone and the
    // sets are not mentioned.
    EXPECT_EQ(MatchDescription::shareText(match, {}, false), "Kovalenko");
}

// --- spoiler-safe ---------------------------------------------------------------------------

class SpoilerSafeTest : public MatchSheetTest {};

TEST_F(SpoilerSafeTest, PlayedMatchesShowANeutralLabelUntilOneIsTapped) {
    // Set before the rows are made, so they are hidden from their first appearance.
    app::FanSwitches::instance().set(app::FanSwitches::Switch::SpoilerSafe, true);
    openScores();
    auto* finished = row(0);
    auto* upcoming = row(1);
    ASSERT_TRUE(finished && upcoming);
    EXPECT_TRUE(finished->isResultHidden());
    EXPECT_FALSE(finished->scoreRowA()->visible());
    EXPECT_FALSE(finished->scoreRowB()->visible());
    EXPECT_TRUE(finished->hiddenResultText()->visible());
    EXPECT_FALSE(upcoming->isResultHidden()) << "nothing to hide before it starts";
    EXPECT_TRUE(row(3)->isResultHidden());

    // The rows of m1 and m4 both carry this label. The checks below count on the tap reaching the
    // first of them, and on the other staying hidden.
    ASSERT_TRUE(tapText("Result hidden"));
    world.advance(300);
    EXPECT_EQ(sheet(), nullptr) << "the label's tap shows the result, it opens no sheet";
    EXPECT_FALSE(finished->isResultHidden());
    EXPECT_TRUE(finished->scoreRowA()->visible());
    EXPECT_TRUE(row(3)->isResultHidden()) << "one match at a time";
}

// The sheet is opened by a tap on the name, not on the label, so the result is still hidden when
// it appears. Sharing comes before the reveal on purpose, as the text must not give away what the
// sheet itself conceals.
TEST_F(SpoilerSafeTest, TheSheetShowsTheGamesOnlyAfterATapAndSharesNoResult) {
    app::FanSwitches::instance().set(app::FanSwitches::Switch::SpoilerSafe, true);
    openScores();
    ASSERT_TRUE(tapText("Kovalenko, Daria"));
    world.advance(500);
    ASSERT_NE(sheet(), nullptr);
    ASSERT_NE(sheet()->showResultButton(), nullptr);
    EXPECT_FALSE(sheetShows("6:4 7:5"));
    sheet()->share();
    ASSERT_FALSE(world.social().shares().empty());
    EXPECT_EQ(world.social().shares().back().text.find("6:4"), std::string::npos);
    EXPECT_EQ(world.social().shares().back().text.rfind("Kovalenko – Zhou on Centre Court", 0), 0U);
    sheet()->showResultButton()->dispatchEventWith(kit::Button::EVENT_TRIGGERED);
    world.advance(300);
    EXPECT_TRUE(sheetShows("6:4 7:5"));
    // Revealing in the sheet counts for the match as a whole, so closing the sheet does not lead
    // back to a hidden row.
    EXPECT_FALSE(row(0)->isResultHidden()) << "the row behind shows it too";
}

class GermanTabletSpoilerSafeTest : public MatchSheetTest {
protected:
    GermanTabletSpoilerSafeTest() : MatchSheetTest("ipad") {
        world.application().setSystemLanguage("de");
        world.application().setPreferredLanguages({"de"});
    }
};

// The German label is long enough to compete with the names for room. The checks hold it inside
// the row and to at most half its width, and require the names to end before it begins.
TEST_F(GermanTabletSpoilerSafeTest, TheLongLabelWrapsAndLeavesTheNamesWhole) {
    app::FanSwitches::instance().set(app::FanSwitches::Switch::SpoilerSafe, true);
    openScores();
    auto* finished = row(0);
    ASSERT_NE(finished, nullptr);
    ASSERT_TRUE(finished->isResultHidden());
    const auto* label = finished->hiddenResultText();
    EXPECT_EQ(label->text(), "Ergebnis verborgen – zum Anzeigen tippen");
    EXPECT_LE(label->x() + label->width(), finished->width()) << "inside the row";
    EXPECT_LE(label->width(), finished->width() / 2) << "at most half the row, in two lines";
    const auto& names = finished->namesText()->textLayout();
    // The layout keeps the text it was given beside the text it shows. The two differ as soon as a
    // name is shortened, so equality means that nothing was cut.
    EXPECT_EQ(names.shownText(), names.source()) << "no name cut: " << names.shownText();
    EXPECT_LE(finished->namesText()->x() + finished->namesText()->width(), label->x());
}

}  // namespace
}  // namespace nav_test
