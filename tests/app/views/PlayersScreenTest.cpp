// The player list, the profile loaded behind its dialog, and the profile screen, on a whole app
// booted in the sim with a scripted backend.
#include <algorithm>
#include <cmath>

#include "app/AppFixture.h"
#include "controls/LocalImageLoader.h"
#include "controls/Spinner.h"
#include "kit/Label.h"
#include "kit/LayoutGroup.h"
#include "kit/List.h"
#include "kit/Quad.h"
#include "kit/ScrollContainer.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/VerticalLayout.h"
#include "managers/NativeDialog.h"
#include "models/PlayerModel.h"
#include "platform/sim/SimImageDecoder.h"
#include "views/controls/MenuHeader.h"
#include "views/controls/PlayerStatsRow.h"
#include "views/controls/TabletHeader.h"
#include "views/renderers/PlayerRenderer.h"
#include "views/screens/MenuScreen.h"
#include "views/screens/PlayerScreen.h"
#include "views/screens/PlayersScreen.h"

namespace nav_test {
namespace {

using app::PlayerScreen;
using app::PlayersScreen;
using app::PlayerStatsRow;

// Items 6 and 7 both open player lists and differ in content_params, which ends up in the list's
// URL. The id is part of the screen's name: item 6 opens "playersScreen_6".
const char* const PLAYERS_MENU = R"([
 {"id": 6, "display_type": 1, "content_type": 10, "title": "Players", "content_params": "seeds"},
 {"id": 7, "display_type": 1, "content_type": 10, "title": "Home", "content_params": "germany"},
 {"id": 5, "display_type": 4, "content_type": 11, "title": "News"}
])";

// Builds a list reply of count players numbered from 0, so row 2 is "player-2" and a test can tell
// from the request URL which row was chosen. The comma goes before each item except the first; a
// count of 0 gives an empty, still valid list.
std::string listReply(int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        items += std::string(i ? "," : "") + R"({"api_name": "player-)" + n +
                 R"(", "country": "GER", "image_url": "http://pics/p)" + n +
                 R"(.png", "name": "Ada KOVAC)" + n + R"("})";
    }
    return R"({"player": [)" + items + "]}";
}

// Numbers are sent as strings, as the model expects them. Zeros are mixed with real values so that
// the table shows both: presentdoublerank "0" turns into a dash, while bestsinglerank "0" has a
// date and reads "0 (07/2013)".
const char* const FULL_PROFILE = R"({
 "fullnamelf": "Kovac, Ada",
 "personal": {"countrylong": "Germany", "countryshort": "GER", "birthdate": "09.08.1995",
   "birthplace": "Kiel", "residence": "Hamburg", "height": "177 cm", "weight": "69 kg",
   "turnedpro": "2011", "playhand": "Right-handed", "privateinsights": "Likes clay best."},
 "image": {"src": "http://pics/ada.png"},
 "career": {"presentsinglerank": "12", "presentdoublerank": "0", "bestsinglerank": "0",
   "bestsinglerankdate": "07/2013", "bestdoublerank": "40", "bestdoublerankdate": "05/2012",
   "wtasingletitles": "3", "wtadoubletitles": "0", "yearwtasingletitles": "1",
   "yearwtadoubletitles": "0", "grandslamtitles": "0", "singlematcheswon": "210",
   "singlematcheslost": "98", "doublematcheswon": "45", "doublematcheslost": "30",
   "prizemoney": "$1,234,567", "yearsinglematcheswon": "20", "yearsinglematcheslost": "0",
   "yeardoublematcheswon": "4", "yeardoublematcheslost": "3", "yearprizemoney": "0"}
})";

