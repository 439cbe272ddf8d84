#pragma once

#include <cstdint>
#include <string>

#include "ScheduleFeed.h"

namespace demo {

// The newsticker: the live scores of the moment and a rotating tournament notice, new every
// minute; every third minute the messages link to the live scores, every fifth to the news.
class LiveMessageFeed {
public:
    static constexpr std::int64_t CHANGE_EVERY_MS = 60000;
    static constexpr int SCORES_ITEM = 3;
    static constexpr int NEWS_ITEM = 5;

    explicit LiveMessageFeed(const ScheduleFeed& schedule) : mSchedule(schedule) {}

    std::string reply(const std::string& lang, std::int64_t nowMs) const;

private:
    const ScheduleFeed& mSchedule;
};

}  // namespace demo
