/*
 * Shows the menu item's title in a wrapping label below the header. initialize() creates the label
 * and draw() fills it when the data is invalid, using an empty text if no item is set.
 */
#include "views/screens/PlaceholderScreen.h"

#include "AppTheme.h"
#include "kit/Label.h"

namespace app {

void PlaceholderScreen::initialize() {
    BaseScreen::initialize();
    auto label = std::make_unique<kit::Label>();
    label->setStyleName(AppTheme::STYLE_TEXT_LARGE);
    label->setWordWrap(true);
    anchorBelowHeader(*label, AppTheme::GAP_LARGE(), AppTheme::GAP_LARGE(),
                      kit::AnchorLayoutData::UNSET, AppTheme::GAP_LARGE());
    mTitle = addChild(std::move(label));
}

void PlaceholderScreen::draw() {
    if (mTitle && isInvalid(INVALIDATION_FLAG_DATA)) {
        mTitle->setText(menuItem() ? menuItem()->title : std::string{});
    }
    BaseScreen::draw();
}

}  // namespace app
