#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "models/vo/ScheduleDay.h"

namespace app {

// The days of play in the order to show them.
struct Schedule {
    std::vector<ScheduleDayPtr> days;

    // The courts of the first day of that sequence id, or nullopt when no day has it.
    std::optional<std::vector<CourtPtr>> getCourtsOfDay(std::string_view sequence) const;
};

using SchedulePtr = std::shared_ptr<Schedule>;

}  // namespace app
