#pragma once

#include <cstdint>
#include <string>

namespace platform {

using FontFaceId = std::uint16_t;

struct FontSpec {
    FontFaceId face = 0;
    float size = 12;  // points
    bool bold = false;
    bool italic = false;
};

// Measures text exactly as the Renderer will draw it.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Maps a face name ("GothicNonCFF", the theme's faces) to an id; unknown names get the
    // default face. Stable for the run.
    virtual FontFaceId faceId(const std::string& name) = 0;
    virtual double advance(const FontSpec& font, char32_t codepoint) = 0;
    virtual double ascent(const FontSpec& font) = 0;
    virtual double descent(const FontSpec& font) = 0;
};

}  // namespace platform
