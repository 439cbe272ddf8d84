#pragma once

#include "kit/BaseTextRenderer.h"

namespace kit {

// The text-block display: text in the theme's regular and bold faces.
class TextBlockTextRenderer : public BaseTextRenderer {
public:
    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("TextBlockTextRenderer");
    }

protected:
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }
};

}  // namespace kit
