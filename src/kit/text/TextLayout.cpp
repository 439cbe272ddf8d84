/*
 * Turns plain or marked-up text into positioned lines, character boxes and glyph runs ready for a
 * render list. Changed settings only raise a dirty flag, and the next call that needs a result
 * runs one pass: parse into styled characters, measure, break into lines, cut overlong lines,
 * position, then collect glyphs. The stages hand their results on through mutable members, so
 * their order is fixed. Wrapping asks the shared TextBreaks instance for break places. Positions
 * are relative to the text box; the transform is attached when the runs are appended.
 */
#include "kit/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "kit/text/TextBreaks.h"
#include "kit/text/TextParser.h"
#include "kit/text/Utf8.h"

namespace kit {

namespace {

// Drawn in front of a list item; not part of the rendered text.
constexpr char32_t BULLET[] = {0x2022, U' '};
// Ends a line cut to its box.
constexpr char32_t ELLIPSIS = 0x2026;

}  // namespace

TextLayout::TextLayout(platform::FontMetrics& metrics) : mMetrics(&metrics) {}

void TextLayout::setText(std::string_view utf8) {
    // The mode is part of the comparison: a string last set as markup has to be parsed again as
    // plain text, where an entity is several characters instead of one.
    if (!mHtml && mSource == utf8) {
        return;
    }
    mSource.assign(utf8);
    mHtml = false;
    invalidate();
}

void TextLayout::setHtmlText(std::string_view utf8) {
    if (mHtml && mSource == utf8) {
        return;
    }
    mSource.assign(utf8);
    mHtml = true;
    invalidate();
}

void TextLayout::setFormat(const TextFormat& format) {
    if (mFormat == format) {
        return;
    }
    mFormat = format;
    invalidate();
}

void TextLayout::setWordWrap(bool wordWrap) {
    if (mWordWrap == wordWrap) {
        return;
    }
    mWordWrap = wordWrap;
    invalidate();
}

void TextLayout::setMultiline(bool multiline) {
    if (mMultiline == multiline) {
        return;
    }
    mMultiline = multiline;
    invalidate();
}

void TextLayout::setTruncate(bool truncate) {
    if (mTruncate == truncate) {
        return;
    }
    mTruncate = truncate;
    invalidate();
}

void TextLayout::setLineCentres(const std::vector<float>& centres) {
    // NaN is a legal entry and differs from itself, so plain equality would mark the layout stale
    // on every call with the same list.
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (std::equal(centres.begin(), centres.end(), mLineCentres.begin(), mLineCentres.end(),
                   same)) {
        return;
    }
    mLineCentres = centres;
    invalidate();
}

void TextLayout::setWidth(float width) {
    // A NaN kept here would also defeat the equality check below and force a new layout on each
    // call.
    if (!std::isfinite(width)) {
        width = 0;
    }
    if (mWidth == width) {
        return;
    }
    mWidth = width;
    invalidate();
}

void TextLayout::update() const {
    // The flag falls only after layout() returns, so the stages must read the members directly: a
    // public getter called from inside them would start the layout again without end.
    if (mDirty) {
        layout();
        mDirty = false;
    }
}

void TextLayout::layout() const {
    {
        TextParser parser(*mMetrics, mFormat, mStyled);
        if (mHtml) {
            parser.parseHtml(mSource);
        } else {
            parser.parsePlain(mSource);
        }
    }
    mChars.assign(mStyled.chars);
    mLinks.assign(mStyled.links.begin(), mStyled.links.end());
    // Breaking reads the advances measured here, cutting changes the line widths that alignment
    // depends on, and the glyphs copy the final x and baseline.
    measureChars();
    breakLines();
    truncateLines();
    positionLines();
    buildRuns();
}

void TextLayout::measureChars() const {
    mStyleMetrics.clear();
    for (const auto& style : mStyled.styleTable) {
        StyleMetrics metrics;
        metrics.ascent = static_cast<float>(mMetrics->ascent(style.font));
        metrics.descent = static_cast<float>(mMetrics->descent(style.font));
        // The bullet and the space after it also set the hanging indent of the item's lines.
        metrics.bulletWidth = static_cast<float>(mMetrics->advance(style.font, BULLET[0]) +
                                                 mMetrics->advance(style.font, BULLET[1]));
        mStyleMetrics.push_back(metrics);
    }
    // Fresh records undo what the last layout did to them: advances widened by justification and
    // characters hidden by a cut.
    mCharInfo.assign(mChars.size(), CharInfo{});
    for (std::uint32_t i = 0; i < mChars.size(); ++i) {
        if (isBreak(i)) {
            continue;
        }
        // A default-ignorable character is visible with advance 0, so it has a box of no width; a
        // break has no box at all.
        mCharInfo[i].visible = true;
        if (TextBreaks::isIgnorable(mChars[i])) {
            continue;
        }
        const auto& font = mStyled.styleTable[mStyled.styles[i]].font;
        mCharInfo[i].advance = static_cast<float>(mMetrics->advance(font, mChars[i]));
    }
}

bool TextLayout::isBreak(std::uint32_t index) const {
    return (mStyled.flags[index] & StyledText::BREAK) != 0;
}

bool TextLayout::isSpace(std::uint32_t index) const {
    return mChars[index] == U' ' || mChars[index] == U'\t';
}

// Where a line that overflows at `overflow` ends: at the last break the Unicode rules allow,
// else (a word wider than the box) at the last character boundary before the overflow, and
// never before the line's first whole character.
std::uint32_t TextLayout::wrapEnd(std::uint32_t first, std::uint32_t overflow) const {
    auto& breaks = TextBreaks::instance();
    // The shared instance may hold another layout's text, so it gets mChars at the first overflow
    // of each breakLines() pass. It keeps a pointer to mChars, which must not change until the
    // lines are broken.
    if (!mBreaksFound) {
        breaks.setText(mChars);
        mBreaksFound = true;
    }
    if (const auto end = breaks.lineBreakBefore(first, overflow); end > first) {
        return end;
    }
    if (const auto end = breaks.characterBefore(first, overflow); end > first) {
        return end;
    }
    // This lies past `first` even when the box is narrower than one character; breakLines() relies
    // on that to move forward and end.
    return breaks.characterAfter(first);
}

void TextLayout::breakLines() const {
    mLines.clear();
    mLineInfo.clear();
    mBreaksFound = false;
    const bool wrap = mWordWrap && mMultiline && mWidth > 0;
    const auto count = static_cast<std::uint32_t>(mChars.size());
    const auto& bullets = mStyled.bullets;
    std::size_t nextBullet = 0;
    int itemBullet = -1;
    std::uint32_t first = 0;
    // Each line starts where the one before ended, so the lines cover all characters, spaces and
    // breaks included. Empty text gives no line, and a final break adds no blank one: "a\n" is one
    // line of two characters.
    while (first < count) {
        // Finds the last bullet at or before the line's start. Later lines of the same item find
        // it again and keep its indent, as long as their first character is flagged as inside an
        // item.
        while (nextBullet < bullets.size() && bullets[nextBullet].firstChar <= first) {
            itemBullet = static_cast<int>(nextBullet++);
        }
        bool inItem = itemBullet >= 0 && (mStyled.flags[first] & StyledText::LIST_ITEM) != 0;
        int bullet = inItem ? itemBullet : -1;
        float indent = 0;
        if (inItem) {
            indent = mStyleMetrics[bullets[static_cast<std::size_t>(bullet)].style].bulletWidth;
        }
        float available = mWidth - indent;
        float x = 0;
        std::uint32_t end = count;
        bool wrapped = false;
        for (std::uint32_t i = first; i < count; ++i) {
            if (isBreak(i)) {
                if (mMultiline) {
                    end = i + 1;
                    break;
                }
                continue;
            }
            float advance = mCharInfo[i].advance;
            if (isSpace(i)) {
                // Spaces hang past the edge.
                x += advance;
                continue;
            }
            // The first character stays whatever its width. With 30 available and advances of 10,
            // "abc def" reaches 30 at "c", the space hangs to 40 and "d" would end at 50:
            // wrapEnd(0, 4) returns 4, so the line is "abc " and "def" follows.
            if (wrap && i > first && x + advance > available + EPSILON) {
                end = wrapEnd(first, i);
                wrapped = true;
                break;
            }
            x += advance;
        }
        addLine(first, end, bullet, wrapped);
        first = end;
    }
}

void TextLayout::addLine(std::uint32_t first, std::uint32_t end, int bullet, bool wrapped) const {
    TextLine line;
    line.firstChar = first;
    line.charCount = end - first;
    LineInfo info;
    info.wrapped = wrapped;
    if (bullet >= 0) {
        const auto& item = mStyled.bullets[static_cast<std::size_t>(bullet)];
        const auto& metrics = mStyleMetrics[item.style];
        info.indent = metrics.bulletWidth;
        // Only the line that starts the item draws the bullet and counts its metrics in the
        // height; the item's other lines take just the indent.
        if (item.firstChar == first) {
            info.bullet = bullet;
            line.ascent = metrics.ascent;
            line.descent = metrics.descent;
        }
    }
    // Ends after the last character that is neither space nor break, so hanging spaces do not
    // shift centred or right-aligned text. Spaces and breaks still count for the height, which
    // gives a blank line the height of its break's style.
    info.inkEnd = first;
    for (std::uint32_t i = first; i < end; ++i) {
        const auto& metrics = mStyleMetrics[mStyled.styles[i]];
        line.ascent = std::max(line.ascent, metrics.ascent);
        line.descent = std::max(line.descent, metrics.descent);
        if (!isBreak(i) && !isSpace(i)) {
            info.inkEnd = i + 1;
        }
    }
    for (std::uint32_t i = first; i < info.inkEnd; ++i) {
        line.width += mCharInfo[i].advance;
    }
    line.height = line.ascent + line.descent;
    mLines.push_back(line);
    mLineInfo.push_back(info);
}

void TextLayout::truncateLines() const {
    if (!mTruncate || !(mWidth > 0)) {
        return;
    }
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        // The tolerance keeps rounding error alone from cutting a line that fits.
        if (mLineInfo[i].indent + mLines[i].width > mWidth + EPSILON) {
            truncateLine(i);
        }
    }
}

