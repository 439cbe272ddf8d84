#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Wraps every anchor element (with an href in single or double quotes, any case, across lines)
// in <font color="#..."> and, when `underline` is set, <u>, so that links look like links.
// None for an empty text.
std::optional<std::string> highlightHyperlinks(std::string_view html,
                                               std::uint32_t color = 0x0000FF,
                                               bool underline = false);

}  // namespace app
