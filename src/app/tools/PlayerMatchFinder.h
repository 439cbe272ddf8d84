#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "models/vo/Schedule.h"
#include "tools/MatchDescription.h"

namespace app {

// One player's current or next match in the latest schedule, and the line that says it
// ("Centre Court · live · 6:4 2:1", "Court 1 · not before 14:00", "no match today"), for My
// Velantis and the player's profile (beyond what the backend describes).
//
// Which match: one under way first; else the earliest not yet played on today's or a later day
// of play; else the last one she finished today. Days before today count only for a match
// still under way, so an order of play left over from yesterday is not her next match.
class PlayerMatchFinder {
public:
    static constexpr const char* KEY_NO_MATCH = "label_no_match_today";
    static constexpr const char* KEY_LIVE = "label_match_live_short";
    static constexpr const char* KEY_FINISHED = "label_match_finished_short";
    static constexpr const char* KEY_RETIRED = "label_match_retired_short";
    static constexpr const char* KEY_UNKNOWN = "label_match_unknown_short";
    static constexpr const char* SEPARATOR = " \u00B7 ";

    struct Found {
        MatchPtr match;
        // The day of play (a sequence id) the scores screen opens on; empty when unknown.
        std::string sequenceId;
        MatchDescription::Context context;
        bool today = false;
    };

    // Her match by the key she is followed by (Favourites::keyOf); none when the schedule
    // holds no match of hers that is current, next, or finished today.
    static std::optional<Found> find(const Schedule& schedule, std::string_view playerKey,
                                     std::int64_t nowUnixSeconds);

    // The line for what was found. `hideResult` leaves the games of a live or finished match
    // out (spoiler-safe mode and the fan has not asked to see it); her games come first.
    static std::string words(const std::optional<Found>& found, std::string_view playerKey,
                             bool hideResult);

    // The same on the device's clock; none without a schedule.
    static std::optional<Found> findAsOfNow(const SchedulePtr& schedule,
                                            std::string_view playerKey);
    // The line with the fan's switches: hidden while spoiler-safe, unless she asked to see it.
    static std::string wordsNow(const std::optional<Found>& found, std::string_view playerKey);
};

}  // namespace app
