/*
 * Fills a single child label from the header's data, clearing it when the data holds no text.
 */
#include "controls/SectionHeaderRenderer.h"

#include <string>

#include "kit/TextBlockTextRenderer.h"

namespace app {

void SectionHeaderRenderer::initialize() {
    kit::GroupedListHeaderRenderer::initialize();
    auto label = std::make_unique<kit::TextBlockTextRenderer>();
    label->setStyleName(LABEL_STYLE_NAME);
    mLabel = addChild(std::move(label));
}

void SectionHeaderRenderer::commitData() {
    if (!mLabel) {
        return;
    }
    // The pointer form of any_cast gives null for another type instead of throwing, so the types
    // can be tried in turn.
    if (const auto* text = std::any_cast<std::string>(&data())) {
        mLabel->setText(*text);
    } else if (const auto* chars = std::any_cast<const char*>(&data())) {
        mLabel->setText(*chars ? *chars : "");
    } else {
        mLabel->setText("");
    }
}

}  // namespace app
