/*
 * Shows the children of a menu item as a vertical list, with rows made by the factory passed to
 * the constructor. Choosing a row asks the navigation to open its item. The scroll position is
 * saved by saveInstanceState(), taken back by applyProperties() and reached in the next draw().
 */
#include "views/screens/SubMenuScreen.h"

#include "controls/TypedItemRenderer.h"

#include <cmath>

#include "AppTheme.h"
#include "kit/VerticalLayout.h"
#include "views/screens/ScreenProperty.h"

namespace app {

SubMenuScreen::SubMenuScreen(bool tablet, kit::List::Factory rows)
    : mIsTablet(tablet), mRows(std::move(rows)) {}

void SubMenuScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* position =
            kit::property(properties, ScreenProperty::RESTORED_SCROLL_POSITION)) {
        restoredScrollPosition = *position;
    }
}

std::optional<kit::Properties> SubMenuScreen::saveInstanceState() {
    kit::Properties state;
    kit::setProperty(state, ScreenProperty::RESTORED_SCROLL_POSITION,
                     mList ? mList->verticalScrollPosition() : 0.0);
    return state;
}

void SubMenuScreen::initialize() {
    BaseScreen::initialize();
    auto list = std::make_unique<kit::List>();
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    auto layout = std::make_unique<kit::VerticalLayout>();
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    if (mIsTablet) {
        const double gap = AppTheme::GAP_LARGE();
        layout->setPadding(gap);
        // Set after setPadding(), which would overwrite it. A gap of 20 leaves 20 at the other
        // sides and 8 on top.
        layout->setPaddingTop(gap - 12);
    }
    list->setLayout(std::move(layout));
    list->setItemRendererFactory(mRows);
    std::vector<std::any> items;
    // The children are read once, here, so the menu item must be set before; without one the list
    // is empty.
    if (menuItem() && menuItem()->elements) {
        for (const auto& child : *menuItem()->elements) {
            items.emplace_back(child);
        }
    }
    list->setDataProvider(std::move(items));
    anchorBelowHeader(*list);
    mList = addChild(std::move(list));
    mChange = mList->addEventListener(kit::List::EVENT_CHANGE,
                                      [this](kit::Event&) { onSelectionChange(); });
}

void SubMenuScreen::draw() {
    BaseScreen::draw();
    // Once the list has its size and rows, the position can be reached.
    if (mList && !std::isnan(restoredScrollPosition)) {
        mList->validate();
        mList->scrollToPosition(0, restoredScrollPosition, 0);
        // NaN means that nothing is to be restored, so later draws leave the user's own scrolling
        // alone.
        restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();
    }
}

void SubMenuScreen::onSelectionChange() {
    const std::any* selected = mList->selectedItem();
    const auto* item = rowAs<MenuItemPtr>(selected);
    // Clearing the selection below may report a change too; with no item selected it ends here.
    if (!item) {
        return;
    }
    if (!navigation().openMenuItem(*item)) {
        // A row whose item did not open is deselected, so that it can be chosen again.
        mList->setSelectedIndex(-1);
    }
}

}  // namespace app
