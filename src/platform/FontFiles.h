#pragma once

#include <string>

#include "platform/FontMetrics.h"

namespace platform {

// The font files every text is measured and drawn with, from Debian's fonts-urw-base35: the
// theme's faces are Nimbus Sans, "GothicNonCFF" is URW Gothic. The window and the simulator
// both read these, so a text wraps in the simulator exactly where it wraps in the window.
class FontFiles {
public:
    static constexpr FontFaceId DEFAULT_FACE = 0;
    static constexpr FontFaceId GOTHIC_FACE = 1;
    static constexpr const char* GOTHIC_NAME = "GothicNonCFF";
    static constexpr const char* DIRECTORY = "/usr/share/fonts/opentype/urw-base35/";
    static constexpr int STYLE_COUNT = 8;

    // The face a name stands for: "GothicNonCFF" or the default face.
    static FontFaceId faceOf(const std::string& name) {
        return name == GOTHIC_NAME ? GOTHIC_FACE : DEFAULT_FACE;
    }
    // 0..STYLE_COUNT-1: face, bold, italic.
    static int styleIndex(const FontSpec& font) {
        const int face = font.face == GOTHIC_FACE ? 1 : 0;
        return face * 4 + (font.bold ? 2 : 0) + (font.italic ? 1 : 0);
    }
    static std::string path(int styleIndex) { return std::string(DIRECTORY) + file(styleIndex); }
    static const char* file(int styleIndex) {
        static constexpr const char* FILES[STYLE_COUNT] = {
            "NimbusSans-Regular.otf",    "NimbusSans-Italic.otf",    "NimbusSans-Bold.otf",
            "NimbusSans-BoldItalic.otf", "URWGothic-Book.otf",       "URWGothic-BookOblique.otf",
            "URWGothic-Demi.otf",        "URWGothic-DemiOblique.otf"};
        return FILES[styleIndex];
    }
    // The faces a character the theme's face lacks is set in, tried in this order (the first
    // that has a glyph for it wins), from Debian's fonts-dejavu-core (Greek, Cyrillic, Hebrew,
    // Arabic and most symbols, with a bold), fonts-droid-fallback (Chinese, Japanese, Korean in
    // one small file) and fonts-symbola (emoji and pictographs, in outlines of one colour).
    // Their line metrics are not used: a line keeps the height of the theme's face.
    static constexpr int FALLBACK_COUNT = 3;
    // 0..FALLBACK_SLOTS-1: fallback face, bold.
    static constexpr int FALLBACK_SLOTS = FALLBACK_COUNT * 2;
    static int fallbackSlot(int fallback, bool bold) { return fallback * 2 + (bold ? 1 : 0); }
    static std::string fallbackPath(int slot) {
        static constexpr const char* FILES[FALLBACK_SLOTS] = {
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
            "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
            "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
            "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"};
        return FILES[slot];
    }
    // The family the desktop asks its font system for when a file is missing.
    static const char* family(int styleIndex) {
        return styleIndex < 4 ? "Nimbus Sans" : "URW Gothic";
    }
};

}  // namespace platform
