#pragma once

#include <cstdint>
#include <memory>

namespace app {

// The games of one set.
struct MatchSet {
    std::int32_t pointsA = 0;
    std::int32_t pointsB = 0;
    std::int32_t time = 0;
};

using MatchSetPtr = std::shared_ptr<MatchSet>;

}  // namespace app