bool hasStyle(const kit::Control& control, const std::string& name) {
    const auto& names = control.styleNameList();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Scripts the replies but does not boot. Derived fixtures boot in their own constructor or in
// open(), once whatever must be set before the start is in place.
class PlayersFixture : public AppFixture {
protected:
    explicit PlayersFixture(const std::string& device = "iphone") : AppFixture(device) {
        world.http().route("getappstructure", sim::HttpReply::text(PLAYERS_MENU));
        world.http().route("getplayerlist", sim::HttpReply::text(listReply(20)));
        world.http().route("getplayerdetails", sim::HttpReply::text(FULL_PROFILE));
        // Pictures are 200 by 300, so a portrait laid out 100 wide must come out 150 high.
        world.http().route("http://pics/",
                           sim::HttpReply::text(sim::SimImageDecoder::fakePng(200, 300)));
    }

    // Needs a booted app. The advance covers the screen change and the list reply; a test that
    // wants another reply sets its route before this call.
    PlayersScreen* openList() {
        navigator().setMenuItem(item(6));
        world.advance(1000);
        return list();
    }
    // This and profile() give null when another kind of screen is active, so tests check the
    // result before using it.
    PlayersScreen* list() { return dynamic_cast<PlayersScreen*>(navigator().activeScreen()); }
    PlayerScreen* profile() { return dynamic_cast<PlayerScreen*>(navigator().activeScreen()); }
    std::vector<const sim::SimDialogService::Record*> openDialogs() {
        return world.dialogs().openDialogs();
    }
    // Tells a progress dialog from an alert by its flag; null when no progress dialog is open.
    const sim::SimDialogService::Record* openProgress() {
        for (const auto* dialog : openDialogs()) {
            if (dialog->progress) {
                return dialog;
            }
        }
        return nullptr;
    }
    // Returns a copy of the records, so flags such as cancelled are those of the moment of the
    // call. Ask again after advancing.
    std::vector<sim::RecordedRequest> profileRequests() {
        return world.http().requestsTo("getplayerdetails");
    }
};

class PlayersScreenTest : public PlayersFixture {
protected:
    // Boots before the test body runs; routes set in a test therefore apply to the requests made
    // after the start.
    PlayersScreenTest() { boot(); }
};

TEST_F(PlayersScreenTest, LoadsTheItemsListAndShowsOneRowPerPlayer) {
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(navigator().activeScreenID(), "playersScreen_6");
    ASSERT_EQ(requestsTo("getplayerlist"), 1u);
    // "seeds" is the content_params value of menu item 6.
    EXPECT_NE(world.http().requestsTo("getplayerlist")[0].request.url.find("/seeds"),
              std::string::npos);
    EXPECT_TRUE(screen->list()->visible());
    EXPECT_FALSE(screen->spinner()->visible());
    EXPECT_EQ(screen->list()->itemCount(), 20u);
}

TEST_F(PlayersScreenTest, ChoosingAPlayerLoadsTheProfileBehindTheDialogAndOpensIt) {
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    // A request that gets no answer keeps the progress dialog open, so it can be examined at
    // leisure.
    world.http().route("getplayerdetails", sim::HttpReply::none());
    screen->list()->setSelectedIndex(2);
    const auto* dialog = openProgress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Loading");
    EXPECT_EQ(dialog->message, "Please wait for a moment.");
    EXPECT_TRUE(dialog->cancelable);
    ASSERT_EQ(profileRequests().size(), 1u);
    EXPECT_NE(profileRequests()[0].request.url.find("/player-2/"), std::string::npos);

    world.http().route("getplayerdetails", sim::HttpReply::text(FULL_PROFILE));
    // The request for player-2 will not be answered, so the profile can only come from this second
    // choice. Afterwards no dialog may be left over from either of them.
    screen->list()->setSelectedIndex(3);  // a second choice while the first one loads
    world.advance(1000);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_EQ(navigator().activeScreenID(), "playerScreen");
    ASSERT_NE(profile(), nullptr);
    // The reply has "Kovac, Ada"; the title turns it round and drops the comma.
    EXPECT_EQ(profile()->getHeaderTitle(), "Ada Kovac");
    EXPECT_EQ(navigator().menuHeader()->title(), "Ada Kovac");
    // Menu, list and profile make three.
    EXPECT_EQ(navigator().stackCount(), 3u) << "the list stays below the profile";
}

TEST_F(PlayersScreenTest, ComingBackShowsTheSameListAtTheSamePlaceWithoutANewLoad) {
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    // A position away from the top, so that a list built anew at 0 would be noticed.
    screen->list()->scrollToPosition(0, 500, 0);
    screen->list()->setSelectedIndex(9);
    world.advance(1000);
    ASSERT_EQ(navigator().activeScreenID(), "playerScreen");
    navigator().popScreen();
    world.advance(1000);
    // Taken from the navigator again, without relying on the old pointer still being the active
    // screen.
    screen = list();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(requestsTo("getplayerlist"), 1u);
    EXPECT_EQ(screen->list()->itemCount(), 20u);
    EXPECT_DOUBLE_EQ(screen->list()->verticalScrollPosition(), 500);
    // The selection is cleared, so choosing row 9 again is a change of index and can open the
    // profile once more.
    EXPECT_EQ(screen->list()->selectedIndex(), -1);
    EXPECT_FALSE(screen->spinner()->visible());
}

TEST_F(PlayersScreenTest, CancellingEndsTheRequestAndTheSamePlayerStartsANewOne) {
    world.http().route("getplayerdetails", sim::HttpReply::none());
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    screen->list()->setSelectedIndex(4);
    // Kept to compare with the dialog of the second load, which must be the same object.
    const auto dialog = screen->progressDialog();
    ASSERT_TRUE(dialog);
    // Acts as the user's cancel on the dialog. The request has to end, the selection has to clear
    // and the screen has to stop counting as loading.
    ASSERT_TRUE(world.dialogs().cancelProgress());
    world.advance(100);
    ASSERT_EQ(profileRequests().size(), 1u);
    EXPECT_TRUE(profileRequests()[0].cancelled);
    EXPECT_EQ(screen->list()->selectedIndex(), -1);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_FALSE(screen->isLoadingPlayer());

    screen->list()->setSelectedIndex(4);
    ASSERT_EQ(profileRequests().size(), 2u);
    EXPECT_FALSE(profileRequests()[1].cancelled);
    EXPECT_EQ(screen->progressDialog(), dialog) << "one dialog for the screen's life";
    EXPECT_NE(openProgress(), nullptr);
    world.http().route("getplayerdetails", sim::HttpReply::text(FULL_PROFILE));
    // The second request for player-4 also stays unanswered, so another row is chosen under the
    // new route to bring a profile in.
    screen->list()->setSelectedIndex(5);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "playerScreen");
}

