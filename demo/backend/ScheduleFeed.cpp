/*
 * Generates a week of tennis matches once, at construction, and afterwards derives every score
 * from the clock alone. Each match takes its length, winner and games from a hash of its key, so
 * the same key gives the same course of play on every run. The plan holds the full list of games
 * in playing order; stateAt turns elapsed time into a position in that list and reads sets and
 * points from it. The reply walks the plan and writes the state of each match at the given time as
 * JSON. Nothing changes after construction, so replies for different times can be asked for in any
 * order.
 */
#include "ScheduleFeed.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <numeric>

#include "Hash.h"
#include "Roster.h"

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

// Local hour of each court's first match, on every day but the server's first.
constexpr int START_HOUR[ScheduleFeed::COURTS] = {11, 11, 12};
// On the server's first day: how long before the start each court's first match began, so that
// each court has a match live then (its second, first and third).
constexpr std::int64_t STARTED_MINUTES_AGO[ScheduleFeed::COURTS] = {130, 20, 200};
// The set winner's games come first. makeMatch picks with a remainder of 8, so the number of
// entries and that remainder must change together.
const SetScore SET_RESULTS[] = {{6, 1}, {6, 2}, {6, 3}, {6, 4}, {7, 5}, {7, 6}, {6, 4}, {6, 2}};

// Shifts the calendar day instead of adding 86400 seconds, because a day with a clock change is
// not that long. mktime normalises a day outside the month (the 33rd of a 30-day month becomes the
// 3rd of the next), and the -1 lets it work out whether summer time applies.
std::int64_t localMidnight(std::int64_t unixSec, int dayOffset) {
    const std::time_t time = static_cast<std::time_t>(unixSec);
    std::tm local{};
    localtime_r(&time, &local);
    local.tm_mday += dayOffset;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// The games of one set in playing order: the loser's games spread evenly among the winner's,
// the winner taking the last one, so the set is never decided early.
void appendGames(std::vector<bool>& games, int winnerGames, int loserGames, bool winnerIsA) {
    const int spread = winnerGames - 1 + loserGames;
    int loserTaken = 0;
    for (int i = 0; i < spread; ++i) {
        // The loser takes a game whenever her due share, rounded down, passes what she has. For
        // 6-3 the spread is 8 and the share reaches 1, 2 and 3 at the third, sixth and eighth
        // game: W W L W W L W L, then the winner's closing game. That makes winnerGames +
        // loserGames entries, a total stateAt relies on.
        const bool loserTurn = (i + 1) * loserGames / spread > loserTaken;
        if (loserTurn) {
            ++loserTaken;
        }
        games.push_back(loserTurn ? !winnerIsA : winnerIsA);
    }
    games.push_back(winnerIsA);
}

// Game points of one game as it goes on, the game's winner first.
const std::vector<std::vector<std::pair<const char*, const char*>>>& pointPatterns() {
    static const std::vector<std::vector<std::pair<const char*, const char*>>> patterns = {
        {{"0", "0"}, {"15", "0"}, {"30", "0"}, {"40", "0"}},
        {{"0", "0"}, {"15", "0"}, {"15", "15"}, {"30", "15"}, {"40", "15"}},
        {{"0", "0"},
         {"0", "15"},
         {"15", "15"},
         {"30", "15"},
         {"30", "30"},
         {"40", "30"},
         {"40", "40"},
         {"AD", "40"}},
    };
    return patterns;
}

// Player numbers run through the roster first and then through the guests, so the roster's size is
// the first guest. A number past both throws.
Json playerKey(int index) {
    const auto rosterSize = static_cast<int>(Roster::players().size());
    if (index >= rosterSize) {
        return ScheduleFeed::guests().at(static_cast<std::size_t>(index - rosterSize)).key;
    }
    // The player's API name, as the player list and profiles know her: so the app can tell
    // that a player of the order of play is the one followed from her profile.
    return Roster::players().at(static_cast<std::size_t>(index)).apiName;
}

}  // namespace

