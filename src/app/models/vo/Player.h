/*
 * Holds what is known of a player as plain data, with no logic of its own. Texts are optional, so
 * null means no value; numbers start at 0, which cannot be told from a real zero. Records are
 * passed around as PlayerPtr, so a change is seen by everyone who holds the same one.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The app's one player record: the schedule fills the first four fields, the player list and
// the player profile the rest.
struct Player {
    std::optional<std::string> id;
    std::optional<std::string> forename;
    std::optional<std::string> surname;
    std::optional<std::string> country;
    // In a record built by the schedule, everything from here on keeps its default, null or 0.
    std::optional<std::string> apiName;
    std::optional<std::string> apiUrl;
    std::optional<std::string> imageUrl;
    std::optional<std::string> url;
    std::optional<std::string> facebookUrl;
    std::optional<std::string> twitterUrl;
    std::optional<std::string> wtaUrl;
    std::optional<std::string> countryLong;
    // Kept as text, not as a DateTime, so it must be parsed before any date comparison.
    std::optional<std::string> birthdate;
    std::optional<std::string> birthplace;
    std::optional<std::string> residence;
    std::optional<std::string> height;
    std::optional<std::string> weight;
    std::int32_t turnedPro = 0;
    std::optional<std::string> playhand;
    std::optional<std::string> privateInsights;
    std::optional<std::string> club;
    std::int32_t presentSingleRank = 0;
    std::int32_t presentDoubleRank = 0;
    std::int32_t bestSingleRank = 0;
    std::optional<std::string> bestSingleRankDate;
    std::int32_t bestDoubleRank = 0;
    std::optional<std::string> bestDoubleRankDate;
    std::int32_t wtaSingleTitles = 0;
    std::int32_t wtaDoubleTitles = 0;
    std::int32_t yearWtaSingleTitles = 0;
    std::int32_t yearWtaDoubleTitles = 0;
    std::int32_t grandSlamTitles = 0;
    std::int32_t singleMatchesWon = 0;
    std::int32_t singleMatchesLost = 0;
    std::int32_t doubleMatchesWon = 0;
    std::int32_t doubleMatchesLost = 0;
    // Text as well, unlike the counts around it, so it cannot be summed directly.
    std::optional<std::string> prizeMoney;
    std::int32_t yearSingleMatchesWon = 0;
    std::int32_t yearSingleMatchesLost = 0;
    std::int32_t yearDoubleMatchesWon = 0;
    std::int32_t yearDoubleMatchesLost = 0;
    std::optional<std::string> yearPrizeMoney;
};

using PlayerPtr = std::shared_ptr<Player>;
using PlayerList = std::vector<PlayerPtr>;

}  // namespace app