TEST_F(PlayersScreenTest, AFailedProfileShowsTheAlertAndTheSamePlayerCanBeChosenAgainAtOnce) {
    world.http().route("getplayerdetails", sim::HttpReply::ioError());
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    screen->list()->setSelectedIndex(1);
    world.advance(100);
    // One dialog in total: the progress dialog must be gone by the time the alert is up.
    ASSERT_EQ(openDialogs().size(), 1u);
    const auto* alert = openDialogs()[0];
    EXPECT_FALSE(alert->progress);
    EXPECT_EQ(alert->title, "Error");
    EXPECT_EQ(alert->message, "Player data could not be loaded. Please try again.");
    ASSERT_EQ(alert->options.size(), 1u);
    EXPECT_EQ(alert->options[0].label, "OK");
    // Cleared while the alert is still open, so the same row can be chosen as soon as it is
    // closed.
    EXPECT_EQ(screen->list()->selectedIndex(), -1);
    EXPECT_EQ(navigator().activeScreenID(), "playersScreen_6");
    ASSERT_TRUE(world.dialogs().choose(0));

    world.http().route("getplayerdetails", sim::HttpReply::text(FULL_PROFILE));
    screen->list()->setSelectedIndex(1);
    world.advance(1000);
    // The failure was not remembered as a result: the same player is asked for a second time.
    EXPECT_EQ(profileRequests().size(), 2u);
    EXPECT_EQ(navigator().activeScreenID(), "playerScreen");
}

TEST_F(PlayersScreenTest, AProfileSeenOnceOpensAgainWithoutTheNetwork) {
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    screen->list()->setSelectedIndex(6);
    world.advance(1000);
    ASSERT_EQ(navigator().activeScreenID(), "playerScreen");
    navigator().popScreen();
    world.advance(1000);
    // From here on a request would fail and raise the alert, so a profile that opens without one
    // must come from what was loaded before.
    world.http().route("getplayerdetails", sim::HttpReply::ioError());
    list()->list()->setSelectedIndex(6);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "playerScreen");
    EXPECT_TRUE(openDialogs().empty());
    ASSERT_NE(profile(), nullptr);
    EXPECT_EQ(profile()->getHeaderTitle(), "Ada Kovac");
}

TEST_F(PlayersScreenTest, ClosingTheListWhileAProfileLoadsLeavesNoDialogAndNoListener) {
    world.http().route("getplayerdetails", sim::HttpReply::none());
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    screen->list()->setSelectedIndex(0);
    ASSERT_NE(openProgress(), nullptr);
    // Leaves while the request is still open. The screen has to close its dialog, cancel the
    // request and take its listeners off the model.
    navigator().popScreen();
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
    EXPECT_TRUE(openDialogs().empty());
    ASSERT_EQ(profileRequests().size(), 1u);
    EXPECT_TRUE(profileRequests()[0].cancelled);
    // The model is a singleton and outlives the screen, so a listener left on it would still be
    // called after the screen is closed.
    auto& model = app::PlayerModel::instance();
    EXPECT_FALSE(model.hasEventListener(app::BaseModel::EVENT_COMPLETE));
    EXPECT_FALSE(model.hasEventListener(app::BaseModel::EVENT_ERROR));
    // A profile that someone else loads later opens nothing.
    world.http().route("getplayerdetails", sim::HttpReply::text(FULL_PROFILE));
    // With a leftover listener this load would open a profile on top of the menu.
    model.load(std::string("player-0"));
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "menuScreen");
}

// The model is shared, so on closing the list may cancel a request only if it is the one it
// started. Here the model has moved on to another player in the meantime.
TEST_F(PlayersScreenTest, ClosingTheListLeavesAProfileRequestThatIsNotItsOwn) {
    world.http().route("getplayerdetails", sim::HttpReply::none());
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    screen->list()->setSelectedIndex(0);
    // Someone else asks the model meanwhile; the screen's own request ends silently.
    app::PlayerModel::instance().load(std::string("someone-else"));
    navigator().popScreen();
    world.advance(1000);
    ASSERT_EQ(profileRequests().size(), 2u);
    // Index 1 is the request for "someone-else", sent after the one for player-0.
    EXPECT_FALSE(profileRequests()[1].cancelled);
    EXPECT_TRUE(app::PlayerModel::instance().isLoading());
}

