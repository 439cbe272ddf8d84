/*
 * Measures characters and hands out the raw fonts to draw them with, loading each face on first
 * use and keeping what it finds. A request goes from the FontSpec to its style, then to the glyph
 * record that says which face has the character, and from there to an advance or a sized font.
 * Base fonts are held at a pixel size equal to their units per em, so Qt's figures come out in
 * design units; size divided by units per em turns them into points. The caches are filled by
 * lookups and never trimmed.
 */
#include "DesktopFontMetrics.h"

#include <QFile>
#include <QFont>
#include <cstring>

#include "platform/FontFiles.h"

namespace desktop {

namespace {
// Uses the exact bits of the size as the key, so 12 and 12.5 get separate fonts and nothing is
// rounded together.
std::uint32_t sizeKey(float size) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    return bits;
}
}  // namespace

DesktopFontMetrics::DesktopFontMetrics() = default;

platform::FontFaceId DesktopFontMetrics::faceId(const std::string& name) {
    return platform::FontFiles::faceOf(name);
}

DesktopFontMetrics::Style& DesktopFontMetrics::style(const platform::FontSpec& font) {
    const int index = platform::FontFiles::styleIndex(font);
    if (!mLoaded[index]) {
        // Set before loading and whatever comes of it, so a style without a usable font is not
        // looked for again at each measurement.
        mLoaded[index] = true;
        load(mStyles[index], index, font.bold, font.italic);
    }
    return mStyles[index];
}

void DesktopFontMetrics::load(Style& style, int index, bool bold, bool italic) {
    const auto path = QString::fromStdString(platform::FontFiles::path(index));
    if (QFile::exists(path)) {
        style.base = QRawFont(path, 1000, QFont::PreferNoHinting);
        style.file = path.toStdString();
    }
    // Reached with a missing file as well as with one Qt could not read; the system's match for
    // the family then stands in.
    if (!style.base.isValid()) {
        QFont fallback(QString::fromLatin1(platform::FontFiles::family(index)));
        fallback.setBold(bold);
        fallback.setItalic(italic);
        fallback.setPixelSize(1000);
        fallback.setHintingPreference(QFont::PreferNoHinting);
        style.base = QRawFont::fromFont(fallback);
        // The path may have been noted above for a file that failed to load.
        style.file.clear();
    }
    if (!style.base.isValid()) {
        // With no font at all the defaults of Style stay: at size 10 the ascent is 800 * 10 / 1000
        // = 8 and the descent 2.
        return;
    }
    style.unitsPerEm = style.base.unitsPerEm() > 0 ? style.base.unitsPerEm() : 1000;
    // Must come before the ascent and descent are read, as both follow the pixel size. In a face
    // of 2048 units per em, an ascent of 1536 units gives 12 points at size 16.
    style.base.setPixelSize(style.unitsPerEm);
    style.ascentUnits = style.base.ascent();
    style.descentUnits = style.base.descent();
}

// Loads a fallback slot at most once. A slot whose file is missing or unreadable keeps an invalid
// base, in which indexIn finds nothing, so the search moves on.
DesktopFontMetrics::Face& DesktopFontMetrics::fallback(int slot) {
    auto& face = mFallbacks[static_cast<std::size_t>(slot)];
    if (face.tried) {
        return face;
    }
    face.tried = true;
    const auto path = QString::fromStdString(platform::FontFiles::fallbackPath(slot));
    if (QFile::exists(path)) {
        face.base = QRawFont(path, 1000, QFont::PreferNoHinting);
    }
    if (face.base.isValid()) {
        face.unitsPerEm = face.base.unitsPerEm() > 0 ? face.base.unitsPerEm() : 1000;
        face.base.setPixelSize(face.unitsPerEm);
    }
    return face;
}

// Returns 0, the index fonts reserve for a missing glyph, both for an invalid font and for a
// character the font lacks.
quint32 DesktopFontMetrics::indexIn(const QRawFont& font, char32_t codepoint) {
    if (!font.isValid()) {
        return 0;
    }
    const char32_t ucs4[1] = {codepoint};
    // A character above U+FFFF takes two UTF-16 units in the QString but is still one character,
    // so the first index is the one wanted.
    const auto indexes = font.glyphIndexesForString(QString::fromUcs4(ucs4, 1));
    return indexes.isEmpty() ? 0 : indexes.front();
}

