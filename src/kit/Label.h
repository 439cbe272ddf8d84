#pragma once

#include <string>
#include <string_view>

#include "kit/BaseTextRenderer.h"
#include "kit/Control.h"

namespace kit {

// A control that shows a text through a text block; the text block carries the label's style
// names (so "medium-text" on a label styles its text) plus the custom text renderer style.
class Label : public Control {
public:
    const std::string& text() const { return mText; }
    void setText(std::string_view text);
    bool wordWrap() const { return mWordWrap; }
    void setWordWrap(bool wordWrap);
    void setCustomTextRendererStyleName(std::string_view name);
    BaseTextRenderer* textRenderer() const { return mTextRenderer; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("Label");
    }

protected:
    void initialize() override;
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    std::string mText;
    bool mWordWrap = false;
    std::string mCustomStyleName;
    BaseTextRenderer* mTextRenderer = nullptr;
};

}  // namespace kit