TEST_F(PlayersScreenTest, LeavingTheListBeforeItLoadedCancelsOnlyThatRequest) {
    world.http().route("getplayerlist", sim::HttpReply::none());
    ASSERT_NE(openList(), nullptr);
    navigator().popScreen();
    world.advance(1000);
    ASSERT_EQ(requestsTo("getplayerlist"), 1u);
    // The list had not arrived, so its own request is cancelled, and no profile was asked for
    // along the way.
    EXPECT_TRUE(world.http().requestsTo("getplayerlist")[0].cancelled);
    EXPECT_TRUE(profileRequests().empty());
}

// Unlike a failed profile, a failed list raises no alert: the spinner goes and the list is shown
// with no rows.
TEST_F(PlayersScreenTest, AFailedListShowsAnEmptyListAndNoMessage) {
    world.http().route("getplayerlist", sim::HttpReply::ioError());
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->list()->visible());
    EXPECT_EQ(screen->list()->itemCount(), 0u);
    EXPECT_FALSE(screen->spinner()->visible());
    EXPECT_TRUE(openDialogs().empty());
}

class NoDialogsTest : public PlayersFixture {
protected:
    NoDialogsTest() {
        // Must come before boot(), so that the app starts on a platform without a dialog service.
        world.platform().dialogs = nullptr;
        boot();
    }
};

TEST_F(NoDialogsTest, WithoutNativeDialogsProfilesStillLoadAndFailuresLeaveTheListUsable) {
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    world.http().route("getplayerdetails", sim::HttpReply::ioError());
    screen->list()->setSelectedIndex(1);
    world.advance(100);
    EXPECT_FALSE(screen->progressDialog());
    EXPECT_EQ(screen->list()->selectedIndex(), -1);
    // The simulated service still exists in the world and can be asked, although the platform no
    // longer points to it; nothing may have reached it.
    EXPECT_TRUE(world.dialogs().dialogs().empty());
    world.http().route("getplayerdetails", sim::HttpReply::text(FULL_PROFILE));
    screen->list()->setSelectedIndex(1);
    world.advance(1000);
    EXPECT_EQ(navigator().activeScreenID(), "playerScreen");
}

// The profile screen, opened through the list with a scripted profile.
class ProfileFixture : public PlayersFixture {
protected:
    // The language is set in the constructor, and the app is booted only later in open(), so the
    // labels are in that language from the start.
    explicit ProfileFixture(const std::string& device = "iphone", const std::string& lang = "en")
        : PlayersFixture(device) {
        world.application().setSystemLanguage(lang);
        world.application().setPreferredLanguages({lang});
    }
    // Boots the app, so call it once per test. The route is set first, then the profile is reached
    // by choosing row 0 of the list. Null when either the list or the profile did not open.
    PlayerScreen* open(const std::string& reply) {
        world.http().route("getplayerdetails", sim::HttpReply::text(reply));
        boot();
        auto* screen = openList();
        if (!screen) {
            return nullptr;
        }
        screen->list()->setSelectedIndex(0);
        world.advance(1500);
        return profile();
    }
    // Reads each row as its three column texts, after dashes and similar replacements, so a whole
    // table can be compared at once.
    static std::vector<std::array<std::string, 3>> shown(const PlayerScreen& screen) {
        std::vector<std::array<std::string, 3>> rows;
        for (const auto* row : screen.statsRows()) {
            rows.push_back({row->shownText(0), row->shownText(1), row->shownText(2)});
        }
        return rows;
    }
};

class ProfileTest : public ProfileFixture {};

