#pragma once

#include <map>
#include <string>

#include "platform/FontMetrics.h"

namespace sim {

// Round-number metrics for the text engine's own tests and the fuzzer, where arithmetic that
// can be checked by hand matters more than real glyphs: every character advances half the
// font size (bold: 0.6), ascent 0.8, descent 0.2 of the size; line breaks advance nothing.
// The simulated device measures with the real fonts (SimFontMetrics).
class FixedFontMetrics : public platform::FontMetrics {
public:
    static constexpr double ADVANCE = 0.5;
    static constexpr double BOLD_ADVANCE = 0.6;
    static constexpr double ASCENT = 0.8;
    static constexpr double DESCENT = 0.2;

    platform::FontFaceId faceId(const std::string& name) override;
    double advance(const platform::FontSpec& font, char32_t codepoint) override;
    double ascent(const platform::FontSpec& font) override { return font.size * ASCENT; }
    double descent(const platform::FontSpec& font) override { return font.size * DESCENT; }

private:
    std::map<std::string, platform::FontFaceId> mFaces;
};

}  // namespace sim
