#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/text/StyledText.h"
#include "kit/text/TextFormat.h"
#include "kit/text/TextLines.h"
#include "platform/FontMetrics.h"
#include "platform/RenderList.h"

namespace kit {

// The text layout engine for plain text and the HTML subset (b, i, u, br, p, li, font with
// color/size/face/weight, a with href, character entities). The rendered text is what is
// shown, one entry per Unicode code point: each entity is one character, and each paragraph
// end, <br> and list-item end is one "\n". List bullets are drawn but are not characters of
// the rendered text, so indices stay in step with the characters of the source.
//
// Setters only mark the layout stale (setting an equal value does nothing); every getter
// lays out again on demand. The metrics are borrowed and must outlive the layout.
class TextLayout {
public:
    explicit TextLayout(platform::FontMetrics& metrics);

    void setText(std::string_view utf8);      // plain text: no markup, no entities
    void setHtmlText(std::string_view utf8);  // the HTML subset
    void setFormat(const TextFormat& format);
    void setWordWrap(bool wordWrap);
    void setMultiline(bool multiline);  // single line: breaks are kept as characters only
    // A line wider than the box (a width is needed) ends at the last character that still fits
    // with an ellipsis after it; the characters cut off stay in the rendered text but are not
    // drawn and have no box. Lines that wrap never need it.
    void setTruncate(bool truncate);
    // The box width: wrapping (with word wrap) and alignment. 0 or less: no fixed width, lines
    // are aligned within the widest line.
    void setWidth(float width);
    // Centres line i on the height centres[i] of the box (NaN: the line follows the one before
    // as usual), for a text whose lines stand beside other things; the lines after a centred
    // one follow it.
    void setLineCentres(const std::vector<float>& centres);

    const std::string& source() const { return mSource; }
    bool isHtml() const { return mHtml; }
    const TextFormat& format() const { return mFormat; }
    bool wordWrap() const { return mWordWrap; }
    bool multiline() const { return mMultiline; }
    bool truncate() const { return mTruncate; }
    float width() const { return mWidth; }
    const std::vector<float>& lineCentres() const { return mLineCentres; }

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
    // The rendered text as a reader sees it (UTF-8): a cut line ends in the ellipsis drawn.
    std::string shownText() const;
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
    static constexpr float EPSILON = 1e-3f;

    struct CharInfo {
        float x = 0;
        float advance = 0;
        std::uint32_t line = 0;
        bool visible = false;
    };

    struct LineInfo {
        float indent = 0;
        int bullet = -1;  // index into the bullets drawn in front of this line
        bool wrapped = false;
        std::uint32_t inkEnd = 0;  // end of the characters drawn: trailing spaces dropped
        int ellipsisStyle = -1;    // the style of the ellipsis ending a cut line; -1: none
        float ellipsisAdvance = 0;
    };

    struct StyleMetrics {
        float ascent = 0;
        float descent = 0;
        float bulletWidth = 0;
    };

    void invalidate() { mDirty = true; }
    void layout() const;
    void measureChars() const;
    void breakLines() const;
    std::uint32_t wrapEnd(std::uint32_t first, std::uint32_t overflow) const;
    void addLine(std::uint32_t first, std::uint32_t end, int bullet, bool wrapped) const;
    void truncateLines() const;
    void truncateLine(std::size_t lineIndex) const;
    void positionLines() const;
    void positionChars(std::size_t lineIndex, float boxWidth, TextAlign align) const;
    float justifyExtra(std::size_t lineIndex, float slack) const;
    void buildRuns() const;
    void startRun(std::uint32_t style) const;
    void addGlyph(char32_t codepoint, float x, float y) const;
    bool isBreak(std::uint32_t index) const;
    bool isSpace(std::uint32_t index) const;

    platform::FontMetrics* mMetrics;
    std::string mSource;
    bool mHtml = false;
    TextFormat mFormat;
    bool mWordWrap = false;
    bool mMultiline = true;
    bool mTruncate = false;
    float mWidth = 0;
    std::vector<float> mLineCentres;

    mutable bool mDirty = true;
    mutable float mTextWidth = 0;
    mutable float mTextHeight = 0;
    mutable StyledText mStyled;
    mutable std::vector<StyleMetrics> mStyleMetrics;
    mutable std::u32string mChars;
    mutable std::vector<CharInfo> mCharInfo;
    // Whether TextBreaks holds this layout's text: handed over on the first wrap of a layout.
    mutable bool mBreaksFound = false;
    mutable std::vector<TextLine> mLines;
    mutable std::vector<LineInfo> mLineInfo;
    mutable std::vector<TextLink> mLinks;
    mutable std::vector<TextGlyphRun> mRuns;
    mutable std::vector<platform::Glyph> mGlyphs;
    mutable std::uint32_t mRunStyle = 0;
};

}  // namespace kit
