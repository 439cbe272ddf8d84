#include "kit/text/TextLayout.h"

namespace kit {

TextLayout::TextLayout(platform::FontMetrics& metrics) : mMetrics(&metrics) {}

void TextLayout::setText(std::string_view utf8) {
    mSource.assign(utf8);
    mHtml = false;
    invalidate();
}

void TextLayout::setHtmlText(std::string_view utf8) {
    mSource.assign(utf8);
    mHtml = true;
    invalidate();
}

void TextLayout::setFormat(const TextFormat& format) {
    mFormat = format;
    invalidate();
}

void TextLayout::setWordWrap(bool wordWrap) {
    mWordWrap = wordWrap;
    invalidate();
}

void TextLayout::setMultiline(bool multiline) {
    mMultiline = multiline;
    invalidate();
}

void TextLayout::setWidth(float width) {
    mWidth = width;
    invalidate();
}

void TextLayout::update() const {
    if (mDirty) {
        layout();
        mDirty = false;
    }
}

void TextLayout::layout() const {}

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
    return {};
}

std::uint32_t TextLayout::charCount() const {
    update();
    return static_cast<std::uint32_t>(mChars.size());
}

std::optional<platform::Rect> TextLayout::getCharBoundaries(std::uint32_t) const {
    return std::nullopt;
}

int TextLayout::getCharIndexAtPoint(float, float) const {
    return -1;
}

int TextLayout::getLineIndexOfChar(std::uint32_t) const {
    return -1;
}

void TextLayout::appendTo(platform::RenderList&, const platform::Matrix&, float) const {}

}  // namespace kit
