/*
 * Checks that a match exported as iCalendar text still says the same when libical reads it back.
 * match() and its variants build the events, MatchCalendar::toICalendar turns them into text, and
 * parse() gives the tests a component tree, so most checks compare properties and not the spelling
 * of the file. Further tests cover the uid that links repeated exports and matches that lack a
 * time or a day. The last test leaves the exporter aside and checks the simulated calendar service
 * that accepts such files.
 */
#include "tools/MatchCalendar.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/sim/World.h"

namespace {

using app::DateTime;
using app::MatchCalendar;
using app::MatchEvent;

constexpr std::int64_t MONDAY_14H_UTC = 1373896800;  // 2013-07-15 14:00 UTC
// Midnight UTC of the same day, 14 * 3600 = 50400 seconds before the start.
constexpr std::int64_t MONDAY_00H_UTC = 1373846400;
constexpr std::int64_t NOW = 1373889600;

struct Parsed {
    // Owns the whole component tree. The deleter is a plain function pointer, so it has to be
    // given even while the calendar is null.
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar{nullptr, icalcomponent_free};
    // Borrowed from the calendar and freed with it. It stays valid when Parsed is moved, because
    // the tree itself keeps its address.
    icalcomponent* event = nullptr;

    // Gives the value in its iCalendar spelling, such as 20130715T140000Z, or an empty string when
    // the property is absent. The copy is needed because libical owns the returned buffer and
    // reuses it.
    std::string text(icalproperty_kind kind) const {
        icalproperty* p = icalcomponent_get_first_property(event, kind);
        return p ? icalvalue_as_ical_string(icalproperty_get_value(p)) : std::string();
    }
    // Reads the decoded text. text() would return the escaped form, with a backslash before each
    // comma, which does not compare equal to the plain summary.
    std::string summary() const {
        icalproperty* p = icalcomponent_get_first_property(event, ICAL_SUMMARY_PROPERTY);
        return p ? icalproperty_get_summary(p) : std::string();
    }
};

// Reads the file back with libical's own parser, as a calendar program would.
Parsed parse(const std::string& ics) {
    Parsed parsed;
    parsed.calendar.reset(icalparser_parse_string(ics.c_str()));
    // Text that cannot be parsed leaves the event null as well, so a null event stands for both an
    // unreadable calendar and one without a VEVENT.
    if (parsed.calendar) {
        parsed.event =
            icalcomponent_get_first_component(parsed.calendar.get(), ICAL_VEVENT_COMPONENT);
    }
    return parsed;
}

// Sets both a start time and a day, so a variant changes only the field it is about.
MatchEvent match(std::string id, std::vector<std::string> a, std::vector<std::string> b) {
    MatchEvent event;
    event.matchId = std::move(id);
    event.tournament = "velantis-2013";
    event.court = "Centre Court";
    event.teamA = std::move(a);
    event.teamB = std::move(b);
    event.start = DateTime::fromUnixSeconds(MONDAY_14H_UTC);
    event.day = DateTime::fromUnixSeconds(MONDAY_00H_UTC);
    return event;
}

struct Case {
    const char* name;
    MatchEvent event;
    std::string summary;
    bool allDay;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class MatchCalendarCases : public ::testing::TestWithParam<Case> {
protected:
    // Berlin is two hours ahead of UTC in July, so an export that wrote local time would show
    // 160000 where 140000Z is expected. tzset() makes the C library take over the changed
    // variable.
    void SetUp() override { setenv("TZ", "Europe/Berlin", 1), tzset(); }
    void TearDown() override { unsetenv("TZ"), tzset(); }
};

MatchEvent follows() {
    auto event = match("31", {"Kovalenko"}, {"Zhou"});
    // The start stays at 14:00, so the all-day result has to come from this flag and not from a
    // lacking time.
    event.follows = true;
    event.description = "not before 14:00";
    return event;
}

MatchEvent courtOnly() {
    auto event = match("32", {}, {});
    return event;
}

MatchEvent hostile() {
    // With 75 octets to a line, 200 characters force the summary to be folded at least twice.
    const std::string longName(200, 'x');
    // The id holds separators, a line break and parent folders, which must not reach the file
    // name. The first name holds the semicolon, comma and line break that iCalendar text has to
    // escape.
    auto event = match("a;b,c\n../../etc", {"O'Neil; Smith,\nJr."}, {longName});
    event.court = "Court 1; \"North\", upper\\deck";
    event.description = "line one\nline two; with, punctuation";
    return event;
}

// The expected summaries fix the wording: a slash joins partners, an en dash joins teams, and the
// court follows in brackets. An empty team takes the dash away, and without players the court
// stands alone, without brackets.
const Case CASES[] = {
    {"single", match("12", {"Kovalenko"}, {"Zhou"}), "Kovalenko \u2013 Zhou (Centre Court)", false},
    {"double", match("13", {"A. One", "B. Two"}, {"C. Three", "D. Four"}),
     "A. One / B. Two \u2013 C. Three / D. Four (Centre Court)", false},
    {"one_player", match("14", {"Kovalenko"}, {}), "Kovalenko (Centre Court)", false},
    {"no_players", courtOnly(), "Centre Court", false},
    {"follows", follows(), "Kovalenko \u2013 Zhou (Centre Court)", true},
    {"hostile_names", hostile(),
     "O'Neil; Smith,\nJr. \u2013 " + std::string(200, 'x') + " (Court 1; \"North\", upper\\deck)",
     false},
};

TEST_P(MatchCalendarCases, EveryExportParsesBackToWhatTheMatchSays) {
    const auto& c = GetParam();
    const std::string ics = MatchCalendar::toICalendar(c.event, NOW);
    ASSERT_FALSE(ics.empty());
    const Parsed parsed = parse(ics);
    ASSERT_TRUE(parsed.calendar);
    ASSERT_NE(parsed.event, nullptr);
    EXPECT_EQ(icalcomponent_count_components(parsed.calendar.get(), ICAL_VEVENT_COMPONENT), 1);
    EXPECT_EQ(parsed.summary(), c.summary);
    EXPECT_EQ(std::string(icalcomponent_get_uid(parsed.event)), MatchCalendar::uidOf(c.event));
    const icaltimetype start = icalcomponent_get_dtstart(parsed.event);
    EXPECT_EQ(start.is_date == 1, c.allDay);
    if (c.allDay) {
        EXPECT_EQ(parsed.text(ICAL_DTSTART_PROPERTY), "20130715");
        // The end date of an all-day event is exclusive in iCalendar, so a match on the 15th ends
        // on the 16th.
        EXPECT_EQ(parsed.text(ICAL_DTEND_PROPERTY), "20130716");
        EXPECT_EQ(std::string(icalcomponent_get_description(parsed.event)), c.event.description);
    } else {
        EXPECT_EQ(parsed.text(ICAL_DTSTART_PROPERTY), "20130715T140000Z");
    }
    if (!c.event.court.empty()) {
        EXPECT_EQ(std::string(icalcomponent_get_location(parsed.event)), c.event.court);
    }
    // Lines end in CRLF and none is longer than 75 octets: long texts are folded.
    std::istringstream lines(ics);
    // getline removes only the line feed, so the carriage return is still the last character and
    // is left out of the length. size() counts bytes, as the limit does: an en dash takes three.
    for (std::string line; std::getline(lines, line);) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r') << line;
        EXPECT_LE(line.size() - 1, 75u) << line;
    }
    // The file's name never leaves its folder, whatever the id holds.
    EXPECT_TRUE(platform::CalendarService::isPlainFileName(MatchCalendar::fileNameOf(c.event)))
        << MatchCalendar::fileNameOf(c.event);
}

INSTANTIATE_TEST_SUITE_P(Matches, MatchCalendarCases, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and each must be unique.
                             return std::string(param.param.name);
                         });

