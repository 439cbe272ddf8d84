#pragma once

#include <string>

#include "kit/BaseTextRenderer.h"

namespace kit {

// The classic text-field display: usually HTML text in an embedded face ("GothicNonCFF").
// The rendering settings are kept for the renderer; the layout is the same engine's.
class TextFieldTextRenderer : public BaseTextRenderer {
public:
    bool embedFonts() const { return mEmbedFonts; }
    void setEmbedFonts(bool embed) { mEmbedFonts = embed; }
    const std::string& antiAliasType() const { return mAntiAliasType; }
    void setAntiAliasType(std::string type) { mAntiAliasType = std::move(type); }
    const std::string& gridFitType() const { return mGridFitType; }
    void setGridFitType(std::string type) { mGridFitType = std::move(type); }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("TextFieldTextRenderer");
    }

protected:
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    bool mEmbedFonts = false;
    std::string mAntiAliasType = "normal";
    std::string mGridFitType = "pixel";
};

}  // namespace kit
