/*
 * Measures each glyph once in the font's design units and scales the result on every call as units
 * times size divided by units per em. Metric calls reach their font through style, which loads a
 * style on first use, from its file or else from the system's fonts. Each style carries its own
 * caches of glyph indexes, advances and sized fonts. When no font can be had at all, default
 * proportions keep layout working.
 */
#include "DesktopFontMetrics.h"

#include <QFile>
#include <QFont>
#include <cstring>

#include "platform/FontFiles.h"

namespace desktop {

namespace {
// The exact bits serve as the map key, so sizes share a font only when they are identical, with no
// rounding.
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
        // Set before loading, so a style without a usable font is not tried again on every call.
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
    // Covers both a missing file and one that Qt cannot read.
    if (!style.base.isValid()) {
        QFont fallback(QString::fromLatin1(platform::FontFiles::family(index)));
        fallback.setBold(bold);
        fallback.setItalic(italic);
        fallback.setPixelSize(1000);
        fallback.setHintingPreference(QFont::PreferNoHinting);
        style.base = QRawFont::fromFont(fallback);
        style.file.clear();
    }
    if (!style.base.isValid()) {
        // The defaults stay in force: 800 and 200 of 1000 units, so size 10 gets an ascent of 8
        // and a descent of 2.
        return;
    }
    style.unitsPerEm = style.base.unitsPerEm() > 0 ? style.base.unitsPerEm() : 1000;
    // At this pixel size one pixel equals one design unit, so the ascent and descent must be read
    // after it. With 2048 units per em, an advance of 1024 at size 16 gives 1024 * 16 / 2048 = 8.
    style.base.setPixelSize(style.unitsPerEm);
    style.ascentUnits = style.base.ascent();
    style.descentUnits = style.base.descent();
}

quint32 DesktopFontMetrics::glyphIndex(const platform::FontSpec& font, char32_t codepoint) {
    auto& s = style(font);
    auto it = s.glyphs.find(codepoint);
    if (it != s.glyphs.end()) {
        return it->second;
    }
    quint32 index = 0;
    if (s.base.isValid()) {
        const char32_t ucs4[1] = {codepoint};
        const auto indexes = s.base.glyphIndexesForString(QString::fromUcs4(ucs4, 1));
        // Index 0 is the missing glyph; it is cached like any other, so an unsupported character
        // is looked up once.
        index = indexes.isEmpty() ? 0 : indexes.front();
    }
    s.glyphs.emplace(codepoint, index);
    return index;
}

double DesktopFontMetrics::advance(const platform::FontSpec& font, char32_t codepoint) {
    if (codepoint == U'\n' || codepoint == U'\r') {
        return 0;
    }
    auto& s = style(font);
    auto it = s.advances.find(codepoint);
    if (it == s.advances.end()) {
        // Half an em stands in when the font gives no advance, which is 10 at size 20.
        double units = s.unitsPerEm / 2;
        if (s.base.isValid()) {
            const quint32 index = glyphIndex(font, codepoint);
            const auto advances =
                s.base.advancesForGlyphIndexes(QList<quint32>{index}, QRawFont::UseDesignMetrics);
            units = advances.isEmpty() ? units : advances.front().x();
        }
        it = s.advances.emplace(codepoint, units).first;
    }
    return it->second * font.size / s.unitsPerEm;
}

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
    return s.base.isValid() ? s.base.underlinePosition() * font.size / s.unitsPerEm
                            : font.size * 0.1;
}

double DesktopFontMetrics::lineThickness(const platform::FontSpec& font) {
    auto& s = style(font);
    return s.base.isValid() ? s.base.lineThickness() * font.size / s.unitsPerEm : font.size * 0.05;
}

const QRawFont& DesktopFontMetrics::rawFont(const platform::FontSpec& font) {
    auto& s = style(font);
    const auto key = sizeKey(font.size);
    auto it = s.sized.find(key);
    if (it == s.sized.end()) {
        // The copy shares its data with the base until resized, so the base keeps its design size.
        // References to map elements survive later insertions, so a returned font stays valid
        // while other sizes are added.
        QRawFont sized = s.base;
        if (sized.isValid()) {
            sized.setPixelSize(font.size);
        }
        it = s.sized.emplace(key, sized).first;
    }
    return it->second;
}

std::string DesktopFontMetrics::sourceOf(const platform::FontSpec& font) {
    return style(font).file;
}

}  // namespace desktop
