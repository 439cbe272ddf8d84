#pragma once

#include <memory>
#include <string>

#include "models/vo/DateTime.h"

namespace app {

// A day of play.
struct Sequence {
    std::string id;
    DateTime date = DateTime::fromUnixSeconds(0);
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace app
