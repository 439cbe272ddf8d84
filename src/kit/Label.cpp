/*
 * Passes the label's text, wrapping, style names and size limits to a child text renderer and
 * takes its measured size as the label's own. Setters only record and invalidate; draw() does the
 * passing.
 */
#include "Label.h"

#include <cmath>

#include "kit/TextBlockTextRenderer.h"

namespace kit {

void Label::setText(std::string_view text) {
    if (mText == text) {
        return;
    }
    mText = text;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Label::setWordWrap(bool wordWrap) {
    if (mWordWrap != wordWrap) {
        mWordWrap = wordWrap;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void Label::setCustomTextRendererStyleName(std::string_view name) {
    if (mCustomStyleName != name) {
        mCustomStyleName = name;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void Label::initialize() {
    auto renderer = std::make_unique<TextBlockTextRenderer>();
    for (const auto& name : styleNameList()) {
        renderer->addStyleName(name);
    }
    renderer->addStyleName(mCustomStyleName);
    mTextRenderer = addChild(std::move(renderer));
}

void Label::draw() {
    if (isInvalid(INVALIDATION_FLAG_STYLES)) {
        for (const auto& name : styleNameList()) {
            mTextRenderer->addStyleName(name);
        }
        mTextRenderer->addStyleName(mCustomStyleName);
        mTextRenderer->setWordWrap(mWordWrap);
    }
    mTextRenderer->setText(mText);
    mTextRenderer->setEnabled(isEnabled());
    // Without a width of its own the label passes NaN, so the renderer gets no width either.
    mTextRenderer->setWidth(explicitWidth());
    mTextRenderer->setMaxWidth(maxWidth());
    // The renderer must be validated before its width() and height() are read, or they could still
    // describe the previous text.
    mTextRenderer->validate();
    saveMeasurements(mTextRenderer->width(), mTextRenderer->height());
}

}  // namespace kit
