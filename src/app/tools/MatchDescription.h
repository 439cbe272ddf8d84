#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/vo/Match.h"
#include "models/vo/Schedule.h"
#include "tools/MatchCalendar.h"

namespace app {

// What the match sheet, its share text and its calendar event say about one match of the
// order of play (beyond what a row shows): the status in words, every set's games, who beat
// whom. Only what the reply says: a match with a player missing, without a time or with a
// status the app does not know leaves that part out rather than guess.
class MatchDescription {
public:
    enum class Status : std::uint8_t { NotStarted, Live, Finished, Retired, Unknown };

    static constexpr const char* KEY_NOT_STARTED = "label_match_status_not_started";
    static constexpr const char* KEY_LIVE = "label_match_status_live";
    static constexpr const char* KEY_FINISHED = "label_match_status_finished";
    static constexpr const char* KEY_RETIRED = "label_match_status_retired";
    static constexpr const char* KEY_UNKNOWN = "label_match_status_unknown";
    static constexpr const char* KEY_NOT_BEFORE = "label_match_not_before";
    static constexpr const char* KEY_SHARE_WON = "share_match_won";
    static constexpr const char* KEY_SHARE_RESULT = "share_match_result";
    static constexpr const char* KEY_SHARE_VERSUS = "share_match_versus";
    static constexpr const char* KEY_SHARE_PLAYS = "share_match_plays";
    static constexpr const char* KEY_SHARE_ONE = "share_match_one";
    static constexpr const char* KEY_SHARE_NOBODY = "share_match_nobody";
    static constexpr const char* KEY_SHARE_WHERE = "share_match_where";
    static constexpr const char* TOURNAMENT = "velantis";

    // Where the match stands: its court ("" when unknown), the day of play and the time of
    // the match before it on that court (for one that only follows).
    struct Context {
        std::string court;
        DateTime day;
        DateTime previousTime;
    };

    // Where the match stands in the schedule (found by identity); empty when it is not there.
    static Context contextOf(const Schedule& schedule, const Match& match);

    static Status statusOf(const Match& match);
    static std::string statusWords(Status status);
    // "6:4 7:5 3:2", team A's games first; empty before the first set.
    static std::string setsLine(const Match& match);
    // A player's name as the sheet and the share text say it: her surname, else her forename.
    static std::string shortName(const Player& player);
    // Each side's names, partners joined by " / "; empty when the side has nobody.
    static std::string teamName(const Match& match, bool teamA);
    // The side that won a finished match by sets: 'A', 'B' or 0 when the sets do not say.
    static char winnerOf(const Match& match);
    // "Kovalenko beat Zhou 6:4 7:5 on Centre Court"; without the result when `hideResult` or
    // the match is not over.
    static std::string shareText(const Match& match, const Context& where, bool hideResult);
    static MatchEvent calendarEvent(const Match& match, const Context& where);
    // "{name}" and the like in a text: each placeholder replaced once, in order.
    static std::string fill(std::string text,
                            const std::vector<std::pair<std::string_view, std::string>>& values);
};

}  // namespace app
