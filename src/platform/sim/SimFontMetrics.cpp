/*
 * Measures text from font files through FreeType, loading each style's file the first time that
 * style is asked for. style() picks the slot and lets load() fill it once; advance(), ascent() and
 * descent() then scale the stored design units by the font size, or hand over to the fixed metrics
 * when the file could not be read. Advances go through advanceOf(), which also searches the
 * fallback faces and remembers its answer per style and code point. Library, styles and fallbacks
 * are filled lazily without locking, so even a measuring call changes shared state.
 */
#include "SimFontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cstdio>

#include "platform/FontFiles.h"

namespace sim {

namespace {
// OS/2 fsSelection: the font asks for its typographic line metrics.
constexpr unsigned USE_TYPO_METRICS = 1u << 7;
constexpr char32_t NO_BREAK_SPACE = 0xA0;
constexpr char32_t TAB = 0x09;
}  // namespace

void SimFontMetrics::LibraryCloser::operator()(FT_LibraryRec_* library) const {
    // FreeType frees the faces still open along with their library, so a face closed after this
    // would be freed twice.
    FT_Done_FreeType(library);
}

void SimFontMetrics::FaceCloser::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

platform::FontFaceId SimFontMetrics::faceId(const std::string& name) {
    return platform::FontFiles::faceOf(name);
}

bool SimFontMetrics::loaded(const platform::FontSpec& font) {
    return style(font).valid;
}

SimFontMetrics::Style& SimFontMetrics::style(const platform::FontSpec& font) {
    // The index goes into an array of eight styles without a check, so styleIndex() must stay
    // within 0 to 7.
    const int index = platform::FontFiles::styleIndex(font);
    auto& s = mStyles[static_cast<std::size_t>(index)];
    if (!s.tried) {
        // Set before loading, so a missing file is tried and reported once, not at each
        // measurement.
        s.tried = true;
        load(s, index);
    }
    return s;
}

// Line metrics as the window's font engine takes them: the OS/2 typographic values when the
// font asks for them, else its Windows values, else the horizontal header's.
bool SimFontMetrics::startLibrary() {
    if (mLibrary) {
        return true;
    }
    // A failed start leaves mLibrary empty, so the next style or fallback to load tries again.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "velantis-sim: FreeType could not be started\n");
        return false;
    }
    mLibrary.reset(library);
    return true;
}

// Opens a fallback face on first use. After a failure the slot stays empty and later calls return
// null at once, which advanceOf() takes as "has no such glyph".
FT_Face SimFontMetrics::fallback(int slot) {
    auto& f = mFallbacks[static_cast<std::size_t>(slot)];
    if (f.tried) {
        return f.face.get();
    }
    f.tried = true;
    const std::string path = platform::FontFiles::fallbackPath(slot);
    FT_Face face = nullptr;
    if (!startLibrary() || FT_New_Face(mLibrary.get(), path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "velantis-sim: cannot read %s; its characters go missing\n",
                     path.c_str());
        return nullptr;
    }
    f.face.reset(face);
    // A face that gives no em size gets 1000, because advance() divides by this number.
    f.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    return face;
}

void SimFontMetrics::load(Style& style, int index) {
    if (!startLibrary()) {
        return;
    }
    const std::string path = platform::FontFiles::path(index);
    FT_Face face = nullptr;
    if (FT_New_Face(mLibrary.get(), path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "velantis-sim: cannot read %s; measuring with fixed widths\n",
                     path.c_str());
        return;
    }
    style.face.reset(face);
    // Valid from here on: the early returns below keep the face's own ascender and descender as
    // the line metrics.
    style.valid = true;
    style.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    style.ascentUnits = face->ascender;
    // FreeType's descender is negative below the baseline, while descentUnits is a positive
    // distance: -500 becomes 500. The typographic descender below is negated likewise;
    // usWinDescent is positive already.
    style.descentUnits = -face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a face without an OS/2 table with version 0xFFFF.
    if (!os2 || os2->version == 0xFFFF) {
        return;
    }
    const bool hasTypo = os2->sTypoAscender != 0 || os2->sTypoDescender != 0;
    const bool hasWin = os2->usWinAscent != 0 || os2->usWinDescent != 0;
    if (!hasTypo || !hasWin) {
        return;
    }
    if (os2->fsSelection & USE_TYPO_METRICS) {
        style.ascentUnits = os2->sTypoAscender;
        style.descentUnits = -os2->sTypoDescender;
    } else {
        style.ascentUnits = os2->usWinAscent;
        style.descentUnits = os2->usWinDescent;
    }
}

// A code point the font lacks takes the glyph the window's engine takes: a space for a
// no-break space or a tab, else the glyph of the first fallback face that has one, else the
// font's "missing" glyph.
SimFontMetrics::Advance SimFontMetrics::advanceOf(Style& style, const platform::FontSpec& font,
                                                  char32_t codepoint) {
    // Needs a valid style, since a null face would reach FreeType. The cache can ignore the font
    // size because it holds unscaled design units.
    auto it = style.advances.find(codepoint);
    if (it != style.advances.end()) {
        return it->second;
    }
    FT_Face face = style.face.get();
    Advance result;
    result.unitsPerEm = style.unitsPerEm;
    FT_UInt glyph = FT_Get_Char_Index(face, codepoint);
    if (glyph == 0 && (codepoint == NO_BREAK_SPACE || codepoint == TAB)) {
        glyph = FT_Get_Char_Index(face, U' ');
    }
    for (int f = 0; glyph == 0 && f < platform::FontFiles::FALLBACK_COUNT; ++f) {
        const int slot = platform::FontFiles::fallbackSlot(f, font.bold);
        FT_Face other = fallback(slot);
        const FT_UInt found = other ? FT_Get_Char_Index(other, codepoint) : 0;
        if (found != 0) {
            // Face, glyph and em size must change together: a glyph index means nothing in another
            // face, and the two faces may have different units per em. If no fallback has the
            // character, glyph 0 of the style's own face is measured.
            face = other;
            glyph = found;
            result.unitsPerEm = mFallbacks[static_cast<std::size_t>(slot)].unitsPerEm;
        }
    }
    FT_Fixed units = 0;
    // With FT_LOAD_NO_SCALE the advance comes in whole font units, with no size set on the face
    // and no hinting.
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) != 0) {
        units = 0;
    }
    result.units = static_cast<double>(units);
    return style.advances.emplace(codepoint, result).first->second;
}

double SimFontMetrics::advance(const platform::FontSpec& font, char32_t codepoint) {
    if (codepoint == U'\n' || codepoint == U'\r') {
        return 0;
    }
    auto& s = style(font);
    if (!s.valid) {
        return mFallback.advance(font, codepoint);
    }
    const Advance a = advanceOf(s, font, codepoint);
    // For example, 1024 units in a face of 2048 units per em at size 20 give an advance of 10.
    return a.units * font.size / a.unitsPerEm;
}

double SimFontMetrics::ascent(const platform::FontSpec& font) {
    auto& s = style(font);
    return s.valid ? s.ascentUnits * font.size / s.unitsPerEm : mFallback.ascent(font);
}

double SimFontMetrics::descent(const platform::FontSpec& font) {
    auto& s = style(font);
    return s.valid ? s.descentUnits * font.size / s.unitsPerEm : mFallback.descent(font);
}

}  // namespace sim
