#pragma once

#include <simdjson.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Numbers of valid JSON that the JSON reader refuses (integers beyond 64 bits, magnitudes
// beyond a double) read as a script runtime's Number reads them: the nearest double, and
// ±Infinity or ±0 past a double's range.

struct ReadableNumbers {
    // The text with every such number written in a form the reader takes; an overflowing one
    // stands as 0.0 until patchInfinities puts its infinity in.
    std::string text;
    struct Infinity {
        std::size_t ordinal;  // which number of the document, counted from 0 in text order
        bool negative;
    };
    std::vector<Infinity> infinities;
};

ReadableNumbers readableNumbers(std::string_view json);

// Puts the infinities into the document parsed from ReadableNumbers::text.
void patchInfinities(simdjson::dom::document& document,
                     const std::vector<ReadableNumbers::Infinity>& infinities);

}  // namespace app