void TextLayout::truncateLine(std::size_t lineIndex) const {
    auto& line = mLines[lineIndex];
    auto& info = mLineInfo[lineIndex];
    const float available = mWidth - info.indent;
    auto ellipsisOf = [this](std::uint32_t index) {
        const auto& font = mStyled.styleTable[mStyled.styles[index]].font;
        return static_cast<float>(mMetrics->advance(font, ELLIPSIS));
    };
    // The ellipsis takes the look of the last character kept, so it is measured with it.
    std::uint32_t keep = line.firstChar;
    float x = 0;
    // With 50 available and advances of 10, the ellipsis included, "abc defgh" keeps "abc " at 40,
    // since 40 + 10 fits and 50 + 10 does not. The loop after this one drops the space, leaving
    // keep at 3, x at 30 and a line width of 40.
    for (std::uint32_t i = line.firstChar; i < info.inkEnd; ++i) {
        const float next = x + mCharInfo[i].advance;
        if (next + ellipsisOf(i) > available + EPSILON) {
            break;
        }
        x = next;
        keep = i + 1;
    }
    while (keep > line.firstChar && (isSpace(keep - 1) || isBreak(keep - 1))) {
        --keep;
        x -= mCharInfo[keep].advance;
    }
    // When no character fits, the ellipsis stands alone in the style of the line's first
    // character, which exists because breakLines() makes no line without characters.
    const std::uint32_t styleChar = keep > line.firstChar ? keep - 1 : line.firstChar;
    for (std::uint32_t i = keep; i < line.firstChar + line.charCount; ++i) {
        mCharInfo[i].visible = false;
    }
    info.inkEnd = keep;
    info.ellipsisStyle = static_cast<int>(mStyled.styles[styleChar]);
    info.ellipsisAdvance = ellipsisOf(styleChar);
    line.width = x + info.ellipsisAdvance;
}

