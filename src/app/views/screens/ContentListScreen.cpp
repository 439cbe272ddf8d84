/*
 * Shows a spinner, then a list, and brings the list back to a saved scroll position. initialize()
 * builds both views, a subclass calls showItems() once its data has come, and the next draw() does
 * the scrolling. Between two showings the position travels as a property, written by
 * saveInstanceState() and read by applyProperties(). showItems() uses both views unchecked, so it
 * must not come before initialize().
 */
#include "views/screens/ContentListScreen.h"

#include <cmath>

#include "AppTheme.h"
#include "controls/Spinner.h"
#include "kit/VerticalLayout.h"
#include "managers/Environment.h"
#include "views/screens/ScreenProperty.h"

namespace app {

ContentListScreen::ContentListScreen(kit::List::Factory phoneRows, kit::List::Factory tabletRows)
    : mPhoneRows(std::move(phoneRows)), mTabletRows(std::move(tabletRows)) {}

void ContentListScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* position =
            kit::property(properties, ScreenProperty::RESTORED_SCROLL_POSITION)) {
        restoredScrollPosition = *position;
    }
}

std::optional<kit::Properties> ContentListScreen::saveInstanceState() {
    kit::Properties state;
    kit::setProperty(state, ScreenProperty::RESTORED_SCROLL_POSITION,
                     mList ? mList->verticalScrollPosition() : 0.0);
    return state;
}

void ContentListScreen::initialize() {
    BaseScreen::initialize();
    const bool tablet = Environment::isTablet();
    auto spinner = std::make_unique<Spinner>();
    anchorBelowHeader(*spinner);
    mSpinner = addChild(std::move(spinner));
    mSpinner->start();

    auto list = std::make_unique<kit::List>();
    auto layout = std::make_unique<kit::VerticalLayout>();
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    if (tablet) {
        const double gap = AppTheme::GAP_LARGE();
        layout->setPadding(gap);
        // Has to follow setPadding(), which covers all four sides; the top one then ends up 12
        // smaller than the rest.
        layout->setPaddingTop(gap - 12);
    }
    list->setLayout(std::move(layout));
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    list->setVisible(false);
    list->setItemRendererFactory(tablet ? mTabletRows : mPhoneRows);
    anchorBelowHeader(*list);
    mList = addChild(std::move(list));
    mChange = mList->addEventListener(kit::List::EVENT_CHANGE,
                                      [this](kit::Event&) { onSelectionChange(); });
}

void ContentListScreen::showItems(std::vector<std::any> items) {
    mSpinner->stop();
    mSpinner->setVisible(false);
    mList->setDataProvider(std::move(items));
    mList->setVisible(true);
    // NaN stands for no saved position. The scroll is only noted here, as the new rows are not
    // laid out yet; the invalidation brings on the draw() that carries it out.
    mScrollPending = !std::isnan(restoredScrollPosition);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void ContentListScreen::clearSelection() {
    // Before initialize() there is no list to clear; an index of -1 selects no row.
    if (mList) {
        mList->setSelectedIndex(-1);
    }
}

void ContentListScreen::draw() {
    BaseScreen::draw();
    if (!mScrollPending) {
        return;
    }
    // Once, when the list has its size and rows.
    mScrollPending = false;
    // Lays out the rows at once, so that the position is applied to the list's real content.
    mList->validate();
    mList->scrollToPosition(0, restoredScrollPosition, 0);
    // Back to NaN, so that a later showItems() asks for no scroll.
    restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace app