TEST(MatchCalendarTest, ASecondExportOfTheSameMatchKeepsItsUidSoItUpdatesTheFirst) {
    auto event = match("12", {"Kovalenko"}, {"Zhou"});
    const auto first = parse(MatchCalendar::toICalendar(event, NOW));
    event.start = DateTime::fromUnixSeconds(MONDAY_14H_UTC + 3600);  // moved by an hour
    // Both the start and the export time differ from the first export, and the uid must depend on
    // neither.
    const auto second = parse(MatchCalendar::toICalendar(event, NOW + 600));
    ASSERT_TRUE(first.event && second.event);
    EXPECT_STREQ(icalcomponent_get_uid(first.event), icalcomponent_get_uid(second.event));
    EXPECT_EQ(second.text(ICAL_DTSTART_PROPERTY), "20130715T150000Z");

    auto other = match("13", {"Kovalenko"}, {"Zhou"});
    EXPECT_NE(MatchCalendar::uidOf(other), MatchCalendar::uidOf(event));
    // The same id in another tournament needs a uid of its own, or one year's match would
    // overwrite another's in a calendar.
    other.matchId = "12";
    other.tournament = "velantis-2014";
    EXPECT_NE(MatchCalendar::uidOf(other), MatchCalendar::uidOf(event));
}

TEST(MatchCalendarTest, AMatchWithNeitherTimeNorDayMakesNoFile) {
    auto event = match("12", {"Kovalenko"}, {"Zhou"});
    event.start = DateTime::invalid();
    event.day = DateTime::invalid();
    EXPECT_EQ(MatchCalendar::toICalendar(event, NOW), "");
    // A day alone is enough for a file. It becomes an all-day event although follows is not set.
    event.day = DateTime::fromUnixSeconds(MONDAY_00H_UTC);
    const auto parsed = parse(MatchCalendar::toICalendar(event, NOW));
    ASSERT_TRUE(parsed.event);
    EXPECT_EQ(icalcomponent_get_dtstart(parsed.event).is_date, 1);
}

TEST(SimCalendarServiceTest, AnswersLaterAndRefusesNamesWithAFolder) {
    sim::World world;
    std::vector<platform::CalendarService::Result> results;
    auto keep = [&](const platform::CalendarService::Result& r) { results.push_back(r); };
    world.calendar().addEvent("velantis-match-12.ics", "BEGIN:VCALENDAR", keep);
    world.calendar().addEvent("../evil.ics", "x", keep);
    // Affects only the calls after it: the first call is still unanswered here and succeeds all
    // the same.
    world.calendar().setAnswer(sim::SimCalendarService::Answer::Fails);
    world.calendar().addEvent("velantis-match-13.ics", "x", keep);
    // Even the refused name gets its answer later, so no callback has run inside addEvent itself.
    EXPECT_TRUE(results.empty());
    world.advance(1);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].ok && results[0].opened);
    EXPECT_FALSE(results[1].ok);
    EXPECT_FALSE(results[2].ok);
    ASSERT_EQ(world.calendar().events().size(), 1u);
    EXPECT_EQ(world.calendar().last()->fileName, "velantis-match-12.ics");
}

}  // namespace
