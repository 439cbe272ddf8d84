#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "FixedFontMetrics.h"
#include "platform/FontFiles.h"
#include "platform/FontMetrics.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace sim {

// The simulated device's metrics: the window's font files (platform::FontFiles) read with
// FreeType, with the rules the window's font engine follows, so a text wraps here exactly
// where it wraps in the window. Advances are unhinted design advances without pair kerning,
// because the window places every glyph at the advance the layout gave it. A character the face
// lacks takes its advance from the first fallback face that has it, as the window draws it. A
// missing font file falls back to the fixed metrics (and says so on standard error).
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
    // An advance in the design units of the face that draws the glyph.
    struct Advance {
        double units = 0;
        double unitsPerEm = 1000;
    };
    struct Fallback {
        bool tried = false;
        double unitsPerEm = 1000;
        std::unique_ptr<FT_FaceRec_, FaceCloser> face;
    };
    struct Style {
        bool tried = false;
        bool valid = false;
        double unitsPerEm = 1000;
        double ascentUnits = 0;
        double descentUnits = 0;
        std::unordered_map<char32_t, Advance> advances;
        std::unique_ptr<FT_FaceRec_, FaceCloser> face;
    };

    Style& style(const platform::FontSpec& font);
    void load(Style& style, int index);
    Advance advanceOf(Style& style, const platform::FontSpec& font, char32_t codepoint);
    FT_FaceRec_* fallback(int slot);
    bool startLibrary();

    // Declared first: the faces are closed before their library.
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> mLibrary;
    std::array<Style, 8> mStyles;
    std::array<Fallback, platform::FontFiles::FALLBACK_SLOTS> mFallbacks;
    FixedFontMetrics mFallback;
};

}  // namespace sim
