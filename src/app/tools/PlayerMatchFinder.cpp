/*
 * Picks the one match of a player worth showing from a whole schedule and turns it into a single
 * line of text. The search walks days, courts and matches once, sorts her matches into live,
 * upcoming and finished, and answers with the first of these three that is filled. The result
 * carries the match with its context, so the line is built without the schedule. The variants for
 * the device's clock and the fan's switches only look those up and pass them on, and nothing is
 * stored between calls.
 */
#include "tools/PlayerMatchFinder.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <tuple>

#include "managers/Environment.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
#include "managers/Locale.h"
#include "tools/LocaleDateFormat.h"

namespace app {

namespace {

using Status = MatchDescription::Status;

// A local calendar day, comparable.
using LocalDay = std::tuple<int, int, int>;

// Uses the device's time zone. The fields stay as std::tm counts them, so 2 March 2025 gives {125,
// 2, 2}: fit for comparing, not for display.
LocalDay localDay(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    return {local.tm_year, local.tm_mon, local.tm_mday};
}

// A moment of 0 or earlier counts as no time, even when marked valid.
bool hasTime(const DateTime& moment) {
    return moment.valid && moment.unixSeconds > 0;
}

// Where she plays in the match: 'A', 'B', or 0 when she does not.
char sideOf(const Match& match, std::string_view key) {
    // Singles list one player a side, doubles two: of four players, indexes 0 and 1 are 'A', 2 and
    // 3 are 'B'.
    const std::size_t perSide = match.players.size() > 2 ? 2 : 1;
    for (std::size_t i = 0; i < match.players.size(); ++i) {
        const PlayerPtr& player = match.players[i];
        if (player && Favourites::keyOf(*player) == key) {
            return i < perSide ? 'A' : 'B';
        }
    }
    return 0;
}

// When a match not yet played starts at the earliest: its time, or for one that follows the
// time of the match before it; unknown ones last.
std::int64_t startOf(const Match& match, const MatchDescription::Context& context) {
    if (!match.follows && hasTime(match.time)) {
        return match.time.unixSeconds;
    }
    if (hasTime(context.previousTime)) {
        return context.previousTime.unixSeconds;
    }
    // The largest value sorts a match without any time behind those with one, yet it can still be
    // chosen when nothing else is there.
    return std::numeric_limits<std::int64_t>::max();
}

// Her own games come first in each set: sets of 4:6 and 6:3 read "6:4 3:6" for side 'B'. A side of
// 0 reads like 'A'.
std::string gamesFrom(const Match& match, char side) {
    std::string games;
    for (const MatchSet& set : match.sets) {
        const int own = side == 'B' ? set.pointsB : set.pointsA;
        const int other = side == 'B' ? set.pointsA : set.pointsB;
        games += (games.empty() ? "" : " ") + std::to_string(own) + ":" + std::to_string(other);
    }
    return games;
}

std::string notBefore(const DateTime& moment) {
    const LocaleDateFormat time(LocaleDateFormat::Part::Time);
    return MatchDescription::fill(Locale::getString(MatchDescription::KEY_NOT_BEFORE),
                                  {{"{time}", time.format(moment)}});
}

// What is said after the court: the state, and the games where they may be shown.
std::string stateWords(const PlayerMatchFinder::Found& found, char side, bool hideResult) {
    const Match& match = *found.match;
    const Status status = MatchDescription::statusOf(match);
    const char* key = nullptr;
    // Each case must either set the key or return, because the key is used right after the switch.
    switch (status) {
        case Status::NotStarted:
            if (!match.follows && hasTime(match.time)) {
                return notBefore(match.time);
            }
            // Takes the same times in the same order as startOf, so the time shown is the one the
            // match was sorted by. Without one the text is empty and words leaves it out.
            return hasTime(found.context.previousTime) ? notBefore(found.context.previousTime)
                                                       : std::string{};
        case Status::Live:
            key = PlayerMatchFinder::KEY_LIVE;
            break;
        case Status::Finished:
            key = PlayerMatchFinder::KEY_FINISHED;
            break;
        case Status::Retired:
            key = PlayerMatchFinder::KEY_RETIRED;
            break;
        case Status::Unknown:
            return Locale::getString(PlayerMatchFinder::KEY_UNKNOWN);
    }
    std::string text = Locale::getString(key);
    const std::string games = hideResult ? std::string{} : gamesFrom(match, side);
    if (!games.empty()) {
        text += PlayerMatchFinder::SEPARATOR + games;
    }
    return text;
}

struct Candidate {
    PlayerMatchFinder::Found found;
    std::int64_t start = 0;
    const ScheduleDay* day = nullptr;
};

}  // namespace

std::optional<PlayerMatchFinder::Found> PlayerMatchFinder::find(const Schedule& schedule,
                                                                std::string_view playerKey,
                                                                std::int64_t nowUnixSeconds) {
    // An empty key would otherwise equal that of a player whose own key is empty.
    if (playerKey.empty()) {
        return std::nullopt;
    }
    const LocalDay today = localDay(nowUnixSeconds);
    std::optional<Found> live;
    std::optional<Candidate> next;
    std::optional<Found> finished;
    for (const auto& day : schedule.days) {
        if (!day) {
            continue;
        }
        // On a day without a valid date both flags below stay false, so only a live match counts
        // there.
        const bool dated = day->sequence && day->sequence->date.valid;
        const LocalDay date = dated ? localDay(day->sequence->date.unixSeconds) : LocalDay{};
        const bool isToday = dated && date == today;
        const bool ahead = dated && date >= today;
        for (const auto& court : day->courts) {
            // A missing court gives an empty list. The conditional yields a temporary vector,
            // which the range-for keeps alive until the loop ends.
            for (const auto& match : court ? court->matches : std::vector<MatchPtr>{}) {
                if (!match || sideOf(*match, playerKey) == 0) {
                    continue;
                }
                Found found{match, day->sequence ? day->sequence->id : std::string{},
                            MatchDescription::contextOf(schedule, *match), isToday};
                const Status status = MatchDescription::statusOf(*match);
                // Tested before the date, so a match still running past midnight is found on
                // yesterday's day of play. The first live one is kept.
                if (status == Status::Live) {
                    if (!live) {
                        live = std::move(found);
                    }
                    continue;
                }
                if (!ahead) {
                    continue;
                }
                if (status == Status::Finished || status == Status::Retired) {
                    if (isToday) {
                        finished = std::move(found);
                    }
                    continue;
                }
                // Not started, or a status the app does not know: not played as far as it
                // can tell. Days come in order: a later day never wins over an earlier one.
                const std::int64_t start = startOf(*match, found.context);
                // The comparison is strict, so of two matches with equal starts, such as two
                // without any time, the one listed first stays.
                if (!next || (next->day == day.get() && start < next->start)) {
                    // The start was worked out above from the context inside found, which is moved
                    // away here.
                    next = Candidate{std::move(found), start, day.get()};
                }
            }
        }
    }
    if (live) {
        return live;
    }
    if (next) {
        return std::move(next->found);
    }
    return finished;
}

std::string PlayerMatchFinder::words(const std::optional<Found>& found, std::string_view playerKey,
                                     bool hideResult) {
    if (!found || !found->match) {
        return Locale::getString(KEY_NO_MATCH);
    }
    std::string line;
    // Puts the separator only between parts that have text, so a missing date, court or state
    // leaves no stray dot.
    const auto add = [&line](const std::string& part) {
        if (!part.empty()) {
            line += (line.empty() ? "" : SEPARATOR) + part;
        }
    };
    if (!found->today && found->context.day.valid &&
        MatchDescription::statusOf(*found->match) != Status::Live) {
        add(LocaleDateFormat(LocaleDateFormat::Part::Date).format(found->context.day));
    }
    add(found->context.court);
    add(stateWords(*found, sideOf(*found->match, playerKey), hideResult));
    return line;
}

std::optional<PlayerMatchFinder::Found> PlayerMatchFinder::findAsOfNow(const SchedulePtr& schedule,
                                                                       std::string_view playerKey) {
    if (!schedule) {
        return std::nullopt;
    }
    // The clock gives milliseconds, find takes seconds.
    return find(*schedule, playerKey, Environment::platform().clock->wallTimeMs() / 1000);
}

std::string PlayerMatchFinder::wordsNow(const std::optional<Found>& found,
                                        std::string_view playerKey) {
    // With no match there is no id to ask about; words then returns its no-match text before it
    // looks at this flag.
    const bool hidden =
        found && found->match && !FanSwitches::instance().isResultShown(found->match->id);
    return words(found, playerKey, hidden);
}

}  // namespace app
