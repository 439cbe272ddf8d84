#pragma once

#include <string_view>

#include "kit/GroupedListHeaderRenderer.h"

namespace kit {
class TextBlockTextRenderer;
}

namespace app {

// A grouped list's section header that shows its group's header value as one line of text
// (a std::string or a C string; anything else shows nothing). Its look is the theme's.
class SectionHeaderRenderer : public kit::GroupedListHeaderRenderer {
public:
    static constexpr std::string_view LABEL_STYLE_NAME = "section-header-label";

    kit::TextBlockTextRenderer* label() const { return mLabel; }

protected:
    void initialize() override;
    void commitData() override;

private:
    kit::TextBlockTextRenderer* mLabel = nullptr;
};

}  // namespace app
