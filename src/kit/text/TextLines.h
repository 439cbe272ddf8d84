#pragma once

#include <cstdint>
#include <string>

#include "platform/FontMetrics.h"

namespace kit {

// One laid-out line. Coordinates are in the layout's own space: (0, 0) is the top left of
// the text box, y grows downwards.
struct TextLine {
    float x = 0;       // left edge of the first character: alignment offset and list indent
    float y = 0;       // top of the line
    float width = 0;   // ink advance of the line, trailing spaces and breaks excluded
    float height = 0;  // ascent + descent of the tallest characters on the line
    float ascent = 0;  // baseline = y + ascent
    float descent = 0;
    std::uint32_t firstChar = 0;  // index into the rendered text
    std::uint32_t charCount = 0;  // rendered characters on the line, its break included
};

// A link of the HTML text, by rendered character index (first and last inclusive).
struct TextLink {
    std::string href;
    std::uint32_t firstChar = 0;
    std::uint32_t lastChar = 0;
};

// Glyphs of one line that share one look; glyphBegin/glyphCount index glyphs().
struct TextGlyphRun {
    platform::FontSpec font;
    std::uint32_t color = 0;
    bool underline = false;
    std::uint32_t glyphBegin = 0;
    std::uint32_t glyphCount = 0;
};

}  // namespace kit
