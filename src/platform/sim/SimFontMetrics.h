#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "FixedFontMetrics.h"
#include "platform/FontMetrics.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace sim {

// The simulated device's metrics: the window's font files (platform::FontFiles) read with
// FreeType, with the rules the window's font engine follows, so a text wraps here exactly
// where it wraps in the window. Advances are unhinted design advances without pair kerning,
// because the window places every glyph at the advance the layout gave it. A missing font
// file falls back to the fixed metrics (and says so on standard error).
class SimFontMetrics : public platform::FontMetrics {
public:
    platform::FontFaceId faceId(const std::string& name) override;
    double advance(const platform::FontSpec& font, char32_t codepoint) override;
    double ascent(const platform::FontSpec& font) override;
    double descent(const platform::FontSpec& font) override;

    // Whether the style of `font` was read from its file.
    bool loaded(const platform::FontSpec& font);

private:
    struct LibraryCloser {
        void operator()(FT_LibraryRec_* library) const;
    };
    struct FaceCloser {
        void operator()(FT_FaceRec_* face) const;
    };
    struct Style {
        bool tried = false;
        bool valid = false;
        double unitsPerEm = 1000;
        double ascentUnits = 0;
        double descentUnits = 0;
        std::unordered_map<char32_t, double> advances;  // design units
        std::unique_ptr<FT_FaceRec_, FaceCloser> face;
    };

    Style& style(const platform::FontSpec& font);
    void load(Style& style, int index);
    double advanceUnits(Style& style, char32_t codepoint);

    // Declared first: the faces are closed before their library.
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> mLibrary;
    std::array<Style, 8> mStyles;
    FixedFontMetrics mFallback;
};

}  // namespace sim
