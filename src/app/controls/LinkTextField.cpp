/*
 * Keeps a set of buttons in step with the rendered text. Each rendering discards the old buttons
 * and derives new ones from the fresh layout, because character positions may have moved; a link
 * over several lines gets several buttons, all reporting the same address.
 */
#include "controls/LinkTextField.h"

#include "controls/LinkLocator.h"

namespace app {

LinkTextField::LinkTextField() {
    setTouchable(true);
    setIsHtmlText(true);
    setEmbedFonts(true);
    // Touches are tested against the link buttons, not the whole rectangle.
    setQuickHitAreaEnabled(false);
}

void LinkTextField::onTextRendered() {
    rebuildLinkButtons();
}

void LinkTextField::removeLinkButtons() {
    // The listeners are dropped while the buttons they are attached to still exist.
    mButtonConnections.clear();
    for (auto* button : mButtons) {
        removeChild(button, true);
    }
    mButtons.clear();
    mLinks.clear();
}

void LinkTextField::rebuildLinkButtons() {
    removeLinkButtons();
    // Checked after the removal, so text that became plain or empty is left without buttons.
    if (!isHtmlText() || text().empty()) {
        return;
    }
    const kit::TextLayout& layout = textLayout();
    auto boxOf = [&layout](std::uint32_t index) -> std::optional<kit::Rectangle> {
        auto box = layout.getCharBoundaries(index);
        if (!box) {
            return std::nullopt;
        }
        return kit::Rectangle{box->x, box->y, box->width, box->height};
    };
    for (const auto& link : LinkLocator::findLinks(layout)) {
        for (const auto& area : LinkLocator::areas(link, boxOf, width())) {
            auto button = std::make_unique<kit::Button>();
            button->setStyleName(BUTTON_NAME);
            if (!mHideLabel) {
                button->setLabel(link.name);
            }
            // An area of 100 by 20 at (10, 30) gives a button of 105 by 25 at (7.5, 27.5).
            button->setPosition(area.x - OVERLAP, area.y - OVERLAP);
            button->setSize(area.width + 2 * OVERLAP, area.height + 2 * OVERLAP);
            auto* raw = addChild(std::move(button));
            mButtons.push_back(raw);
            mLinks.emplace(raw, link.url);
            // The address is captured by value because the link lives only as long as this loop.
            mButtonConnections.emplace_back(raw->addEventListener(
                kit::Button::EVENT_TRIGGERED,
                [this, url = link.url](kit::Event&) { dispatchEventWith(EVENT_TRIGGERED, url); }));
        }
    }
}

}  // namespace app