void TextLayout::positionLines() const {
    mTextWidth = 0;
    // The widest line must be known before any line is placed, because it stands in for a missing
    // box width.
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        mTextWidth = std::max(mTextWidth, mLineInfo[i].indent + mLines[i].width);
    }
    float boxWidth = mWidth > 0 ? mWidth : mTextWidth;
    float y = 0;
    const auto& aligns = mStyled.aligns;
    std::size_t nextAlign = 0;
    TextAlign align = mFormat.align;
    const float leading = std::isfinite(mFormat.leading) ? mFormat.leading : 0;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        // The changes ascend, so one forward pass is enough: the last one at or before the line's
        // first character applies until the next.
        while (nextAlign < aligns.size() && aligns[nextAlign].firstChar <= mLines[i].firstChar) {
            align = aligns[nextAlign++].align;
        }
        if (i < mLineCentres.size() && std::isfinite(mLineCentres[i])) {
            y = mLineCentres[i] - mLines[i].height / 2;
        }
        mLines[i].y = y;
        y += mLines[i].height + leading;
        positionChars(i, boxWidth, align);
    }
    // With a strongly negative leading a later line can end above an earlier one.
    mTextHeight = 0;
    // Counted from the top of the box: a lone line at y 40 and 20 high gives 60.
    for (const auto& line : mLines) {
        mTextHeight = std::max(mTextHeight, line.y + line.height);
    }
}

