/*
 * Gives screens an anchor layout, the menu item they show, a title bar on tablets and helpers that
 * place content below it. A menu item from applyProperties() marks the data invalid, and the next
 * draw() writes its title into the bar. The bar is made in initialize(), so a subclass calls the
 * base initialize() before it anchors its content. Transition events are passed on to
 * onTransitionedIn() and onTransitionOut().
 */
#include "views/screens/BaseScreen.h"

#include "Log.h"
#include "kit/AnchorLayout.h"
#include "kit/Assert.h"
#include "kit/ScrollContainer.h"
#include "managers/Environment.h"
#include "models/MenuModel.h"
#include "tools/setAnchorLayoutData.h"
#include "views/controls/TabletHeader.h"
#include "views/screens/ScreenProperty.h"

namespace app {

BaseScreen::BaseScreen() {
    setLayout(std::make_unique<kit::AnchorLayout>());
    mTransitionIn =
        addEventListener(kit::Screen::EVENT_TRANSITION_IN_COMPLETE, [this](kit::Event&) {
            // Set before the hook runs, so that onTransitionedIn() already finds
            // isTransitionedIn() true.
            mIsTransitionedIn = true;
            onTransitionedIn();
        });
    mTransitionOut = addEventListener(kit::Screen::EVENT_TRANSITION_OUT_START,
                                      [this](kit::Event&) { onTransitionOut(); });
}

BaseScreen::~BaseScreen() = default;

Navigation& BaseScreen::navigation() {
    Navigation* navigation = Navigation::installed();
    KIT_ASSERT(navigation, "a screen shown without a navigation");
    return *navigation;
}

void BaseScreen::setMenuItem(MenuItemPtr item) {
    // Compares pointers, not contents: the same item changed in place causes no redraw.
    if (item == mMenuItem) {
        return;
    }
    mMenuItem = std::move(item);
    invalidate(INVALIDATION_FLAG_DATA);
}

std::optional<std::string> BaseScreen::getHeaderTitle() const {
    if (!mMenuItem) {
        return std::nullopt;
    }
    return mMenuItem->title;
}

void BaseScreen::applyProperties(const kit::Properties& properties) {
    if (const auto* item = kit::property(properties, ScreenProperty::MENU_ITEM)) {
        setMenuItem(*item);
    }
}

void BaseScreen::initialize() {
    // mTabletHeader then stays null, which is why draw() and anchorBelowHeader() test it.
    if (!Environment::isTablet() || isHeaderHidden()) {
        return;
    }
    auto header = std::make_unique<TabletHeader>(navigation());
    setAnchorLayoutData(*header, 0, 0, kit::AnchorLayoutData::UNSET, 0);
    mTabletHeader = addChild(std::move(header));
}

void BaseScreen::draw() {
    // Only invalid data renews the title, so an override of getHeaderTitle() that depends on other
    // state must invalidate the data flag when that state changes.
    if (mTabletHeader && isInvalid(INVALIDATION_FLAG_DATA)) {
        mTabletHeader->setTitle(getHeaderTitle().value_or(""));
    }
    kit::Screen::draw();
}

void BaseScreen::anchorBelowHeader(kit::Control& control, double top, double right, double bottom,
                                   double left) {
    // With a header, `top` is the distance from the header's lower edge instead of from the top of
    // the screen.
    setAnchorLayoutData(control, top, right, bottom, left);
    auto* data = dynamic_cast<kit::AnchorLayoutData*>(control.layoutData());
    if (data && mTabletHeader) {
        data->setTopAnchorDisplayObject(mTabletHeader);
    }
}

kit::ScrollContainer* BaseScreen::addVerticalScrollContainer() {
    auto container = std::make_unique<kit::ScrollContainer>();
    container->setLayout(std::make_unique<kit::AnchorLayout>());
    container->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    anchorBelowHeader(*container);
    return addChild(std::move(container));
}

bool BaseScreen::openScoresOn(const std::string& sequenceId) {
    const MenuItemPtr scores = MenuModel::instance().firstOfContentType(MenuModel::CONTENT_SCORES);
    if (!scores) {
        Log::error("No live scores in the menu to open day " + sequenceId + " on",
                   LogSource("BaseScreen"));
        return false;
    }
    kit::Properties data;
    // An empty id sets no day, yet the scores are still opened and the result is true.
    if (!sequenceId.empty()) {
        kit::setProperty(data, ScreenProperty::DAY, sequenceId);
    }
    navigation().openMenuItemWith(scores, std::move(data));
    return true;
}

}  // namespace app