// The order counts: makeMatch addresses the two by position, as the roster's size and the one
// after it.
const std::vector<Guest>& ScheduleFeed::guests() {
    static const std::vector<Guest> list = {
        {"q1", "Maria-Magdalena", "Wójcik-Szczepańska", "LIE", true},
        {"q2", "Zoë", "Ångström", "KOS", false},
    };
    return list;
}

const std::string& ScheduleFeed::surnameOf(int player) {
    const auto& roster = Roster::players();
    const auto index = static_cast<std::size_t>(player);
    return index < roster.size() ? roster[index].surname
                                 : guests().at(index - roster.size()).surname;
}

// The day starts and the start time must be set before plan, since makeMatch reads both. With
// TODAY at 3 the days run from three before the start to three after it.
ScheduleFeed::ScheduleFeed(std::int64_t startMs) {
    const std::int64_t startSec = startMs / 1000;
    mStartSec = startSec;
    for (int day = 0; day < DAYS; ++day) {
        mDayStarts.push_back(localMidnight(startSec, day - TODAY));
    }
    plan();
}

void ScheduleFeed::plan() {
    const int count = static_cast<int>(Roster::players().size());
    for (int day = 0; day < DAYS; ++day) {
        std::vector<int> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        // A shuffle that repeats: players are ordered by a hash of day and number, so each day has
        // its own order and every run the same one.
        std::sort(order.begin(), order.end(), [day](int a, int b) {
            return mix(static_cast<std::uint64_t>(day), static_cast<std::uint64_t>(a)) <
                   mix(static_cast<std::uint64_t>(day), static_cast<std::uint64_t>(b));
        });
        // Shared by all courts of the day, so each match goes on in the order where the one before
        // stopped. Matches are stored by day, court and slot, and the reply counts on the slots of
        // a court being in sequence.
        std::size_t next = 0;
        for (int court = 0; court < COURTS; ++court) {
            for (int slot = 0; slot < SLOTS; ++slot) {
                mMatches.push_back(makeMatch(day, court, slot, order, next));
            }
        }
    }
}

MatchPlan ScheduleFeed::makeMatch(int day, int court, int slot, const std::vector<int>& order,
                                  std::size_t& next) const {
    MatchPlan match;
    // Counted from 1: day 3, court 0, slot 1 gives "m412". The key also seeds the match, so a
    // change to its form changes every result.
    match.key =
        "m" + std::to_string(day + 1) + std::to_string(court + 1) + std::to_string(slot + 1);
    match.day = day;
    match.court = court;
    match.slot = slot;
    match.seed = hashText(match.key);
    // Today's matches hang on the moment the server started, not on START_HOUR. With matches 100
    // minutes apart and at most 95 long, a court begun 130 minutes ago has finished its first
    // match and is 30 minutes into its second.
    const std::int64_t courtStart = day == TODAY ? mStartSec - STARTED_MINUTES_AGO[court] * 60
                                                 : dayStart(day) + START_HOUR[court] * 3600;
    match.startSec = courtStart + slot * SLOT_SPACING_SEC;
    // From 65 to 95 minutes, always below the slot spacing, so a match is over before the next on
    // its court begins.
    match.durationSec = (65 + static_cast<std::int64_t>(match.seed % 31)) * 60;
    match.follows = slot > 0;
    // The last match on court 2 is a double every day, the last on court 1 every other day.
    match.isDouble = slot == SLOTS - 1 && (court == 2 || (court == 1 && day % 2 == 1));
    const int players = match.isDouble ? 4 : 2;
    for (int i = 0; i < players; ++i) {
        // A day takes 26 or 28 places, depending on its doubles. The remainder starts the order
        // again when the roster has fewer players.
        match.players.push_back(order[next++ % order.size()]);
    }
    // The qualifiers play the second match on the centre court and the first on court 2.
    const auto rosterSize = static_cast<int>(Roster::players().size());
    // The guest replaces a player already drawn, so the places of all later matches stay as they
    // were. Both slots are singles, which makes index 1 the whole of team B and index 0 the whole
    // of team A.
    if (court == 0 && slot == 1) {
        match.players[1] = rosterSize;
    } else if (court == 2 && slot == 0) {
        match.players[0] = rosterSize + 1;
    }

    // Separate bits of the seed decide the winner, the number of sets and the set she loses. That
    // can only be the first or second, so a third set always goes to the winner of the match; -1
    // matches no set.
    const bool aWins = (match.seed >> 8) & 1;
    const bool threeSets = (match.seed >> 9) & 1;
    const int lostSet = threeSets ? static_cast<int>((match.seed >> 10) & 1) : -1;
    const int sets = threeSets ? 3 : 2;
    for (int set = 0; set < sets; ++set) {
        const SetScore result = SET_RESULTS[(match.seed >> (12 + 3 * set)) % 8];
        const bool winnerIsA = set == lostSet ? !aWins : aWins;
        // finalSets is written from A's side, so the winner-first result is swapped when B takes
        // the set. gamesWonByA must grow in the same step, because stateAt finds the set limits by
        // adding up finalSets.
        match.finalSets.push_back(winnerIsA ? result : SetScore{result.b, result.a});
        appendGames(match.gamesWonByA, result.a, result.b, winnerIsA);
    }
    // Only the duration shrinks; sets and games stay those of the full match, so play keeps its
    // normal pace until it stops. An 80-minute match is cut from 4800 to 2880 seconds.
    if (court == 1 && slot == 2) {
        match.retires = true;
        match.durationSec = match.durationSec * RETIREMENT_PERCENT / 100;
    }
    return match;
}

