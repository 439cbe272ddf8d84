/*
 * Turns one match into the text of an iCalendar file and gives that file its name. toICalendar
 * builds a tree of libical components, a VEVENT inside a VCALENDAR, fills it with the help of the
 * other functions and prints it. A match with a start of its own becomes an instant in UTC, any
 * other a whole day in the device's zone. Nothing is kept between calls.
 */
#include "MatchCalendar.h"

#include <libical/ical.h>

#include <ctime>
#include <memory>

namespace app {

namespace {
// Bounds the id part alone: with the prefix and the ending a file name has at most 15 + 48 + 4 =
// 67 characters.
constexpr std::size_t MAX_FILE_ID = 48;

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        if (name.empty()) {
            continue;
        }
        text += (text.empty() ? "" : MatchCalendar::TEAM_SEPARATOR) + name;
    }
    return text;
}

// An instant in UTC reads the same on every device and needs no zone definition in the file.
icaltimetype utcTime(std::int64_t unixSeconds) {
    return icaltime_from_timet_with_zone(static_cast<std::time_t>(unixSeconds), 0,
                                         icaltimezone_get_utc_timezone());
}

// The calendar day the moment falls on in the device's zone, as a date without a time.
icaltimetype localDate(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    icaltimetype date = icaltime_null_date();
    // std::tm counts years from 1900 and months from 0: 113 and 5 stand for June 2013.
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    date.is_date = 1;
    return date;
}

void addTimes(icalcomponent* vevent, const MatchEvent& event) {
    // `follows` outweighs a valid start: such a match still gets a whole day, taken from the start
    // if the day is missing.
    if (event.start.valid && !event.follows) {
        icalcomponent_add_property(vevent,
                                   icalproperty_new_dtstart(utcTime(event.start.unixSeconds)));
        return;
    }
    // A match that follows another has a day but no time: a whole-day event.
    const std::int64_t when = event.day.valid ? event.day.unixSeconds : event.start.unixSeconds;
    const icaltimetype first = localDate(when);
    icaltimetype next = first;
    // DTEND is exclusive, so a single day ends on the next date; the adjustment carries over month
    // ends, 30 June giving 1 July.
    icaltime_adjust(&next, 1, 0, 0, 0);
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(first));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(next));
}
}  // namespace

std::string MatchCalendar::uidOf(const MatchEvent& event) {
    return "match-" + event.matchId + "-" + event.tournament + "@" + UID_DOMAIN;
}

std::string MatchCalendar::fileNameOf(const MatchEvent& event) {
    std::string id;
    for (const char c : event.matchId) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain && id.size() < MAX_FILE_ID) {
            id += c;
        }
    }
    return "velantis-match-" + (id.empty() ? std::string("event") : id) + ".ics";
}

std::string MatchCalendar::summaryOf(const MatchEvent& event) {
    const std::string a = joined(event.teamA);
    const std::string b = joined(event.teamB);
    // With one side empty, a + b is just the other side, without a separator.
    std::string sides = a.empty() || b.empty() ? a + b : a + VERSUS + b;
    if (event.court.empty()) {
        return sides;
    }
    return sides.empty() ? event.court : sides + " (" + event.court + ")";
}

std::string MatchCalendar::toICalendar(const MatchEvent& event, std::int64_t nowUnixSeconds) {
    if (!event.start.valid && !event.day.valid) {
        return {};
    }
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalcomponent_new(ICAL_VCALENDAR_COMPONENT), icalcomponent_free);
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(PRODUCT_ID));
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(uidOf(event).c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(utcTime(nowUnixSeconds)));
    addTimes(vevent, event);
    if (const auto summary = summaryOf(event); !summary.empty()) {
        icalcomponent_add_property(vevent, icalproperty_new_summary(summary.c_str()));
    }
    if (!event.court.empty()) {
        icalcomponent_add_property(vevent, icalproperty_new_location(event.court.c_str()));
    }
    if (!event.description.empty()) {
        icalcomponent_add_property(vevent, icalproperty_new_description(event.description.c_str()));
    }
    // From here the calendar owns the event and frees it with itself.
    icalcomponent_add_component(calendar.get(), vevent);
    // The _r variant hands its buffer to the caller, who must free it.
    std::unique_ptr<char, void (*)(void*)> text(icalcomponent_as_ical_string_r(calendar.get()),
                                                icalmemory_free_buffer);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace app
