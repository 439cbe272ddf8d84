#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct SetScore {
    int a = 0;
    int b = 0;
    bool operator==(const SetScore&) const = default;
};

// One match of the demo draw: when it starts, how long it lasts and how it ends. What the
// scoreboard shows at any moment follows from these.
struct MatchPlan {
    std::string key;
    int day = 0;
    int court = 0;
    int slot = 0;
    std::int64_t startSec = 0;
    std::int64_t durationSec = 0;
    bool follows = false;
    bool isDouble = false;
    bool retires = false;      // one player gives up: completed with the last set unfinished
    std::vector<int> players;  // roster indices: team A, then team B
    std::vector<SetScore> finalSets;
    std::vector<bool> gamesWonByA;  // every game in the order played
    std::uint64_t seed = 0;
};

struct MatchState {
    static constexpr int SCHEDULED = 0;
    static constexpr int LIVE = 1;
    static constexpr int COMPLETED = 2;

    int status = SCHEDULED;
    std::vector<SetScore> sets;
    std::string ptA = "0";
    std::string ptB = "0";
};

// A player who is in the draw but not in the player list: qualifiers with long, accented names
// and a country the app's atlas has no flag of.
struct Guest {
    std::string key;
    std::string forename;
    std::string surname;
    std::string country;
    bool flagUploaded = false;  // without one the app shows its empty flag
};

// The order of play: seven days around the day the server started, three courts, four matches
// on each, the first of a court at a set time and the others following it. Matches go from
// scheduled to live to completed as the clock passes them. On the day the server started every
// court is already under way, so the live scores have something to show at any hour; one
// match a day ends in a retirement.
class ScheduleFeed {
public:
    static constexpr int DAYS = 7;
    static constexpr int TODAY = 3;
    static constexpr int COURTS = 3;
    static constexpr int SLOTS = 4;
    static constexpr std::int64_t SLOT_SPACING_SEC = 100 * 60;

    // A match that ends in a retirement stops at this share of its planned length.
    static constexpr std::int64_t RETIREMENT_PERCENT = 60;

    explicit ScheduleFeed(std::int64_t startMs);

    const std::vector<MatchPlan>& matches() const { return mMatches; }
    // Local midnight of a day of play, in Unix seconds.
    std::int64_t dayStart(int day) const { return mDayStarts.at(static_cast<std::size_t>(day)); }

    static MatchState stateAt(const MatchPlan& match, std::int64_t nowSec);
    static const std::vector<Guest>& guests();
    // The surname of a player of a match: a roster index, or past the roster a guest.
    static const std::string& surnameOf(int player);
    static std::string courtName(int court, const std::string& lang);

    // The getschedule reply (both modes carry the same draw and scores).
    std::string reply(const std::string& lang, std::int64_t nowMs) const;

private:
    void plan();
    MatchPlan makeMatch(int day, int court, int slot, const std::vector<int>& order,
                        std::size_t& next) const;

    std::vector<std::int64_t> mDayStarts;
    std::int64_t mStartSec = 0;
    std::vector<MatchPlan> mMatches;
};

}  // namespace demo