// Depends only on its arguments. The start second already counts as live and the end second as
// completed; before the start the defaults stand, with no sets and both points "0".
MatchState ScheduleFeed::stateAt(const MatchPlan& match, std::int64_t nowSec) {
    MatchState state;
    if (nowSec < match.startSec) {
        return state;
    }
    if (nowSec >= match.startSec + match.durationSec) {
        // Asks for the last second of play, which falls into the live branch below, so the call
        // goes one level deep. The points are then cleared, as no game is running any more.
        if (match.retires) {
            // The score as it stood when the match was given up.
            state = stateAt(match, match.startSec + match.durationSec - 1);
            state.status = MatchState::COMPLETED;
            state.ptA = "0";
            state.ptB = "0";
            return state;
        }
        state.status = MatchState::COMPLETED;
        state.sets = match.finalSets;
        return state;
    }
    state.status = MatchState::LIVE;
    const auto totalGames = static_cast<std::int64_t>(match.gamesWonByA.size());
    // Undoes the cut of a retired match, 2880 back to 4800 seconds, so that its games are spread
    // over the full length. Using the short duration would play all of them before the retirement.
    const std::int64_t planned =
        match.retires ? match.durationSec * 100 / RETIREMENT_PERCENT : match.durationSec;
    // Multiplying before dividing keeps the position exact in whole numbers. With 19 games in 4560
    // seconds, second 1000 gives 19000: 4 games played, and a remainder of 760, about a sixth of
    // the fifth game.
    const std::int64_t elapsed = (nowSec - match.startSec) * totalGames;
    const auto played = static_cast<std::size_t>(elapsed / planned);
    const double withinGame = static_cast<double>(elapsed % planned) / static_cast<double>(planned);

    // Finished sets stand as they ended; the set being played has the games so far (love-all
    // right after a set ended).
    std::size_t setStart = 0;
    // setStart is the index of the set's first game. As fewer games are played than the match has,
    // the loop always ends in an unfinished set, and sets after it are left out.
    for (const auto& finalSet : match.finalSets) {
        const auto setGames = static_cast<std::size_t>(finalSet.a + finalSet.b);
        if (played >= setStart + setGames) {
            state.sets.push_back(finalSet);
            setStart += setGames;
            continue;
        }
        SetScore current;
        for (std::size_t game = setStart; game < played; ++game) {
            (match.gamesWonByA[game] ? current.a : current.b) += 1;
        }
        state.sets.push_back(current);
        break;
    }

    // The hash of seed and game number keeps one pattern for the whole game, so its points only
    // move forward between two calls.
    const auto& pattern = pointPatterns()[mix(match.seed, played) % pointPatterns().size()];
    // The game's time is split evenly among the steps of the pattern; the upper limit keeps the
    // index on the last step should rounding reach the size.
    const auto step =
        std::min(pattern.size() - 1,
                 static_cast<std::size_t>(withinGame * static_cast<double>(pattern.size())));
    // The winner of the running game is already in the plan. The index is in range because played
    // stays below the number of games while the match is live.
    const bool aLeads = match.gamesWonByA[played];
    state.ptA = aLeads ? pattern[step].first : pattern[step].second;
    state.ptB = aLeads ? pattern[step].second : pattern[step].first;
    return state;
}

