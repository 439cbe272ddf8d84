/*
 * Pairs a day of play with its courts, all shared; sequence may be null.
 */
#pragma once

#include <memory>
#include <vector>

#include "models/vo/Court.h"
#include "models/vo/Sequence.h"

namespace app {

struct ScheduleDay {
    SequencePtr sequence;
    std::vector<CourtPtr> courts;
};

using ScheduleDayPtr = std::shared_ptr<ScheduleDay>;

}  // namespace app
