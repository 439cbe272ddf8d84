#pragma once

#include <QRawFont>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/FontFiles.h"
#include "platform/FontMetrics.h"

namespace desktop {

// Fonts from the files platform::FontFiles names (the simulator measures the same files).
// Metrics are unhinted design metrics, so a layout made in points
// scales to any pixel size; the renderer draws with the very same QRawFont objects. A character
// the style's face lacks is measured and drawn in the first fallback face that has it.
class DesktopFontMetrics : public platform::FontMetrics {
public:
    DesktopFontMetrics();

    platform::FontFaceId faceId(const std::string& name) override;
    double advance(const platform::FontSpec& font, char32_t codepoint) override;
    double ascent(const platform::FontSpec& font) override;
    double descent(const platform::FontSpec& font) override;

    // The face a glyph is drawn with: the style's own, or fallback slot `face - 1`.
    static constexpr int OWN_FACE = 0;
    struct GlyphRef {
        int face = OWN_FACE;
        quint32 index = 0;
    };

    // The font a glyph run of `font` is drawn with (pixel size = the FontSpec's size in points).
    const QRawFont& rawFont(const platform::FontSpec& font, int face = OWN_FACE);
    GlyphRef glyph(const platform::FontSpec& font, char32_t codepoint);
    quint32 glyphIndex(const platform::FontSpec& font, char32_t codepoint);
    double underlinePosition(const platform::FontSpec& font);
    double lineThickness(const platform::FontSpec& font);
    // The file a style was loaded from; empty when the system's fallback is in use.
    std::string sourceOf(const platform::FontSpec& font);

private:
    // An advance in the design units of the face that draws the glyph.
    struct Advance {
        double units = 0;
        double unitsPerEm = 1000;
    };
    struct Face {
        bool tried = false;
        QRawFont base;  // at its units-per-em size: advances in design units
        double unitsPerEm = 1000;
        std::unordered_map<std::uint32_t, QRawFont> sized;  // by float bits of the size
    };
    struct Style {
        QRawFont base;  // at its units-per-em size: advances in design units
        std::string file;
        double unitsPerEm = 1000;
        double ascentUnits = 800;
        double descentUnits = 200;
        std::unordered_map<char32_t, GlyphRef> glyphs;
        std::unordered_map<char32_t, Advance> advances;
        std::unordered_map<std::uint32_t, QRawFont> sized;  // by float bits of the size
    };

    Style& style(const platform::FontSpec& font);
    void load(Style& style, int index, bool bold, bool italic);
    Face& fallback(int slot);
    static quint32 indexIn(const QRawFont& font, char32_t codepoint);
    static const QRawFont& sized(std::unordered_map<std::uint32_t, QRawFont>& cache,
                                 const QRawFont& base, float size);

    std::array<Style, 8> mStyles;
    std::array<bool, 8> mLoaded{};
    std::array<Face, platform::FontFiles::FALLBACK_SLOTS> mFallbacks;
};

}  // namespace desktop
