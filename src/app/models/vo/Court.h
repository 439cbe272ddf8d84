#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/vo/DateTime.h"
#include "models/vo/Match.h"

namespace app {

// A court on one day of play, with that day's matches in order of play.
struct Court {
    std::string id;
    std::string name;
    DateTime time = DateTime::fromUnixSeconds(0);
    std::vector<MatchPtr> matches;
};

using CourtPtr = std::shared_ptr<Court>;

}  // namespace app
