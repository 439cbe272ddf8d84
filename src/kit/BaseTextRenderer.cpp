/*
 * Runs text, its formats and its wrapping options through a TextLayout to get a size and glyphs.
 * Setters raise redraw flags; draw() then picks a width, pushes the settings into the layout and
 * saves the measured size, and renderSelf() emits the result. The layout is built on demand for
 * the font metrics of the current stage. Drawing and measureText() fill the same layout, so
 * textLayout() reflects whichever ran last.
 */
#include "BaseTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/RenderSupport.h"
#include "kit/Stage.h"
#include "kit/access/AccessibleDescription.h"

namespace kit {

namespace {
// Off the stage the text still measures: by the metrics of nothing (all zero). Joining a stage
// measures it again with that stage's fonts.
class NoMetrics : public platform::FontMetrics {
public:
    platform::FontFaceId faceId(const std::string&) override { return 0; }
    double advance(const platform::FontSpec&, char32_t) override { return 0; }
    double ascent(const platform::FontSpec&) override { return 0; }
    double descent(const platform::FontSpec&) override { return 0; }
};

platform::FontMetrics* metricsFor(const DisplayObject& object) {
    Stage* stage = object.stage();
    if (stage) {
        return stage->platform().fonts;
    }
    // One shared instance gives off-stage renderers a stable address, so ensureLayout() does not
    // rebuild the layout on each call.
    static NoMetrics none;
    return &none;
}
}  // namespace

BaseTextRenderer::BaseTextRenderer() = default;
BaseTextRenderer::~BaseTextRenderer() = default;

void BaseTextRenderer::setText(std::string_view text) {
    if (mText == text) {
        return;
    }
    mText = text;
    invalidate(INVALIDATION_FLAG_DATA);
}

void BaseTextRenderer::setIsHtmlText(bool html) {
    if (mIsHtml != html) {
        mIsHtml = html;
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void BaseTextRenderer::setWordWrap(bool wordWrap) {
    if (mWordWrap != wordWrap) {
        mWordWrap = wordWrap;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void BaseTextRenderer::setTruncateToFit(bool truncate) {
    if (mTruncateToFit != truncate) {
        mTruncateToFit = truncate;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void BaseTextRenderer::setLineCentres(std::vector<float> centres) {
    // NaN == NaN is false, so a plain comparison would invalidate each time a list with a NaN
    // entry is set again. Here {NaN, 12} set twice raises the flag once.
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (!std::equal(centres.begin(), centres.end(), mLineCentres.begin(), mLineCentres.end(),
                    same)) {
        mLineCentres = std::move(centres);
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void BaseTextRenderer::setTextFormat(const TextFormat& format) {
    if (mFormat == format) {
        return;
    }
    mFormat = format;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void BaseTextRenderer::setDisabledTextFormat(std::optional<TextFormat> format) {
    mDisabledFormat = std::move(format);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void BaseTextRenderer::setTextFormatForState(std::string_view state, const TextFormat& format) {
    // The map's transparent comparison allows a lookup by string_view; a string is built just for
    // a new entry.
    auto it = mStateFormats.find(state);
    if (it == mStateFormats.end()) {
        mStateFormats.emplace(std::string(state), format);
    } else if (it->second == format) {
        return;
    } else {
        it->second = format;
    }
    invalidate(INVALIDATION_FLAG_STYLES);
}

void BaseTextRenderer::clearTextFormatsForStates() {
    mStateFormats.clear();
    invalidate(INVALIDATION_FLAG_STYLES);
}

void BaseTextRenderer::setCurrentState(std::string_view state) {
    if (mState == state) {
        return;
    }
    mState = state;
    invalidate(INVALIDATION_FLAG_STATE);
}

const TextFormat& BaseTextRenderer::activeTextFormat() const {
    // An override for the state wins even over the disabled format. A disabled renderer in state
    // "down" with a "down" override keeps that override; without one it takes the disabled format
    // if set, else the default.
    auto it = mStateFormats.find(mState);
    if (it != mStateFormats.end()) {
        return it->second;
    }
    if (!isEnabled() && mDisabledFormat) {
        return *mDisabledFormat;
    }
    return mFormat;
}

TextLayout& BaseTextRenderer::ensureLayout() const {
    platform::FontMetrics* metrics = metricsFor(*this);
    // A layout is tied to the metrics it was built with, so another source means a new layout that
    // knows none of the settings. applyToLayout() has to run before its results mean anything.
    if (!mLayout || metrics != mMetrics) {
        mMetrics = metrics;
        mLayout = std::make_unique<TextLayout>(*metrics);
    }
    return *mLayout;
}

void BaseTextRenderer::applyToLayout(double width) const {
    TextLayout& layout = ensureLayout();
    layout.setFormat(activeTextFormat());
    layout.setWordWrap(mWordWrap);
    layout.setTruncate(mTruncateToFit);
    layout.setLineCentres(mLineCentres);
    layout.setWidth(static_cast<float>(width));
    if (mIsHtml) {
        layout.setHtmlText(mText);
    } else {
        layout.setText(mText);
    }
}

const TextLayout& BaseTextRenderer::textLayout() const {
    return ensureLayout();
}

Point BaseTextRenderer::measureText(double maxWidth) const {
    applyToLayout(maxWidth);
    // Rounded up so that a fractional size still holds the text: 40.2 becomes 41.
    return {std::ceil(ensureLayout().textWidth()), std::ceil(ensureLayout().textHeight())};
}

void BaseTextRenderer::onStageChanged(Stage* previous) {
    Control::onStageChanged(previous);
    // Sizes taken with other metrics are stale, so the text is laid out again. Leaving the stage
    // raises nothing here.
    if (stage() && metricsFor(*this) != mMetrics) {
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void BaseTextRenderer::draw() {
    if (!isInvalid(INVALIDATION_FLAG_DATA | INVALIDATION_FLAG_STYLES | INVALIDATION_FLAG_STATE |
                   INVALIDATION_FLAG_SIZE)) {
        return;
    }
    // Wrapping, truncation and alignment need a width: the explicit one, else the maximum.
    double layoutWidth = explicitWidth();
    // NaN means no explicit width. A maximum of 200 then gives 200 with wrapping or truncation on,
    // but 0, which means no limit, with both off or with an infinite maximum.
    if (std::isnan(layoutWidth)) {
        const bool fitsWidth = mWordWrap || mTruncateToFit;
        layoutWidth = fitsWidth && std::isfinite(maxWidth()) ? maxWidth() : 0;
    }
    applyToLayout(layoutWidth);
    const TextLayout& layout = ensureLayout();
    saveMeasurements(std::ceil(layout.textWidth()), std::ceil(layout.textHeight()));
    setRequiresRedraw();
    // Comes last so that overrides find the finished layout and the saved size.
    onTextRendered();
}

void BaseTextRenderer::renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const {
    // The layout is null until something has been drawn or measured.
    if (mLayout && !mText.empty()) {
        mLayout->appendTo(support.list(), matrix.toPlatform(), alpha);
    }
}

// Markup is not fit to be read out, so HTML text takes its name from the layout, while plain text
// comes straight from the field.
void BaseTextRenderer::describeAccessible(access::AccessibleDescription& description) const {
    description.role = access::AccessibleRole::StaticText;
    // The whole text: a line cut to fit is read in full.
    description.name = mIsHtml ? textLayout().renderedText() : mText;
    description.hidden = description.name.empty();
}

}  // namespace kit