void TextLayout::positionChars(std::size_t lineIndex, float boxWidth, TextAlign align) const {
    auto& line = mLines[lineIndex];
    const auto& info = mLineInfo[lineIndex];
    // Clamped so that a line wider than the box starts at its indent under any alignment. With a
    // box of 100, an indent of 20 and a width of 50 the slack is 30: centred text starts at 35,
    // right-aligned text at 50.
    float slack = std::max(0.0f, boxWidth - info.indent - line.width);
    float offset = 0;
    float spaceExtra = 0;
    switch (align) {
        case TextAlign::Left:
            break;
        case TextAlign::Center:
            offset = slack / 2;
            break;
        case TextAlign::Right:
            offset = slack;
            break;
        case TextAlign::Justify:
            spaceExtra = justifyExtra(lineIndex, slack);
            break;
    }
    line.x = info.indent + offset;
    float x = line.x;
    std::uint32_t end = line.firstChar + line.charCount;
    for (std::uint32_t i = line.firstChar; i < end; ++i) {
        auto& ch = mCharInfo[i];
        ch.line = static_cast<std::uint32_t>(lineIndex);
        // The space itself is widened, so the character boxes stay adjacent and a point between
        // two words still hits the space. Spaces past the ink keep their width.
        if (spaceExtra > 0 && i < info.inkEnd && isSpace(i)) {
            ch.advance += spaceExtra;
            line.width += spaceExtra;
        }
        ch.x = x;
        x += ch.advance;
    }
}

float TextLayout::justifyExtra(std::size_t lineIndex, float slack) const {
    // Only lines that wrap are stretched; a paragraph's last line stays left.
    const auto& line = mLines[lineIndex];
    const auto& info = mLineInfo[lineIndex];
    std::uint32_t spaces = 0;
    for (std::uint32_t i = line.firstChar; i < info.inkEnd; ++i) {
        spaces += isSpace(i) ? 1 : 0;
    }
    // A slack of 20 over 4 spaces gives 5 each. A wrapped line that is one long word has none, and
    // the check also prevents a division by zero.
    if (!info.wrapped || spaces == 0) {
        return 0;
    }
    return slack / static_cast<float>(spaces);
}

void TextLayout::buildRuns() const {
    mRuns.clear();
    mGlyphs.clear();
    for (std::size_t l = 0; l < mLines.size(); ++l) {
        const auto& line = mLines[l];
        const auto& info = mLineInfo[l];
        float baseline = line.y + line.ascent;
        if (info.bullet >= 0) {
            startRun(mStyled.bullets[static_cast<std::size_t>(info.bullet)].style);
            // The line's x already includes the indent, so the bullet moves with the aligned text.
            addGlyph(BULLET[0], line.x - info.indent, baseline);
        }
        bool lineStart = true;
        for (std::uint32_t i = line.firstChar; i < info.inkEnd; ++i) {
            if (isBreak(i) || TextBreaks::isIgnorable(mChars[i])) {
                continue;
            }
            std::uint32_t style = mStyled.styles[i];
            // A new line opens a new run even when the style is unchanged, so a run stays within
            // one line and apart from the bullet.
            if (lineStart || style != mRunStyle) {
                startRun(style);
                lineStart = false;
            }
            addGlyph(mChars[i], mCharInfo[i].x, baseline);
        }
        if (info.ellipsisStyle >= 0) {
            const auto style = static_cast<std::uint32_t>(info.ellipsisStyle);
            // The ellipsis joins the open run if the style matches; on a line that drew no
            // character it needs a run of its own.
            if (lineStart || style != mRunStyle) {
                startRun(style);
            }
            const float x = info.inkEnd > line.firstChar
                                ? mCharInfo[info.inkEnd - 1].x + mCharInfo[info.inkEnd - 1].advance
                                : line.x;
            addGlyph(ELLIPSIS, x, baseline);
        }
    }
}