TEST_F(ProfileTest, TheTableHasItsRowsInOrderWithDashesForZeroAndRanksWithTheirDates) {
    auto* screen = open(FULL_PROFILE);
    ASSERT_NE(screen, nullptr);
    using Row = std::array<std::string, 3>;
    // Personal data and ranks stand in the third column; the rows below "Career" and "Year" use
    // the second and third. The reply has no yearly figure for Grand Slam titles, and that cell
    // shows a dash too.
    const std::vector<Row> expected = {
        {"Data", "", ""},
        {"Country", "", "Germany"},
        {"Date of Birth", "", "09.08.1995"},
        {"Place of Birth", "", "Kiel"},
        {"Lives in", "", "Hamburg"},
        {"Height", "", "177 cm"},
        {"Weight", "", "69 kg"},
        {"Pro since", "", "2011"},
        {"Plays", "", "Right-handed"},
        {"Ranking", "", ""},
        {"Present Ranking", "", "12"},
        {"Best Rank", "", "0 (07/2013)"},
        {"Present Double Ranking", "", "-"},
        {"Best Double Rank", "", "40 (05/2012)"},
        {"", "Career", "Year"},
        {"WTA single Titles", "3", "1"},
        {"WTA double Titles", "-", "-"},
        {"Won Matches", "210", "20"},
        {"Lost Matches", "98", "-"},
        {"Won Double Matches", "45", "4"},
        {"Lost Double Matches", "30", "3"},
        {"Prize Money", "$1,234,567", "-"},
        {"Grand Slam Titles", "-", "-"},
    };
    EXPECT_EQ(shown(*screen), expected);
    std::vector<int> headers;
    for (std::size_t i = 0; i < screen->statsRows().size(); ++i) {
        if (screen->statsRows()[i]->isHeader()) {
            // Counted from 1, so the header at index 9 is reported as row 10.
            headers.push_back(static_cast<int>(i) + 1);
        }
    }
    EXPECT_EQ(headers, (std::vector<int>{1, 10, 15}));
    EXPECT_EQ(screen->freeText()->text(), "Likes clay best.");
    // The source is a variant; std::get throws if it holds something other than a URL string,
    // which also fails the test.
    EXPECT_EQ(std::get<std::string>(screen->portrait()->source()), "http://pics/ada.png");
}

TEST_F(ProfileTest, AProfileWithoutPersonalDataShowsDashesAndNoFreeText) {
    auto* screen = open(R"({"fullnamelf": "Vogt, Marie", "career": {"bestsinglerank": "7"}})");
    ASSERT_NE(screen, nullptr);
    const auto rows = shown(*screen);
    // Guards the fixed indexes below. The table keeps its 23 rows even when the reply has almost
    // no data.
    ASSERT_EQ(rows.size(), 23u);
    // Rows 1 to 8 are the personal ones, from Country to Plays; the message counts from 1.
    for (int row = 1; row <= 8; ++row) {
        EXPECT_EQ(rows[static_cast<std::size_t>(row)][2], "-") << "row " << row + 1;
    }
    // A rank without a date keeps its brackets and says "n.a." in them.
    EXPECT_EQ(rows[11][2], "7 (n.a.)");
    // Missing prize money reads "n.a.", which sets it apart from a zero, shown as a dash.
    EXPECT_EQ(rows[21][1], "n.a.");
    EXPECT_EQ(screen->freeText()->text(), "");
    EXPECT_EQ(screen->getHeaderTitle(), "Marie Vogt");
}

TEST_F(ProfileTest, BadRepliesShowWhatTheyCanAndMarkupStaysPlainText) {
    const std::string longText(10000, 'x');
    // Each field is broken in its own way: a number, null or an array in place of a text, a year
    // that is no number, a count too large for 32 bits, and markup inside texts. "image" is a
    // string instead of an object, and "urls" is a number.
    const std::string reply =
        R"({"fullnamelf": "<b>Kovac</b>, <i>Ada</i>", "personal": {"birthdate": 19950809,
        "height": null, "weight": ["69"], "turnedpro": "20x1", "privateinsights": ")" +
        longText + R"("}, "image": "nope", "urls": 5,
        "career": {"prizemoney": "12345678901234567890", "singlematcheswon": 12,
          "singlematcheslost": "99999999999999999999",
          "yearprizemoney": "<font color='#ff0000'>big</font>"}})";
    auto* screen = open(reply);
    ASSERT_NE(screen, nullptr);
    // The name is still split at the comma and turned round, with its tags left as ordinary
    // characters.
    EXPECT_EQ(screen->getHeaderTitle(), "<i>Ada</i> <b>Kovac</b>");
    EXPECT_EQ(navigator().menuHeader()->title(), "<i>Ada</i> <b>Kovac</b>");
    const auto rows = shown(*screen);
    EXPECT_EQ(rows[2][2], "-") << "a number where a text belongs";
    EXPECT_EQ(rows[5][2], "-");
    EXPECT_EQ(rows[6][2], "-");
    EXPECT_EQ(rows[7][2], "-") << "a year that is not a number reads 0";
    EXPECT_EQ(rows[17][1], "-") << "a count sent as a number reads 0";
    EXPECT_EQ(rows[18][1], "2147483647") << "a count beyond 32 bits is clamped";
    // Prize money is handled as text, so its twenty digits survive where the count above is
    // clamped.
    EXPECT_EQ(rows[21][1], "12345678901234567890");
    EXPECT_EQ(rows[21][2], "<font color='#ff0000'>big</font>");
    // The string alone does not show how it is drawn, so the column is asked whether it would read
    // the tags as HTML.
    EXPECT_FALSE(screen->statsRows()[21]->column(2)->isHtmlText());
    EXPECT_EQ(screen->freeText()->text().size(), 10000u);
    EXPECT_FALSE(screen->freeText()->textRenderer()->isHtmlText());
    // An image of the wrong type leaves the source unset rather than holding an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(screen->portrait()->source()));
    world.advance(1000);
    // 10000 characters without a space must still break into lines, and the page must become long
    // enough to scroll.
    EXPECT_GT(screen->freeText()->height(), 100);
    EXPECT_GT(screen->container()->maxVerticalScrollPosition(), 0);
}

