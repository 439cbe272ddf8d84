#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/vo/DateTime.h"

namespace app {

// What a calendar event of one match says: only what the order of play knows, nothing made up.
struct MatchEvent {
    std::string matchId;             // stable for the match within the tournament
    std::string tournament;          // e.g. "velantis-2013"
    std::string court;               // empty when unknown
    std::vector<std::string> teamA;  // display names, one per player
    std::vector<std::string> teamB;
    DateTime start;           // valid when the match has a time of its own
    bool follows = false;     // it follows the match before: only its day is known
    DateTime day;             // the day of the order of play it stands on
    std::string description;  // e.g. "not before 14:00", in the device's language
};

// Writes one match as an iCalendar file (RFC 5545) with libical, which escapes the texts and
// folds the lines as the RFC asks. The same match always gets the same UID, so a second export
// updates the event the first one made.
class MatchCalendar {
public:
    static constexpr const char* PRODUCT_ID = "-//Velantis//Velantis app//EN";
    static constexpr const char* UID_DOMAIN = "velantis.app";
    static constexpr const char* TEAM_SEPARATOR = " / ";
    static constexpr const char* VERSUS = " \u2013 ";  // an en dash between the sides

    // The file's text; empty when the match has neither a time nor a day (an event without a
    // start would be invalid). `nowUnixSeconds` is the file's time stamp.
    static std::string toICalendar(const MatchEvent& event, std::int64_t nowUnixSeconds);

    static std::string uidOf(const MatchEvent& event);
    // "velantis-match-ID.ics" with only letters, digits, '-' and '_' from the id.
    static std::string fileNameOf(const MatchEvent& event);
    // "Kovalenko – Zhou (Centre Court)"; one side alone when only one is known.
    static std::string summaryOf(const MatchEvent& event);
};

}  // namespace app
