#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// A text of the language files with "{0}", "{1}", ... replaced by the values in order; a
// placeholder without a value stays as it is.
std::string fillPlaceholders(std::string_view text, const std::vector<std::string>& values);

}  // namespace app
