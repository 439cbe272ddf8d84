/*
 * Boots the app on a canned schedule and compares the names that its accessibility tree exposes
 * with expected English and German texts. Clock, languages and HTTP route are set before boot();
 * then a menu item is chosen, simulated time passes and the tree of the main stage is read.
 * scheduleReply() feeds both the table of names and the check that a match row stays a single
 * element. Gallery picture names are asked for directly from the helper, after a boot in the
 * wanted language.
 */
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "kit/access/Accessibility.h"
#include "tools/AccessibleNames.h"

namespace {

using nav_test::AppFixture;

// The expected names hang on this instant: noon appears as 12:00 in the rows, and the neighbouring
// days as 7/14/13 and 16.07.13. Move it and the table below has to move too.
constexpr std::int64_t NOW_MS = 1373889600000;  // 2013-07-15 12:00 UTC
// In seconds like the times in the reply, while NOW_MS is in milliseconds.
constexpr std::int64_t DAY_SECONDS = 86400;

// Three days around today; on each, Centre Court with a live single (its third set under way)
// and a double that follows it.
std::string scheduleReply() {
    const std::int64_t today = NOW_MS / 1000;
    std::string sequences;
    std::string days;
    // d - 1 runs from -1 to 1, so s0 is yesterday (1373803200), s1 today (1373889600) and s2
    // tomorrow (1373976000). The comma goes before the second and third entries, which keeps the
    // JSON valid.
    for (int d = 0; d < 3; ++d) {
        sequences += (d ? "," : "") + std::string("\"s") + std::to_string(d) +
                     "\": " + std::to_string(today + (d - 1) * DAY_SECONDS);
        days += (d ? "," : "") + std::string(R"({"sequence": "s)") + std::to_string(d) +
                R"(", "courts": [{"id": "c1", "matches": ["m1", "m2"]}]})";
    }
    // The country XYZ has no name to show, so a row must fall back to the code itself ("Ng, XYZ").
    // The four players of m2 form pairs in list order: p1 with p2 against p3 with p4.
    return "{\"sequence_map\": {" + sequences + R"(},
        "player_map": {"p1": {"forename": "Daria", "surname": "Kovalenko", "country": "UKR"},
                       "p2": {"forename": "Mei Lin", "surname": "Zhou", "country": "CHN"},
                       "p3": {"forename": "Anna", "surname": "Lindqvist", "country": "SWE"},
                       "p4": {"forename": "Xi", "surname": "Ng", "country": "XYZ"}},
        "court_map": {"c1": "Centre Court"},
        "match_map": {
          "m1": {"status": "1", "time": )" +
           std::to_string(today) + R"(, "ptA": "30", "ptB": "15",
                 "sets": [{"a": 6, "b": 4}, {"a": 2, "b": 6}, {"a": 2, "b": 1}],
                 "players": ["p1", "p2"]},
          "m2": {"status": "0", "time": )" +
           std::to_string(today) + R"(, "follows": "1", "sets": [],
                 "players": ["p1", "p2", "p3", "p4"]}},
        "days": [)" +
           days + "]}";
}

struct NamesCase {
    const char* name;
    const char* language;
    int item;  // 12: the live scores, 13: the order of play
    kit::access::AccessibleRole role;
    // The complete name that at least one element of the role must have, not a part of it.
    const char* expected;
};

void PrintTo(const NamesCase& c, std::ostream* out) {
    *out << c.name;
}

class AccessibleNamesTest : public AppFixture, public ::testing::WithParamInterface<NamesCase> {
protected:
    // GetParam() can be used in the constructor because GoogleTest sets the parameter before it
    // creates the fixture.
    AccessibleNamesTest() {
        world.clock().setWallTimeMs(NOW_MS);
        world.application().setSystemLanguage(GetParam().language);
        world.application().setPreferredLanguages({GetParam().language});
        world.http().route("getschedule", sim::HttpReply::text(scheduleReply()));
    }

    // Every element's name of the role, in reading order.
    std::vector<std::string> namesOf(kit::access::AccessibleRole role) {
        std::vector<std::string> names;
        const auto& tree = main->stage()->accessibility().tree();
        // The reading order is a list of indices into nodes(), so the order of the nodes
        // themselves does not matter here.
        for (int index : tree.readingOrder()) {
            const auto& node = tree.nodes()[static_cast<std::size_t>(index)];
            if (node.role == role) {
                names.push_back(node.name);
            }
        }
        return names;
    }
};

