/*
 * Numbers font faces by name in order of first request and derives each advance from size and
 * weight alone.
 */
#include "FixedFontMetrics.h"

namespace sim {

platform::FontFaceId FixedFontMetrics::faceId(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    auto it = mFaces.find(name);
    if (it != mFaces.end()) {
        return it->second;
    }
    // Starts at 1, since 0 is the empty name's id.
    auto id = static_cast<platform::FontFaceId>(mFaces.size() + 1);
    mFaces.emplace(name, id);
    return id;
}

double FixedFontMetrics::advance(const platform::FontSpec& font, char32_t codepoint) {
    if (codepoint == U'\n' || codepoint == U'\r') {
        return 0;
    }
    return font.size * (font.bold ? BOLD_ADVANCE : ADVANCE);
}

}  // namespace sim