void TextLayout::startRun(std::uint32_t style) const {
    const auto& textStyle = mStyled.styleTable[style];
    TextGlyphRun run;
    run.font = textStyle.font;
    run.color = textStyle.color;
    run.underline = textStyle.underline;
    // Runs are consecutive slices of mGlyphs, and addGlyph() extends only the last one, so a run
    // must be started before its first glyph is added.
    run.glyphBegin = static_cast<std::uint32_t>(mGlyphs.size());
    mRuns.push_back(run);
    mRunStyle = style;
}

void TextLayout::addGlyph(char32_t codepoint, float x, float y) const {
    mGlyphs.push_back({codepoint, x, y});
    ++mRuns.back().glyphCount;
}

float TextLayout::textWidth() const {
    update();
    return mTextWidth;
}

float TextLayout::textHeight() const {
    update();
    return mTextHeight;
}

const std::vector<TextLine>& TextLayout::lines() const {
    update();
    return mLines;
}

const std::vector<TextLink>& TextLayout::links() const {
    update();
    return mLinks;
}

const std::vector<TextGlyphRun>& TextLayout::runs() const {
    update();
    return mRuns;
}

const std::vector<platform::Glyph>& TextLayout::glyphs() const {
    update();
    return mGlyphs;
}

const std::u32string& TextLayout::renderedChars() const {
    update();
    return mChars;
}

std::string TextLayout::renderedText() const {
    update();
    std::string text;
    text.reserve(mChars.size());
    for (char32_t codepoint : mChars) {
        utf8::append(text, codepoint);
    }
    return text;
}

std::string TextLayout::shownText() const {
    update();
    std::string text;
    text.reserve(mChars.size());
    for (std::size_t l = 0; l < mLines.size(); ++l) {
        const auto& line = mLines[l];
        const auto& info = mLineInfo[l];
        const std::uint32_t end = line.firstChar + line.charCount;
        const bool cut = info.ellipsisStyle >= 0;
        for (std::uint32_t i = line.firstChar; i < (cut ? info.inkEnd : end); ++i) {
            utf8::append(text, mChars[i]);
        }
        if (cut) {
            utf8::append(text, ELLIPSIS);
            // The break was cut off with the rest of the line; putting it back keeps the next line
            // apart.
            if (end > line.firstChar && isBreak(end - 1)) {
                utf8::append(text, mChars[end - 1]);
            }
        }
    }
    return text;
}

std::uint32_t TextLayout::charCount() const {
    update();
    return static_cast<std::uint32_t>(mChars.size());
}

std::optional<platform::Rect> TextLayout::getCharBoundaries(std::uint32_t index) const {
    update();
    if (index >= mCharInfo.size() || !mCharInfo[index].visible) {
        return std::nullopt;
    }
    const auto& ch = mCharInfo[index];
    const auto& line = mLines[ch.line];
    return platform::Rect{ch.x, line.y, ch.advance, line.height};
}

int TextLayout::getCharIndexAtPoint(float x, float y) const {
    update();
    for (const auto& line : mLines) {
        if (y < line.y || y >= line.y + line.height) {
            continue;
        }
        std::uint32_t end = line.firstChar + line.charCount;
        for (std::uint32_t i = line.firstChar; i < end; ++i) {
            const auto& ch = mCharInfo[i];
            // Both ranges are half-open, so a point on a shared edge belongs to the right or lower
            // box. Characters of no width are not hit, and a point on an ellipsis gives -1.
            if (ch.visible && x >= ch.x && x < ch.x + ch.advance) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    return -1;
}

int TextLayout::getLineIndexOfChar(std::uint32_t index) const {
    update();
    // Breaks and characters cut off have a line too, although they have no box.
    if (index >= mCharInfo.size()) {
        return -1;
    }
    return static_cast<int>(mCharInfo[index].line);
}

void TextLayout::appendTo(platform::RenderList& list, const platform::Matrix& transform,
                          float alpha) const {
    update();
    for (const auto& run : mRuns) {
        platform::RenderCommand command;
        command.kind = platform::RenderCommand::Kind::Glyphs;
        command.transform = transform;
        command.alpha = alpha;
        command.color = run.color;
        command.font = run.font;
        command.underline = run.underline;
        // Rebases the run to the list, before its glyphs are inserted: with 40 glyphs already
        // there, the first run begins at 40 whatever follows.
        command.glyphBegin = static_cast<std::uint32_t>(list.glyphs.size());
        command.glyphCount = run.glyphCount;
        list.commands.push_back(command);
        auto begin = mGlyphs.begin() + run.glyphBegin;
        list.glyphs.insert(list.glyphs.end(), begin, begin + run.glyphCount);
    }
}

}  // namespace kit