TEST_P(AccessibleNamesTest, TheAppNamesWhatTheKitCannotKnow) {
    const NamesCase& c = GetParam();
    boot();
    navigator().setMenuItem(item(c.item));
    world.advance(2000);
    const auto names = namesOf(c.role);
    // Asks for presence alone; other elements of the same role may carry other names. On failure
    // the whole list is printed, which shows what the app said instead.
    EXPECT_NE(std::find(names.begin(), names.end(), c.expected), names.end())
        << "not among " << ::testing::PrintToString(names);
}

using Role = kit::access::AccessibleRole;

// The live score counts finished sets: 6:4 goes to Kovalenko and 2:6 to Zhou, giving 1:1, while
// the open 2:1 is read as games but not counted. Item 13 shows the same match m1, yet its name
// must carry neither "live" nor sets. The English time has a narrow no-break space before PM,
// which an ordinary space would not match.
INSTANTIATE_TEST_SUITE_P(
    BothLanguages, AccessibleNamesTest,
    ::testing::Values(
        NamesCase{"BackEn", "en", 12, Role::Button, "Back"},
        NamesCase{"BackDe", "de", 12, Role::Button, "Zurück"},
        NamesCase{"DayBeforeEn", "en", 12, Role::Button, "7/14/13"},
        NamesCase{"DayAfterDe", "de", 12, Role::Button, "16.07.13"},
        NamesCase{"LiveSingleEn", "en", 12, Role::ListItem,
                  "Centre Court, 12:00\u202fPM, Kovalenko, Ukraine, against Zhou, China, live, "
                  "sets 1:1, 6:4 2:6 2:1"},
        NamesCase{"LiveSingleDe", "de", 12, Role::ListItem,
                  "Centre Court, 12:00, Kovalenko, Ukraine, gegen Zhou, China, live, Sätze 1:1, "
                  "6:4 2:6 2:1"},
        NamesCase{"ScheduledDoubleEn", "en", 12, Role::ListItem,
                  "Centre Court, Followed by, Kovalenko, Ukraine, and Zhou, China, against "
                  "Lindqvist, Sweden, and Ng, XYZ"},
        NamesCase{"OrderOfPlayHasNoScoresDe", "de", 13, Role::ListItem,
                  "Centre Court, 12:00, Kovalenko, Ukraine, gegen Zhou, China"}),
    [](const auto& param) { return std::string(param.param.name); });

// The match row is one element: its flags, names and score cells are not read one by one.
class MatchRowTest : public AppFixture {};

TEST_F(MatchRowTest, AMatchRowIsReadAsOneElement) {
    world.clock().setWallTimeMs(NOW_MS);
    world.http().route("getschedule", sim::HttpReply::text(scheduleReply()));
    boot();
    navigator().setMenuItem(item(12));
    world.advance(2000);
    const auto& tree = main->stage()->accessibility().tree();
    int rows = 0;
    for (const auto& node : tree.nodes()) {
        // rfind with position 0 tests for a prefix, so rows are found whatever follows the court's
        // name.
        if (node.role == Role::ListItem && node.name.rfind("Centre Court, ", 0) == 0) {
            ++rows;
            EXPECT_TRUE(node.children.empty()) << node.name;
        }
        EXPECT_NE(node.name, "Kovalenko, Daria (UKR)") << "the row's own texts are no elements";
    }
    // The reply lists the same two matches under three days, so a tree holding the rows of the
    // neighbouring days as well would give six.
    EXPECT_EQ(rows, 2);
}

struct PictureCase {
    const char* language;
    // Counted from zero, while the spoken place counts from one: index 2 is read as picture 3.
    int index;
    const char* caption;
    const char* expected;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.language << c.index;
}

class GalleryPictureNameTest : public AppFixture,
                               public ::testing::WithParamInterface<PictureCase> {};

TEST_P(GalleryPictureNameTest, APictureIsNamedByItsPlaceAndCaption) {
    world.application().setSystemLanguage(GetParam().language);
    world.application().setPreferredLanguages({GetParam().language});
    boot();
    EXPECT_EQ(app::AccessibleNames::galleryPicture(GetParam().index, 18, GetParam().caption),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GalleryPictureNameTest,
                         ::testing::Values(PictureCase{"en", 2, "The trophy ceremony",
                                                       "Picture 3 of 18: The trophy ceremony"},
                                           PictureCase{"de", 2, "Die Siegerehrung",
                                                       "Bild 3 von 18: Die Siegerehrung"},
                                           PictureCase{"en", 17, "", "Picture 18 of 18"}),
                         [](const auto& param) {
                             // Test names must be unique within the suite; language and index
                             // together give en2, de2 and en17.
                             return std::string(param.param.language) +
                                    std::to_string(param.param.index);
                         });

}  // namespace
