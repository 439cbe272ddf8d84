#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

// A backend address: API base, call, API key, the fixed segment 1, then the segments in order.
// Outside text (ids from replies, menu parameters) placed in a path segment: everything but
// letters, digits and "-_.~" percent-encoded, and a dot segment written encoded, so the text
// can never add segments, a query or a fragment, or climb out of the call's path.
std::string pathSegment(std::string_view text);

std::string apiUrl(std::string_view call, std::initializer_list<std::string> segments);

}  // namespace app
