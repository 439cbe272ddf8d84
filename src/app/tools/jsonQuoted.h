#pragma once

#include <string>
#include <string_view>

namespace app {

// A text as a JSON string literal, quotes included, for the few files the app writes itself.
std::string jsonQuoted(std::string_view text);

}  // namespace app
