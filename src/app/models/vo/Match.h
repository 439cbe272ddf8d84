#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/vo/DateTime.h"
#include "models/vo/MatchSet.h"
#include "models/vo/Player.h"

namespace app {

// One match of the order of play; courts of several days may share the same object.
struct Match {
    static constexpr std::int32_t STATUS_SCHEDULED = 0;
    static constexpr std::int32_t STATUS_LIVE = 1;
    static constexpr std::int32_t STATUS_COMPLETED = 2;

    std::string id;
    DateTime time = DateTime::fromUnixSeconds(0);
    bool follows = false;
    std::int32_t status = STATUS_SCHEDULED;
    std::string ptA = "0";
    std::string ptB = "0";
    // Team A first, then team B; more than two players make a double.
    std::vector<PlayerPtr> players;
    std::vector<MatchSet> sets;
    std::vector<std::string> messages;
};

using MatchPtr = std::shared_ptr<Match>;

}  // namespace app
