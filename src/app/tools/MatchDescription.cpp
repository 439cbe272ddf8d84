/*
 * Puts one match of the order of play into words: its status, names and sets, a sentence to share,
 * and the data for a calendar event. contextOf comes first, as it looks up the court, day and
 * earlier time that shareText and calendarEvent take as their context. statusOf decides how much
 * can be told, and winnerOf and shareText build on it. The sentences are localized templates whose
 * placeholders fill replaces. The functions keep no state of their own.
 */
#include "tools/MatchDescription.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "managers/Locale.h"
#include "tools/LocaleDateFormat.h"

namespace app {

namespace {

// A set ends at six games two ahead, or seven after a tie-break.
bool isFinishedSet(const MatchSet& set) {
    // Sorting the two counts first makes the test the same for either side: 6:4, 5:7 and 7:6 are
    // finished, 6:5 and 6:6 are not.
    const int high = std::max(set.pointsA, set.pointsB);
    const int low = std::min(set.pointsA, set.pointsB);
    return (high >= 6 && high - low >= 2) || (high == 7 && low == 6);
}

// An unknown court gives the empty text, so the {where} placeholder simply vanishes from the
// sentence around it.
std::string where(const MatchDescription::Context& context) {
    if (context.court.empty()) {
        return "";
    }
    return MatchDescription::fill(Locale::getString(MatchDescription::KEY_SHARE_WHERE),
                                  {{"{court}", context.court}});
}

std::vector<std::string> sideNames(const Match& match, bool teamA) {
    // A double has four players, two a side; anything shorter is a single.
    const std::size_t perSide = match.players.size() > 2 ? 2 : 1;
    // Sides go by position in the list: with four players A has 0 and 1, B has 2 and 3; with two,
    // A has 0 and B has 1. With three, side B has a single name.
    const std::size_t first = teamA ? 0 : perSide;
    std::vector<std::string> names;
    for (std::size_t i = first; i < first + perSide && i < match.players.size(); ++i) {
        // A missing or nameless player is left out but still takes up a position, so nobody moves
        // to the other side.
        if (match.players[i]) {
            std::string name = MatchDescription::shortName(*match.players[i]);
            if (!name.empty()) {
                names.push_back(std::move(name));
            }
        }
    }
    return names;
}

}  // namespace

// The match must be the very object the schedule holds: a copy with the same id is not found and
// gives an empty context.
MatchDescription::Context MatchDescription::contextOf(const Schedule& schedule,
                                                      const Match& match) {
    for (const auto& day : schedule.days) {
        if (!day) {
            continue;
        }
        for (const auto& court : day->courts) {
            if (!court) {
                continue;
            }
            // The court's own time stands in until a match with a time has been passed. With a
            // court at 11:00, a first match at 13:00 and two that follow, both of these get 13:00.
            DateTime previous = court->time;
            for (const auto& candidate : court->matches) {
                // Tested before `previous` is updated, so a match never gets its own time as the
                // earlier one.
                if (candidate.get() == &match) {
                    Context context;
                    context.court = court->name;
                    if (day->sequence) {
                        context.day = day->sequence->date;
                    }
                    context.previousTime = previous;
                    return context;
                }
                // "Not before" is the start of the last match before it that has a time.
                if (candidate && !candidate->follows && candidate->time.valid &&
                    candidate->time.unixSeconds > 0) {
                    previous = candidate->time;
                }
            }
        }
    }
    return {};
}

// Retirement is inferred from the last set alone: a completed 6:4 3:2 is Retired, 6:4 6:3 is
// Finished. A completed match without any sets counts as Finished.
MatchDescription::Status MatchDescription::statusOf(const Match& match) {
    switch (match.status) {
        case Match::STATUS_SCHEDULED:
            return Status::NotStarted;
        case Match::STATUS_LIVE:
            return Status::Live;
        case Match::STATUS_COMPLETED:
            // Over with its last set unfinished: one side gave up.
            return !match.sets.empty() && !isFinishedSet(match.sets.back()) ? Status::Retired
                                                                            : Status::Finished;
        default:
            return Status::Unknown;
    }
}

std::string MatchDescription::statusWords(Status status) {
    switch (status) {
        case Status::NotStarted:
            return Locale::getString(KEY_NOT_STARTED);
        case Status::Live:
            return Locale::getString(KEY_LIVE);
        case Status::Finished:
            return Locale::getString(KEY_FINISHED);
        case Status::Retired:
            return Locale::getString(KEY_RETIRED);
        case Status::Unknown:
            break;
    }
    // Reached for Unknown, and for any value outside the enumerators.
    return Locale::getString(KEY_UNKNOWN);
}

std::string MatchDescription::setsLine(const Match& match) {
    std::string line;
    for (const MatchSet& set : match.sets) {
        if (!line.empty()) {
            line += ' ';
        }
        line += std::to_string(set.pointsA) + ":" + std::to_string(set.pointsB);
    }
    return line;
}

// An empty surname counts as a missing one. The result may be empty, which sideNames relies on to
// drop the player.
std::string MatchDescription::shortName(const Player& player) {
    if (player.surname && !player.surname->empty()) {
        return *player.surname;
    }
    return player.forename.value_or("");
}

std::string MatchDescription::teamName(const Match& match, bool teamA) {
    std::string text;
    for (const std::string& name : sideNames(match, teamA)) {
        text += (text.empty() ? "" : MatchCalendar::TEAM_SEPARATOR) + name;
    }
    return text;
}

// A retired match yields 0 too, since the side ahead in sets need not be the one that went on. 6:4
// 3:6 7:5 gives two sets to one and so 'A'; a level set counts for neither side. The 0 is the null
// character, not the digit.
char MatchDescription::winnerOf(const Match& match) {
    if (statusOf(match) != Status::Finished) {
        return 0;
    }
    int wonA = 0;
    int wonB = 0;
    for (const MatchSet& set : match.sets) {
        wonA += set.pointsA > set.pointsB ? 1 : 0;
        wonB += set.pointsB > set.pointsA ? 1 : 0;
    }
    if (wonA == wonB) {
        return 0;
    }
    return wonA > wonB ? 'A' : 'B';
}

std::string MatchDescription::shareText(const Match& match, const Context& context,
                                        bool hideResult) {
    const std::string a = teamName(match, true);
    const std::string b = teamName(match, false);
    const std::string at = where(context);
    // With a side unknown no result is told, whatever the status: the text names the known side or
    // nobody.
    if (a.empty() || b.empty()) {
        const std::string one = a.empty() ? b : a;
        if (one.empty()) {
            return fill(Locale::getString(KEY_SHARE_NOBODY), {{"{where}", at}});
        }
        return fill(Locale::getString(KEY_SHARE_ONE), {{"{name}", one}, {"{where}", at}});
    }
    const Status status = statusOf(match);
    const bool over = status == Status::Finished || status == Status::Retired;
    if (!over) {
        return fill(Locale::getString(KEY_SHARE_PLAYS), {{"{a}", a}, {"{b}", b}, {"{where}", at}});
    }
    // Checked only once the match is over; before that the sentence has no result to hide.
    if (hideResult) {
        return fill(Locale::getString(KEY_SHARE_VERSUS), {{"{a}", a}, {"{b}", b}, {"{where}", at}});
    }
    const char winner = winnerOf(match);
    // Covers retirements and finished matches whose sets are level or absent. The sets stay in
    // team A's order here, and the status is put into words beside them.
    if (winner == 0) {
        return fill(Locale::getString(KEY_SHARE_RESULT), {{"{a}", a},
                                                          {"{b}", b},
                                                          {"{sets}", setsLine(match)},
                                                          {"{status}", statusWords(status)},
                                                          {"{where}", at}});
    }
    // The winner's games first, as one says a result.
    std::string sets;
    for (const MatchSet& set : match.sets) {
        // When B won 4:6 5:7, this turns the sets round to "6:4 7:5".
        const int own = winner == 'A' ? set.pointsA : set.pointsB;
        const int other = winner == 'A' ? set.pointsB : set.pointsA;
        sets += (sets.empty() ? "" : " ") + std::to_string(own) + ":" + std::to_string(other);
    }
    return fill(Locale::getString(KEY_SHARE_WON), {{"{winner}", winner == 'A' ? a : b},
                                                   {"{loser}", winner == 'A' ? b : a},
                                                   {"{sets}", sets},
                                                   {"{where}", at}});
}

MatchEvent MatchDescription::calendarEvent(const Match& match, const Context& context) {
    MatchEvent event;
    event.matchId = match.id;
    // The day of play is preferred for the year, and the match's own time serves when there is
    // none. The year ends up in the event's UID through `tournament`, as in "velantis-2013"; with
    // neither date it is left off.
    const DateTime& anchor = context.day.valid ? context.day : match.time;
    event.tournament = std::string(TOURNAMENT);
    if (anchor.valid) {
        const auto seconds = static_cast<std::time_t>(anchor.unixSeconds);
        std::tm local{};
        localtime_r(&seconds, &local);
        event.tournament += "-" + std::to_string(local.tm_year + 1900);
    }
    event.court = context.court;
    event.teamA = sideNames(match, true);
    event.teamB = sideNames(match, false);
    event.follows = match.follows;
    event.day = context.day;
    // A time of zero or below counts as no time. `start` then keeps its default, and the day is
    // what can still date the event.
    if (!match.follows && match.time.valid && match.time.unixSeconds > 0) {
        event.start = match.time;
    }
    // The whole-day event of a following match has no hour, so the earliest one known goes into
    // the description.
    if (match.follows && context.previousTime.valid && context.previousTime.unixSeconds > 0) {
        const LocaleDateFormat time(LocaleDateFormat::Part::Time);
        event.description = fill(Locale::getString(KEY_NOT_BEFORE),
                                 {{"{time}", time.format(context.previousTime)}});
    }
    return event;
}

// A placeholder the text lacks is passed over, so a translation may leave one out; of a repeated
// one only the first is replaced.
std::string MatchDescription::fill(
    std::string text, const std::vector<std::pair<std::string_view, std::string>>& values) {
    for (const auto& [placeholder, value] : values) {
        const std::size_t at = text.find(placeholder);
        if (at != std::string::npos) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

}  // namespace app
