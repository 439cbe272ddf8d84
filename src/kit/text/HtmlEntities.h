#pragma once

#include <optional>
#include <string_view>

namespace kit {

// The code point of a named character entity (the name between '&' and ';', case-sensitive):
// the XML five, the Latin-1 set and the common typographic ones. None for an unknown name.
std::optional<char32_t> namedEntity(std::string_view name);

}  // namespace kit