TEST_F(ProfileTest, TwoFiguresOfTwentyDigitsDoNotOverlapOnAPhone) {
    auto* screen = open(R"({"career": {"prizemoney": "12345678901234567890",
                                        "yearprizemoney": "98765432109876543210"}})");
    ASSERT_NE(screen, nullptr);
    world.advance(500);
    // Index 21 is the prize money row, the one with free text in both figure columns.
    auto* row = screen->statsRows()[21];
    auto right = [row](int i) { return row->column(i)->x() + row->column(i)->width(); };
    // The right edge of the career figure may touch the left edge of the yearly one but not pass
    // it.
    EXPECT_LE(right(1), row->column(2)->x()) << "the figures do not overlap";
    // The last column ends 12 before the row's edge, however long its text is.
    EXPECT_DOUBLE_EQ(right(2), row->width() - 12);
}

// One label to look up in one language. Row and column count from 1, as a reader would count them
// in the table.
struct LabelCase {
    const char* lang;
    std::size_t row;
    int column;
    const char* text;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.lang;
}

class ProfileLabelTest : public ProfileFixture, public ::testing::WithParamInterface<LabelCase> {
protected:
    // GetParam() can be used here because GoogleTest sets the parameter before it creates the
    // fixture.
    ProfileLabelTest() : ProfileFixture("iphone", GetParam().lang) {}
};