DesktopFontMetrics::GlyphRef DesktopFontMetrics::glyph(const platform::FontSpec& font,
                                                       char32_t codepoint) {
    auto& s = style(font);
    auto it = s.glyphs.find(codepoint);
    if (it != s.glyphs.end()) {
        return it->second;
    }
    GlyphRef ref;
    ref.index = indexIn(s.base, codepoint);
    // Stops at the first face that has the character. If none has it, the record stays at the
    // style's own face with index 0, and that answer is cached too.
    for (int f = 0; ref.index == 0 && s.base.isValid() && f < platform::FontFiles::FALLBACK_COUNT;
         ++f) {
        const int slot = platform::FontFiles::fallbackSlot(f, font.bold);
        const quint32 found = indexIn(fallback(slot).base, codepoint);
        if (found != 0) {
            // Shifted by one because 0 means the style's own face: slot 2 is stored as face 3.
            ref.face = slot + 1;
            ref.index = found;
        }
    }
    return s.glyphs.emplace(codepoint, ref).first->second;
}

quint32 DesktopFontMetrics::glyphIndex(const platform::FontSpec& font, char32_t codepoint) {
    return glyph(font, codepoint).index;
}

double DesktopFontMetrics::advance(const platform::FontSpec& font, char32_t codepoint) {
    // Line breaks take no width, whatever glyph a font may have for them.
    if (codepoint == U'\n' || codepoint == U'\r') {
        return 0;
    }
    auto& s = style(font);
    auto it = s.advances.find(codepoint);
    if (it == s.advances.end()) {
        // Half an em stands in when the style has no font: 500 of 1000 units, or 10 points at size
        // 20.
        Advance a{s.unitsPerEm / 2, s.unitsPerEm};
        if (s.base.isValid()) {
            const GlyphRef ref = glyph(font, codepoint);
            const QRawFont* face = &s.base;
            if (ref.face != OWN_FACE) {
                // Read without fallback(): glyph() named this face only after finding the
                // character in it, so the slot is already loaded.
                const auto& other = mFallbacks[static_cast<std::size_t>(ref.face - 1)];
                face = &other.base;
                // Faces may differ in units per em, so the advance must be divided by that of the
                // face it came from: 500 of 1000 and 1024 of 2048 are nearly the same width.
                a.unitsPerEm = other.unitsPerEm;
            }
            const auto advances = face->advancesForGlyphIndexes(QList<quint32>{ref.index},
                                                                QRawFont::UseDesignMetrics);
            a.units = advances.isEmpty() ? a.units : advances.front().x();
        }
        it = s.advances.emplace(codepoint, a).first;
    }
    // The cached advance holds no size, so one entry serves them all: 1024 units of 2048 give 6
    // points at size 12 and 12 at size 24.
    return it->second.units * font.size / it->second.unitsPerEm;
}

// Taken from the style's own face even when a fallback draws some characters, so those do not
// change the ascent.
double DesktopFontMetrics::ascent(const platform::FontSpec& font) {
    auto& s = style(font);
    return s.ascentUnits * font.size / s.unitsPerEm;
}

double DesktopFontMetrics::descent(const platform::FontSpec& font) {
    auto& s = style(font);
    return s.descentUnits * font.size / s.unitsPerEm;
}

double DesktopFontMetrics::underlinePosition(const platform::FontSpec& font) {
    auto& s = style(font);
    // Without a font the line lies a tenth of the size down: 2 points at size 20.
    return s.base.isValid() ? s.base.underlinePosition() * font.size / s.unitsPerEm
                            : font.size * 0.1;
}

double DesktopFontMetrics::lineThickness(const platform::FontSpec& font) {
    auto& s = style(font);
    return s.base.isValid() ? s.base.lineThickness() * font.size / s.unitsPerEm : font.size * 0.05;
}

const QRawFont& DesktopFontMetrics::sized(std::unordered_map<std::uint32_t, QRawFont>& cache,
                                          const QRawFont& base, float size) {
    const auto key = sizeKey(size);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // Resizes a copy, as the base must stay at its units-per-em size for measuring. The
        // reference returned outlasts later insertions, since an unordered_map does not move its
        // elements.
        QRawFont font = base;
        if (font.isValid()) {
            font.setPixelSize(size);
        }
        it = cache.emplace(key, font).first;
    }
    return it->second;
}

// Expects the face number from glyph() for the same FontSpec: a glyph index means something only
// in the face it was found in.
const QRawFont& DesktopFontMetrics::rawFont(const platform::FontSpec& font, int face) {
    if (face != OWN_FACE) {
        auto& other = fallback(face - 1);
        return sized(other.sized, other.base, font.size);
    }
    auto& s = style(font);
    return sized(s.sized, s.base, font.size);
}

std::string DesktopFontMetrics::sourceOf(const platform::FontSpec& font) {
    return style(font).file;
}

}  // namespace desktop
