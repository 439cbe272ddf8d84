#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/text/TextFormat.h"
#include "kit/text/TextLines.h"
#include "platform/FontMetrics.h"

namespace kit {

// The look of a run of characters once markup has been applied.
struct TextStyle {
    platform::FontSpec font;
    std::uint32_t color = 0;
    bool underline = false;

    bool operator==(const TextStyle& other) const {
        return font.face == other.font.face && font.size == other.font.size &&
               font.bold == other.font.bold && font.italic == other.font.italic &&
               color == other.color && underline == other.underline;
    }
};

// A list item's bullet, drawn in front of the item's first character.
struct TextBullet {
    std::uint32_t firstChar = 0;
    std::uint32_t style = 0;
};

// From this character on, lines are aligned so (a paragraph's own alignment).
struct TextAlignChange {
    std::uint32_t firstChar = 0;
    TextAlign align = TextAlign::Left;
};

// The rendered characters with their styles, before line breaking. Parallel arrays, one
// entry per rendered character.
struct StyledText {
    static constexpr std::uint8_t BREAK = 1;      // paragraph end, <br>, list-item end, newline
    static constexpr std::uint8_t LIST_ITEM = 2;  // inside a list item: hanging indent

    std::u32string chars;
    std::vector<std::uint32_t> styles;  // index into styleTable
    std::vector<std::uint8_t> flags;
    std::vector<TextStyle> styleTable;
    std::vector<TextLink> links;
    std::vector<TextBullet> bullets;
    std::vector<TextAlignChange> aligns;  // by first character, ascending

    void clear() {
        chars.clear();
        styles.clear();
        flags.clear();
        styleTable.clear();
        links.clear();
        bullets.clear();
        aligns.clear();
    }
};

}  // namespace kit