TEST_P(ProfileLabelTest, LabelsComeFromTheStringTableOfTheLanguage) {
    auto* screen = open(FULL_PROFILE);
    ASSERT_NE(screen, nullptr);
    const auto& c = GetParam();
    // Turns the counts from 1 into indexes; at() throws on a row beyond the table instead of
    // reading past it.
    EXPECT_EQ(screen->statsRows().at(c.row - 1)->shownText(c.column - 1), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ProfileLabelTest,
    ::testing::Values(LabelCase{"de", 1, 1, "Vita"}, LabelCase{"de", 6, 1, "Größe"},
                      LabelCase{"de", 12, 1, "Bester Rang (Einzel)"},
                      LabelCase{"de", 15, 2, "Gesamt"}, LabelCase{"de", 15, 3, "Jahr"},
                      LabelCase{"de", 23, 1, "Grand-Slam Titel"},
                      LabelCase{"en", 18, 1, "Won Matches"}, LabelCase{"en", 15, 3, "Year"}),
    [](const auto& p) {
        // Test names must be unique and may hold only letters and digits here, so {"de", 6, 1}
        // becomes "deRow6Column1".
        return std::string(p.param.lang) + "Row" + std::to_string(p.param.row) + "Column" +
               std::to_string(p.param.column);
    });

// Checks both phone layouts on the same open screen, so turning the device has to move the
// existing controls.
TEST_F(ProfileTest, APhoneHeldUprightStacksTheTextBelowAndSidewaysPutsItBeside) {
    auto* screen = open(FULL_PROFILE);
    ASSERT_NE(screen, nullptr);
    world.advance(500);
    const double gap = 18;  // the phone's large gap
    auto* vita = screen->vita();
    auto* portrait = screen->portrait();
    auto* text = screen->freeText();
    EXPECT_DOUBLE_EQ(vita->x(), gap);
    EXPECT_DOUBLE_EQ(vita->y(), gap);
    EXPECT_DOUBLE_EQ(vita->width(), screen->width() - 2 * gap);
    EXPECT_DOUBLE_EQ(portrait->width(), 100);
    EXPECT_DOUBLE_EQ(portrait->height(), 150) << "the picture's proportions";
    // Upright, the portrait is centred in the block and the text runs below it over the full
    // width.
    EXPECT_DOUBLE_EQ(portrait->x(), (vita->width() - 100) / 2);
    EXPECT_DOUBLE_EQ(text->x(), 0);
    // 150 for the picture and one gap of 18 put the text at 168.
    EXPECT_DOUBLE_EQ(text->y(), 150 + 18);
    EXPECT_DOUBLE_EQ(text->width(), vita->width());
    auto* row = screen->statsRows()[15];
    auto* second = row->column(1);
    // Upright, the second column ends at 66% of the row's width; sideways the same column ends at
    // 71.5%.
    EXPECT_NEAR(second->x() + second->width(), row->width() * 0.66, 0.01);

    // Phones stay upright unless something allows any orientation (a full-screen pop-up).
    world.platform().stage->setAspectRatioLock("any");
    world.stage().rotate();
    world.advance(1000);
    // Makes sure that the turn took effect before the sideways numbers are checked.
    ASSERT_GT(screen->width(), screen->height());
    EXPECT_DOUBLE_EQ(portrait->width(), 150);
    EXPECT_DOUBLE_EQ(portrait->x(), 0);
    // The portrait is now 150 wide and at the left edge, so the text starts at 168 beside it and
    // reaches to the end of the block.
    EXPECT_DOUBLE_EQ(text->x(), 150 + 18);
    EXPECT_DOUBLE_EQ(text->y(), 0);
    EXPECT_DOUBLE_EQ(text->x() + text->width(), vita->width());
    EXPECT_NEAR(second->x() + second->width(), row->width() * 0.715, 0.01);
    auto* stats = screen->statsRows()[0]->parent();
    // Beside each other, either the picture or the text can be the taller one; the table has to
    // stay below the whole block.
    EXPECT_GE(stats->y(), vita->y() + vita->height());
}

TEST_F(ProfileTest, WithoutAPortraitTheWrappedTextStillPushesTheTableDown) {
    world.http().route("http://pics/", sim::HttpReply::text("Not found", 404));
    std::string reply = FULL_PROFILE;
    const std::string shortText = "Likes clay best.";
    // Swaps the short text for one that needs several lines on a phone; the rest of the profile
    // stays as it is.
    reply.replace(reply.find(shortText), shortText.size(),
                  "Likes clay best, reads crime novels on the road and spends the winter "
                  "training at home in the north.");
    auto* screen = open(reply);
    ASSERT_NE(screen, nullptr);
    world.advance(1000);
    EXPECT_DOUBLE_EQ(screen->portrait()->height(), 0);
    auto* text = screen->freeText();
    EXPECT_GT(text->height(), 20) << "wrapped";
    auto* vita = screen->vita();
    // With a portrait of height 0 the text alone decides how tall the block is. A block measured
    // before the text wrapped would be too short, and the table would cover the last lines.
    EXPECT_DOUBLE_EQ(vita->height(), text->y() + text->height());
    EXPECT_DOUBLE_EQ(screen->statsRows()[0]->parent()->y(), vita->y() + vita->height());
}

class TabletPlayersTest : public PlayersFixture {
protected:
    TabletPlayersTest() : PlayersFixture("ipad") { boot(); }
};

TEST_F(TabletPlayersTest, TheListHasTabletRowsAndPaddingAndTheProfileKeepsColumnTwoAt066) {
    auto* screen = openList();
    ASSERT_NE(screen, nullptr);
    auto* layout = dynamic_cast<kit::VerticalLayout*>(screen->list()->layout());
    // The cast gives null for another kind of layout, which has to be ruled out before the
    // paddings are read.
    ASSERT_NE(layout, nullptr);
    EXPECT_DOUBLE_EQ(layout->paddingLeft(), 24);
    EXPECT_DOUBLE_EQ(layout->paddingTop(), 12);
    const auto* playerRow =
        dynamic_cast<app::PlayerRenderer*>(screen->list()->itemToItemRenderer(0));
    EXPECT_TRUE(playerRow && playerRow->shape().tablet);
    screen->list()->setSelectedIndex(0);
    world.advance(1500);
    auto* player = profile();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tabletHeader()->title(), "Ada Kovac");
    const bool wide = player->width() > player->height();
    // The portrait's width depends on how the tablet is held, so the test derives the expected
    // value instead of assuming an orientation.
    EXPECT_DOUBLE_EQ(player->portrait()->width(), wide ? 150 : 100);
    auto* row = player->statsRows()[16];
    // Phone rows use "small-text" for the same column.
    EXPECT_TRUE(hasStyle(*row->column(0), "medium-text"));
    auto* second = row->column(1);
    EXPECT_NEAR(second->x() + second->width(), row->width() * 0.66, 0.01);
    world.stage().rotate();
    world.advance(1000);
    // The tablet keeps 66% after the turn, where a phone held sideways moves to 71.5%.
    EXPECT_NEAR(second->x() + second->width(), row->width() * 0.66, 0.01);
}

TEST_F(TabletPlayersTest, LeavingAWaitingListEndsOnlyItsOwnRequest) {
    auto slow = sim::HttpReply::text(listReply(4));
    // Long enough for the second choice, 100 ms later, to fall while the first request is still
    // waiting.
    slow.delayMs = 2000;
    world.http().route("getplayerlist", slow);
    app::MenuScreen::chooseMenuItem(item(6));
    world.advance(100);
    // Chosen again while the first list still waits: the second screen's request replaces it.
    app::MenuScreen::chooseMenuItem(item(7));
    // Covers the second request's own 2000 ms of delay with time to spare.
    world.advance(3000);
    ASSERT_EQ(navigator().activeScreenID(), "playersScreen_7");
    auto* screen = list();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->list()->itemCount(), 4u);
    EXPECT_FALSE(screen->spinner()->visible());
    const auto sent = world.http().requestsTo("getplayerlist");
    ASSERT_EQ(sent.size(), 2u);
    // If the first screen cancelled whatever request was running when it closed, this one would be
    // hit and the second list would stay empty.
    EXPECT_FALSE(sent.back().cancelled);
    EXPECT_TRUE(sent.back().answered);
}