std::string ScheduleFeed::courtName(int court, const std::string& lang) {
    static const std::string CENTRE = "Centre Court";
    static const std::string COURT_1_DE = "Platz 1";
    static const std::string COURT_1_EN = "Court 1";
    static const std::string COURT_2_DE = "Platz 2";
    static const std::string COURT_2_EN = "Court 2";
    if (court == 0) {
        return CENTRE;
    }
    return court == 1 ? tr(lang, COURT_1_DE, COURT_1_EN) : tr(lang, COURT_2_DE, COURT_2_EN);
}

std::string ScheduleFeed::reply(const std::string& lang, std::int64_t nowMs) const {
    const std::int64_t nowSec = nowMs / 1000;
    Json sequences = Json::object();
    for (int day = 0; day < DAYS; ++day) {
        // Both forms the reply may use: a number and a numeric text.
        sequences["d" + std::to_string(day + 1)] =
            day % 2 == 0 ? Json(dayStart(day)) : Json(std::to_string(dayStart(day)));
    }
    Json players = Json::object();
    const auto& roster = Roster::players();
    // Lists everyone, whether drawn or not, under the same keys that the matches use for their
    // players.
    for (std::size_t i = 0; i < roster.size(); ++i) {
        players[playerKey(static_cast<int>(i)).get<std::string>()] = {
            {"forename", roster[i].forename},
            {"surname", roster[i].surname},
            {"country", roster[i].country}};
    }
    for (const auto& guest : guests()) {
        players[guest.key] = {
            {"forename", guest.forename}, {"surname", guest.surname}, {"country", guest.country}};
    }
    Json courts = Json::object();
    for (int court = 0; court < COURTS; ++court) {
        courts["c" + std::to_string(court + 1)] = courtName(court, lang);
    }

    Json matches = Json::object();
    Json days = Json::array();
    for (int day = 0; day < DAYS; ++day) {
        Json dayCourts = Json::array();
        for (int court = 0; court < COURTS; ++court) {
            Json keys = Json::array();
            std::int64_t courtTime = 0;
            // Goes through the whole plan for each court and keeps its matches in slot order, so
            // the first one found gives the court its time.
            for (const auto& match : mMatches) {
                if (match.day != day || match.court != court) {
                    continue;
                }
                if (keys.empty()) {
                    courtTime = match.startSec;
                }
                keys.push_back(match.key);
                const MatchState state = stateAt(match, nowSec);
                Json teamPlayers = Json::array();
                for (const int player : match.players) {
                    teamPlayers.push_back(playerKey(player));
                }
                Json sets = Json::array();
                for (std::size_t i = 0; i < state.sets.size(); ++i) {
                    // One side's games go out as text and the other's as a number, so a reader of
                    // the reply has to accept both forms. The set number counts from 1.
                    sets.push_back({{"a", std::to_string(state.sets[i].a)},
                                    {"b", state.sets[i].b},
                                    {"time", static_cast<int>(i + 1)}});
                }
                matches[match.key] = {{"status", std::to_string(state.status)},
                                      {"time", match.startSec},
                                      {"follows", match.follows ? "1" : "0"},
                                      {"ptA", state.ptA},
                                      {"ptB", state.ptB},
                                      {"players", teamPlayers},
                                      {"sets", sets},
                                      {"messages", Json::array()}};
            }
            dayCourts.push_back(
                {{"id", "c" + std::to_string(court + 1)}, {"time", courtTime}, {"matches", keys}});
        }
        days.push_back({{"sequence", "d" + std::to_string(day + 1)}, {"courts", dayCourts}});
    }
    Json reply = {{"sequence_map", sequences},
                  {"player_map", players},
                  {"match_map", matches},
                  {"court_map", courts},
                  {"days", days}};
    return reply.dump();
}

}  // namespace demo
