/*
 * Runs the favourites part of My Velantis in a booted app, with a simulated clock and scripted
 * replies. A test adds favourites through the Favourites singleton, opens the screen and compares
 * its rows with lines worked out by hand from one fixed schedule. The later tests change
 * favourites, scores or switches while the screen is open, or tap a line and follow it to the
 * scores or the profile. Simulated time stands still until world.advance() is called, so a change
 * or tap is followed by an advance before its result is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/AppFixture.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/LayoutGroup.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
#include "models/ScheduleModel.h"
#include "views/controls/PlayerStatsRow.h"
#include "views/screens/MyVelantisScreen.h"
#include "views/screens/PlayerScreen.h"
#include "views/screens/ScheduleScreen.h"
#include "views/screens/ScreenProperty.h"

namespace nav_test {
namespace {

using app::FanSwitches;
using app::Favourites;
using app::MyVelantisScreen;

// Equals the "s0" entry of the schedule below, so that day counts as today; "s1" is 86400 seconds
// later and counts as tomorrow.
constexpr std::int64_t NOW_MS = 1373889600000;  // 2013-07-15 12:00 UTC

// Today Kovalenko plays on the centre court; tomorrow Zhou plays on court 1 at 14:00;
// Lindqvist plays on neither day.
std::string scoresReply(int zhouStatus = 0, const char* zhouSets = "[]") {
    // The JSON is cut in two places to insert Zhou's status and sets. The status lands between
    // quotes and becomes a string, while zhouSets goes in raw and must itself be a valid JSON
    // array. She is the second player of m2, so her games are the "b" values.
    return std::string(R"({
 "sequence_map": {"s0": 1373889600, "s1": 1373976000},
 "player_map": {
  "daria-kovalenko": {"forename": "Daria", "surname": "Kovalenko", "country": "UKR"},
  "elena-moreau": {"forename": "Elena", "surname": "Moreau", "country": "FRA"},
  "mei-lin-zhou": {"forename": "Mei Lin", "surname": "Zhou", "country": "CHN"},
  "sofia-brandt": {"forename": "Sofia", "surname": "Brandt", "country": "GER"}},
 "court_map": {"c1": "Centre Court", "c2": "Court 1"},
 "match_map": {
  "m1": {"status": "1", "time": 1373886000, "players": ["daria-kovalenko", "elena-moreau"],
         "sets": [{"a": 6, "b": 4}, {"a": 2, "b": 1}]},
  "m2": {"status": ")") +
           std::to_string(zhouStatus) +
           R"(", "time": 1373983200, "players": ["sofia-brandt", "mei-lin-zhou"], "sets": )" +
           zhouSets + R"(}},
 "days": [{"sequence": "s0", "courts": [{"id": "c1", "matches": ["m1"]}]},
          {"sequence": "s1", "courts": [{"id": "c2", "matches": ["m2"]}]}]
})";
}

// Carries no API name, so a screen that needs one has to get it from the favourite that was
// tapped.
const char* const PROFILE = R"({
 "fullnamelf": "Kovalenko, Daria",
 "personal": {"countrylong": "Ukraine", "countryshort": "UKR", "privateinsights": "Lviv."},
 "career": {"presentsinglerank": "4"}
})";

// Kovalenko is the first player of m1, so the "a" games come first: 6:4 and 2:1.
constexpr const char* KOVALENKO_LINE = "Centre Court · live · 6:4 2:1";
// The start 1373983200 is 14:00 UTC on 16 July, shown in the US style. The character before PM is
// a narrow no-break space; a plain space would not match.
constexpr const char* ZHOU_LINE = "7/16/13 · Court 1 · not before 2:00\u202FPM";

app::Player player(const char* apiName, const char* forename, const char* surname) {
    app::Player p;
    p.apiName = apiName;
    p.forename = forename;
    p.surname = surname;
    return p;
}

// Fixes the clock, the time zone and the replies before a test calls open(), so that the expected
// lines hold on whatever machine runs them.
class MyVelantisFavouritesTest : public AppFixture {
protected:
    explicit MyVelantisFavouritesTest(const std::string& device = "iphone") : AppFixture(device) {
        // The date and hour in ZHOU_LINE hold only in UTC. tzset() must follow setenv(), because
        // it is what makes the C library read the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        world.clock().setWallTimeMs(NOW_MS);
        world.http().route("getschedule", sim::HttpReply::text(scoresReply()));
        world.http().route("getplayerdetails", sim::HttpReply::text(PROFILE));
    }
    // The environment belongs to the whole process, so without this the zone would stay set for
    // tests that run later.
    ~MyVelantisFavouritesTest() override {
        unsetenv("TZ");
        tzset();
    }

    static void follow(const char* apiName, const char* forename, const char* surname) {
        Favourites::instance().add(player(apiName, forename, surname));
    }
    // The order matters: tests read row 0 as Kovalenko, row 1 as Zhou and row 2 as Lindqvist, the
    // order in which they are added here.
    void followThree() {
        follow("daria-kovalenko", "Daria", "Kovalenko");
        follow("mei-lin-zhou", "Mei Lin", "Zhou");
        follow("anna-lindqvist", "Anna", "Lindqvist");
    }
    // Boots the app itself, so a test calls it once and sets up whatever must be there at the
    // start beforehand. The advance covers the screen change and the schedule reply. Gives null
    // when another screen ended up active.
    MyVelantisScreen* open() {
        boot();
        navigator().showScreen(app::ScreenKey::MY_VELANTIS, {});
        world.advance(1500);
        return screen();
    }
    // Null as soon as another screen is active, which some tests use to check that a tap led
    // nowhere. rows() does not check for it, so call that only while this screen is open.
    MyVelantisScreen* screen() {
        return dynamic_cast<MyVelantisScreen*>(navigator().activeScreen());
    }
    // Searches the texts visible on the whole stage, while rows() reads the controls of the list
    // directly.
    bool shows(const std::string& text) {
        return velantis_sim::VisibleTexts::contain(*main->stage(), text);
    }
    // What the list says, one "name | line" per favourite.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const auto& row : screen()->favouriteRows()) {
            // A row shows either the match button or the "no match" label; both or neither visible
            // fails here with the row's id.
            const bool button = row.match->visible();
            EXPECT_NE(button, row.noMatch->visible()) << row.id;
            out.push_back(row.name->label() + " | " +
                          (button ? row.match->label() : row.noMatch->text()));
        }
        return out;
    }
};

using Rows = std::vector<std::string>;

TEST_F(MyVelantisFavouritesTest, EachFavouriteShowsHerCurrentOrNextMatch) {
    followThree();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(rows(), (Rows{std::string("Daria Kovalenko | ") + KOVALENKO_LINE,
                            std::string("Mei Lin Zhou | ") + ZHOU_LINE,
                            "Anna Lindqvist | no match today"}));
    // rows() has read the labels from the controls; this makes sure that they can also be seen on
    // the stage, together with the heading and a switch.
    for (const char* text : {"Players you follow", "Daria Kovalenko", KOVALENKO_LINE, ZHOU_LINE,
                             "no match today", "Spoiler-safe mode: off"}) {
        EXPECT_TRUE(shows(text)) << text;
    }
    EXPECT_FALSE(screen()->emptyText()->visible());
}

TEST_F(MyVelantisFavouritesTest, WithoutFavouritesItSaysHowToFollowOne) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(screen()->favouriteRows().empty());
    EXPECT_TRUE(shows("Follow a player with the star on her profile"));
    EXPECT_EQ(requestsTo("getschedule"), 0u) << "no scores to ask for";
}

TEST_F(MyVelantisFavouritesTest, TheListFollowsTheFavouritesWhileOpen) {
    follow("daria-kovalenko", "Daria", "Kovalenko");
    ASSERT_NE(open(), nullptr);
    // Added after the screen is open, so the new row and its line have to appear without opening
    // the screen again.
    follow("mei-lin-zhou", "Mei Lin", "Zhou");
    world.advance(300);
    EXPECT_EQ(rows(), (Rows{std::string("Daria Kovalenko | ") + KOVALENKO_LINE,
                            std::string("Mei Lin Zhou | ") + ZHOU_LINE}));
    EXPECT_TRUE(shows(ZHOU_LINE));
    Favourites::instance().remove("daria-kovalenko");
    world.advance(300);
    EXPECT_EQ(rows(), (Rows{std::string("Mei Lin Zhou | ") + ZHOU_LINE}));
    EXPECT_FALSE(shows("Daria Kovalenko"));
    Favourites::instance().remove("mei-lin-zhou");
    world.advance(300);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(shows("Follow a player with the star on her profile"));
}

// A new schedule reply has to reach the open list. Zhou's sets arrive as a 1, b 6 and a 0, b 1; as
// she is player b, her line reads 6:1 1:0.
TEST_F(MyVelantisFavouritesTest, TheLinesFollowTheLatestScores) {
    followThree();
    ASSERT_NE(open(), nullptr);
    world.http().route("getschedule", sim::HttpReply::text(scoresReply(
                                          1, R"([{"a": 1, "b": 6}, {"a": 0, "b": 1}])")));
    // Loads through the shared model, as the screen has no part in this request and must pick up
    // its result.
    app::ScheduleModel::instance().load(std::string(app::ScheduleModel::SCORES));
    world.advance(500);
    EXPECT_EQ(rows().at(1), "Mei Lin Zhou | Court 1 · live · 6:1 1:0")
        << "her games first; a live match needs no day";
}

TEST_F(MyVelantisFavouritesTest, SpoilerSafeLeavesTheGamesOutUntilTheMatchIsShown) {
    followThree();
    // Set before the screen opens, so the games must be missing from the first drawing on.
    FanSwitches::instance().set(FanSwitches::Switch::SpoilerSafe, true);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(rows().at(0), "Daria Kovalenko | Centre Court · live");
    EXPECT_FALSE(shows("6:4"));
    // Reveals the one match with this id while the mode stays on.
    FanSwitches::instance().showResult("m1");
    world.advance(300);
    EXPECT_EQ(rows().at(0), std::string("Daria Kovalenko | ") + KOVALENKO_LINE);
    FanSwitches::instance().set(FanSwitches::Switch::SpoilerSafe, false);
    world.advance(300);
    EXPECT_TRUE(shows(KOVALENKO_LINE));
}

TEST_F(MyVelantisFavouritesTest, ATapOnHerMatchOpensTheScoresOnThatDay) {
    followThree();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tapText(ZHOU_LINE));
    world.advance(2500);
    auto* scores = dynamic_cast<app::ScheduleScreen*>(navigator().activeScreen());
    ASSERT_NE(scores, nullptr) << navigator().activeScreenID();
    EXPECT_EQ(scores->mode(), app::ScheduleModel::SCORES);
    // The day is an index into "days" of the reply: m2 stands in the second entry, so 1.
    EXPECT_EQ(scores->day(), 1) << "tomorrow, not today";
    EXPECT_TRUE(shows("Zhou, Mei Lin"));
}

TEST_F(MyVelantisFavouritesTest, ALineWithoutAMatchIsNoLink) {
    followThree();
    ASSERT_NE(open(), nullptr);
    const auto& lindqvist = screen()->favouriteRows().at(2);
    EXPECT_FALSE(lindqvist.match->visible());
    // The label itself is tapped; the wait is then as long as the one that brings up a profile in
    // the next test, so a wrongly opened screen would have time to show.
    ASSERT_TRUE(tapText("no match today"));
    world.advance(1500);
    EXPECT_NE(screen(), nullptr) << "still here";
}

TEST_F(MyVelantisFavouritesTest, ATapOnHerNameOpensHerProfileWithHerMatch) {
    followThree();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tapText("Daria Kovalenko"));
    world.advance(1500);
    auto* profile = dynamic_cast<app::PlayerScreen*>(navigator().activeScreen());
    ASSERT_NE(profile, nullptr) << navigator().activeScreenID();
    // Checked before the index below, which would be out of range without a request.
    ASSERT_EQ(world.http().requestsTo("getplayerdetails").size(), 1u);
    EXPECT_NE(world.http().requestsTo("getplayerdetails")[0].request.url.find("daria-kovalenko"),
              std::string::npos);
    EXPECT_EQ(profile->player()->apiName, "daria-kovalenko") << "so the star knows her";
    EXPECT_TRUE(profile->favouriteButton()->visible());
    // The profile repeats the line of the list behind a "Match: " prefix, and that line is a link
    // of its own.
    EXPECT_TRUE(shows(std::string("Match: ") + KOVALENKO_LINE));
    ASSERT_TRUE(tapText(std::string("Match: ") + KOVALENKO_LINE));
    world.advance(2500);
    auto* scores = dynamic_cast<app::ScheduleScreen*>(navigator().activeScreen());
    ASSERT_NE(scores, nullptr) << navigator().activeScreenID();
    // m1 stands in the first entry of "days", so the scores open on index 0.
    EXPECT_EQ(scores->day(), 0);
}

TEST_F(MyVelantisFavouritesTest, AProfileFailingToLoadSaysSoAndStays) {
    followThree();
    ASSERT_NE(open(), nullptr);
    // Replaced only after the screen is open; the favourites list does not depend on this reply.
    world.http().route("getplayerdetails", sim::HttpReply::text("", 500));
    ASSERT_TRUE(tapText("Anna Lindqvist"));
    world.advance(1500);
    EXPECT_NE(screen(), nullptr);
    const auto open = world.dialogs().openDialogs();
    // Exactly one dialog may be left, so a progress dialog that stayed open under the alert would
    // fail here.
    ASSERT_EQ(open.size(), 1u) << "the progress went, the alert stays";
    EXPECT_FALSE(open[0]->progress);
    EXPECT_EQ(open[0]->message, "Player data could not be loaded. Please try again.");
}

TEST_F(MyVelantisFavouritesTest, AProfileWithoutAMatchShowsNoLineAndKeepsItsTablePlace) {
    boot();
    world.advance(500);
    // Opens the profile directly with a ready Player in the screen's properties, without the
    // favourites list and before any scores are loaded by this test.
    auto* profile = [&] {
        kit::Properties data;
        auto lindqvist = std::make_shared<app::Player>(player("anna-lindqvist", "Anna", "L"));
        kit::setProperty(data, app::ScreenProperty::PLAYER, lindqvist);
        navigator().showScreen(app::ScreenKey::PLAYER, std::move(data));
        world.advance(1500);
        return dynamic_cast<app::PlayerScreen*>(navigator().activeScreen());
    }();
    ASSERT_NE(profile, nullptr);
    // The scores arrive while the profile is open, and Lindqvist is in neither match.
    app::ScheduleModel::instance().load(std::string(app::ScheduleModel::SCORES));
    world.advance(500);
    // Without a loaded schedule the hidden button below would prove nothing.
    ASSERT_NE(app::ScheduleModel::instance().schedule(), nullptr);
    EXPECT_FALSE(profile->matchButton()->visible());
    EXPECT_FALSE(shows("Match:"));
    ASSERT_FALSE(profile->statsRows().empty());
    const double tableTop = profile->statsRows()[0]->parent()->y();
    // A hidden match button must take no room: the table starts exactly where the text block ends.
    EXPECT_DOUBLE_EQ(tableTop, profile->vita()->y() + profile->vita()->height())
        << "the table right below the text, as without the scores";
}

}  // namespace
}  // namespace nav_test
