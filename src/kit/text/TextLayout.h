#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/text/TextFormat.h"
#include "platform/FontMetrics.h"
#include "platform/RenderList.h"

namespace kit {

// One laid-out line. Coordinates are in the layout's own space: (0, 0) is the top left of
// the text box, y grows downwards.
struct TextLine {
    float x = 0;       // left edge of the first glyph (alignment offset, bullet included)
    float y = 0;       // top of the line
    float width = 0;   // ink advance of the line, trailing spaces and breaks excluded
    float height = 0;  // ascent + descent of the tallest characters on the line
    float ascent = 0;  // baseline = y + ascent
    float descent = 0;
    std::uint32_t firstChar = 0;  // index into the rendered text
    std::uint32_t charCount = 0;  // rendered characters on the line, its break included
};

// A link of the HTML text, by rendered character index (first and last inclusive).
struct TextLink {
    std::string href;
    std::uint32_t firstChar = 0;
    std::uint32_t lastChar = 0;
};

// Glyphs of one line that share one look; glyphBegin/glyphCount index glyphs().
struct TextGlyphRun {
    platform::FontSpec font;
    std::uint32_t color = 0;
    bool underline = false;
    std::uint32_t glyphBegin = 0;
    std::uint32_t glyphCount = 0;
};

// The text layout engine for plain text and the HTML subset (b, i, u, br, p, li, font with
// color/size/face/weight, a with href, character entities). The rendered text is what is
// shown, one entry per Unicode code point: each entity is one character, and each paragraph
// end, <br> and list-item end is one "\n". List bullets are drawn but are not characters of
// the rendered text, so indices stay in step with the characters of the source.
//
// Setters only mark the layout stale; every getter lays out again on demand. The metrics are
// borrowed and must outlive the layout.
class TextLayout {
public:
    explicit TextLayout(platform::FontMetrics& metrics);

    void setText(std::string_view utf8);      // plain text: no markup, no entities
    void setHtmlText(std::string_view utf8);  // the HTML subset
    void setFormat(const TextFormat& format);
    void setWordWrap(bool wordWrap);
    void setMultiline(bool multiline);  // single line: breaks are kept as characters only
    // The box width: wrapping (with word wrap) and alignment. 0 or less: no fixed width, lines
    // are aligned within the widest line.
    void setWidth(float width);

    const std::string& source() const { return mSource; }
    bool isHtml() const { return mHtml; }
    const TextFormat& format() const { return mFormat; }
    bool wordWrap() const { return mWordWrap; }
    bool multiline() const { return mMultiline; }
    float width() const { return mWidth; }

    // Lays out now if anything changed since the last layout (getters call it themselves).
    void update() const;

    float textWidth() const;   // widest line
    float textHeight() const;  // top of the first line to the bottom of the last
    const std::vector<TextLine>& lines() const;
    const std::vector<TextLink>& links() const;
    const std::vector<TextGlyphRun>& runs() const;
    const std::vector<platform::Glyph>& glyphs() const;  // x: pen position, y: baseline

    const std::u32string& renderedChars() const;
    std::string renderedText() const;  // UTF-8
    std::uint32_t charCount() const;

    // The box of a rendered character: its advance wide, its line's height high. None for an
    // index out of range and for an invisible character (a line break).
    std::optional<platform::Rect> getCharBoundaries(std::uint32_t index) const;
    // The character whose box contains the point, or -1.
    int getCharIndexAtPoint(float x, float y) const;
    // The line holding a character, or -1.
    int getLineIndexOfChar(std::uint32_t index) const;

    // Appends one Glyphs command per run at `transform`; allocates nothing when the list has
    // the capacity.
    void appendTo(platform::RenderList& list, const platform::Matrix& transform,
                  float alpha = 1) const;

private:
    struct CharInfo {
        float x = 0;
        float advance = 0;
        std::uint32_t line = 0;
        bool visible = false;
    };

    void invalidate() { mDirty = true; }
    void layout() const;

    platform::FontMetrics* mMetrics;
    std::string mSource;
    bool mHtml = false;
    TextFormat mFormat;
    bool mWordWrap = false;
    bool mMultiline = true;
    float mWidth = 0;

    mutable bool mDirty = true;
    mutable float mTextWidth = 0;
    mutable float mTextHeight = 0;
    mutable std::u32string mChars;
    mutable std::vector<CharInfo> mCharInfo;
    mutable std::vector<TextLine> mLines;
    mutable std::vector<TextLink> mLinks;
    mutable std::vector<TextGlyphRun> mRuns;
    mutable std::vector<platform::Glyph> mGlyphs;
};

}  // namespace kit
