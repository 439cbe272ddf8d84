/*
 * Looks up a day's courts by sequence id; the vector is copied, but its courts stay shared.
 */
#include "models/vo/Schedule.h"

namespace app {

std::optional<std::vector<CourtPtr>> Schedule::getCourtsOfDay(std::string_view sequence) const {
    for (const auto& day : days) {
        if (day && day->sequence && day->sequence->id == sequence) {
            return day->courts;
        }
    }
    return std::nullopt;
}

}  // namespace app
