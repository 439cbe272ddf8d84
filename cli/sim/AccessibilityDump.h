#pragma once

#include <nlohmann/json.hpp>

namespace kit::access {
class Accessibility;
}

namespace velantis_sim {

// The accessible tree as a screen reader finds it: every element with its role, name, value,
// states, rect (stage points) and actions, nested as read; the focus, whether its ring shows,
// and what the live regions told.
nlohmann::json accessibilityJson(kit::access::Accessibility& accessibility);

}  // namespace velantis_sim