// The row by itself.
class StatsRowTest : public AppFixture {
protected:
    StatsRowTest() { boot(); }
    // NAN stands for no given width, so the row measures itself; it needs isnan(), as NaN compares
    // unequal even to itself. The stage takes ownership of the row and the returned pointer only
    // borrows it. validate() lays the row out at once, so its sizes can be read without advancing
    // time.
    PlayerStatsRow* add(std::unique_ptr<PlayerStatsRow> row, double width = NAN) {
        if (!std::isnan(width)) {
            row->setWidth(width);
        }
        auto* added = main->stage()->addChild(std::move(row));
        added->validate();
        return added;
    }
};

// Only a text that is exactly "0" becomes a dash. "00" and "0 (07/2013)" stay as they are, a
// header keeps even a plain "0", and a missing text is empty.
TEST_F(StatsRowTest, ZeroIsADashOutsideHeadersAndAMissingTextIsEmpty) {
    auto* row = add(std::make_unique<PlayerStatsRow>("Won", "0", std::nullopt), 300);
    EXPECT_EQ(row->shownText(1), "-");
    EXPECT_EQ(row->shownText(2), "");
    auto* header = add(std::make_unique<PlayerStatsRow>("0", "0", "00", true), 300);
    EXPECT_EQ(header->shownText(0), "0");
    auto* other = add(std::make_unique<PlayerStatsRow>("Rank", "0 (07/2013)", "00"), 300);
    EXPECT_EQ(other->shownText(1), "0 (07/2013)");
    EXPECT_EQ(other->shownText(2), "00");
}

TEST_F(StatsRowTest, ColumnsSitAtTheirEdgesOverTheHeaderBackgroundAndTheSeparator) {
    auto* row = add(std::make_unique<PlayerStatsRow>("Won Matches", "210", "20", true), 300);
    EXPECT_TRUE(hasStyle(*row->column(0), "small-text"));
    EXPECT_DOUBLE_EQ(row->column(0)->x(), 12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(row->column(i)->y(), 12) << i;
    }
    // At a width of 300 the second column ends at 198 and the third at 288.
    EXPECT_DOUBLE_EQ(row->column(1)->x() + row->column(1)->width(), 300 * 0.66);
    EXPECT_DOUBLE_EQ(row->column(2)->x() + row->column(2)->width(), 300 - 12);
    // 12 above the text and 12 below it.
    EXPECT_DOUBLE_EQ(row->height(), row->column(0)->height() + 24);
    EXPECT_TRUE(row->background()->visible());
    EXPECT_EQ(row->background()->color(), 0xEBEBEBu);
    EXPECT_DOUBLE_EQ(row->background()->width(), 300);
    EXPECT_DOUBLE_EQ(row->background()->height(), row->height());
    EXPECT_EQ(row->separator()->color(), 0xEBEBEBu);
    EXPECT_DOUBLE_EQ(row->separator()->height(), 1);
    // The line of height 1 lies inside the row, on its last unit, and adds nothing to the height.
    EXPECT_DOUBLE_EQ(row->separator()->y() + 1, row->height());
    auto* plain = add(std::make_unique<PlayerStatsRow>("Lost", "1", "2"), 300);
    EXPECT_FALSE(plain->background()->visible());
}

TEST_F(StatsRowTest, ARowWithoutASizeMeasuresItsTextsAndALongLabelWraps) {
    auto* row = add(std::make_unique<PlayerStatsRow>("Country", "12", "Germany"));
    const double sum = row->column(0)->measureText().x + row->column(1)->measureText().x +
                       row->column(2)->measureText().x;
    // Without a width the row takes the three texts side by side plus 12 at either end.
    EXPECT_DOUBLE_EQ(row->width(), sum + 24);
    EXPECT_DOUBLE_EQ(row->height(), row->column(0)->height() + 24);
    const std::string label = "A label long enough to need more than one line in a narrow row";
    auto* narrow = add(std::make_unique<PlayerStatsRow>(label, "12", "34"), 200);
    // Taken from the first row, whose short label fits on one line, as the measure for the wrapped
    // one.
    const double oneLine = row->column(0)->height();
    EXPECT_GT(narrow->column(0)->height(), oneLine * 1.5);
    EXPECT_DOUBLE_EQ(narrow->height(), narrow->column(0)->height() + 24);
    // At a width of 200 the second column ends at 132, so the label has to wrap before the figure
    // instead of running under it.
    EXPECT_LE(narrow->column(0)->x() + narrow->column(0)->width(), narrow->column(1)->x());
}

}  // namespace
}  // namespace nav_test
