#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Control.h"
#include "kit/text/TextFormat.h"
#include "kit/text/TextLayout.h"

namespace kit {

// A control that shows text laid out by the TextLayout engine and draws its glyph runs
// exactly where the engine put them. Formats come from the theme: one for every state, with
// per-state overrides that an owner (a button) selects through setCurrentState().
//
// Measured size: the text's size; with word wrap it wraps at the explicit (or maximum) width.
// With truncation, a line wider than the explicit (or maximum) width ends in an ellipsis.
class BaseTextRenderer : public Control {
public:
    BaseTextRenderer();
    ~BaseTextRenderer() override;

    const std::string& text() const { return mText; }
    void setText(std::string_view text);
    bool isHtmlText() const { return mIsHtml; }
    void setIsHtmlText(bool html);
    bool wordWrap() const { return mWordWrap; }
    void setWordWrap(bool wordWrap);
    bool truncateToFit() const { return mTruncateToFit; }
    void setTruncateToFit(bool truncate);
    // See TextLayout::setLineCentres.
    const std::vector<float>& lineCentres() const { return mLineCentres; }
    void setLineCentres(std::vector<float> centres);

    const TextFormat& textFormat() const { return mFormat; }
    void setTextFormat(const TextFormat& format);
    void setDisabledTextFormat(std::optional<TextFormat> format);
    void setTextFormatForState(std::string_view state, const TextFormat& format);
    void clearTextFormatsForStates();
    const std::string& currentState() const { return mState; }
    void setCurrentState(std::string_view state);
    // The format in force now (state, then disabled, then default).
    const TextFormat& activeTextFormat() const;

    // The laid-out text: lines, character boxes, links. Valid after validation.
    const TextLayout& textLayout() const;

    // The text's own size, measured now at `maxWidth` (<= 0: no wrapping width).
    Point measureText(double maxWidth = 0) const;

    void describeAccessible(access::AccessibleDescription& description) const override;

protected:
    void draw() override;
    void renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const override;
    // The rendered text changed (text, size or style): for subclasses that place things over
    // characters.
    virtual void onTextRendered() {}
    void onStageChanged(Stage* previous) override;

private:
    TextLayout& ensureLayout() const;
    void applyToLayout(double width) const;

    std::string mText;
    bool mIsHtml = false;
    bool mWordWrap = false;
    bool mTruncateToFit = false;
    std::vector<float> mLineCentres;
    TextFormat mFormat;
    std::optional<TextFormat> mDisabledFormat;
    std::map<std::string, TextFormat, std::less<>> mStateFormats;
    std::string mState;
    mutable std::unique_ptr<TextLayout> mLayout;
    mutable platform::FontMetrics* mMetrics = nullptr;
};

}  // namespace kit
