#pragma once

#include <cstdint>
#include <string>

namespace kit {

enum class TextAlign : std::uint8_t { Left, Center, Right, Justify };

// How a text looks before any markup changes it: the base style of every character.
struct TextFormat {
    std::string font;  // face name (a theme face or "GothicNonCFF"); empty: the default face
    float size = 12;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    TextAlign align = TextAlign::Left;
    float leading = 0;  // extra space between lines; negative values pull lines together
    // The factor the sizes that markup gives (<font size>) are set at, so a larger-text setting
    // reaches them as it reaches `size`.
    float markupScale = 1;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace kit
