#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit::utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. An invalid or cut sequence (stray
// continuation byte, overlong form, surrogate, beyond U+10FFFF, truncated) yields U+FFFD and
// consumes only its maximal valid prefix, so decoding always moves forward.
char32_t decode(std::string_view text, std::size_t& pos);

void append(std::string& out, char32_t codepoint);

}  // namespace kit::utf8
