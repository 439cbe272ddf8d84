/*
 * Keeps a tablet's bar in step with the navigator. A change in the stack sets a flag, the setters
 * only invalidate, and draw() then moves the one back button between the header and
 * mParkedBackButton. The button is moved rather than rebuilt, so the listener made in initialize()
 * stays attached throughout.
 */
#include "views/controls/TabletHeader.h"

#include "AppTheme.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/access/Accessible.h"
#include "managers/Locale.h"
#include "managers/Navigation.h"

namespace app {

TabletHeader::TabletHeader(Navigation& navigation) : mNavigation(navigation) {
    mChange = mNavigation.onChange([this] { onNavigatorChange(); });
    // Sets the flag for the stack as it stands now; the header does not exist yet, and the setter
    // only invalidates.
    onNavigatorChange();
}

TabletHeader::~TabletHeader() = default;

void TabletHeader::dispose() {
    mChange.disconnect();
    mBackTriggered.disconnect();
    // A parked button is no child of this control, so the base class's dispose() would not reach
    // it.
    if (mParkedBackButton) {
        mParkedBackButton->dispose();
        mParkedBackButton.reset();
    }
    kit::Control::dispose();
}

void TabletHeader::initialize() {
    auto header = std::make_unique<kit::Header>();
    header->setStyleName(AppTheme::STYLE_TABLET_HEADER);
    header->setUseExtraPaddingForOSStatusBar(true);
    mHeader = addChild(std::move(header));
    auto back = std::make_unique<kit::Button>();
    back->setStyleName(AppTheme::STYLE_BACK_BUTTON);
    mBackButton = back.get();
    mBackButton->accessible().setName(Locale::getString("accessibility_back"));
    mBackTriggered = back->addEventListener(kit::Button::EVENT_TRIGGERED, [this](kit::Event&) {
        // Taps during a transition are dropped, not queued.
        if (!mNavigation.isTransitionActive()) {
            mNavigation.popScreen();
        }
    });
    mParkedBackButton = std::move(back);
}

void TabletHeader::setTitle(const std::string& title) {
    if (title == mTitle) {
        return;
    }
    mTitle = title;
    invalidate(INVALIDATION_FLAG_STATE);
}

void TabletHeader::setBackButtonVisible(bool visible) {
    if (visible == mIsBackButtonVisible) {
        return;
    }
    mIsBackButtonVisible = visible;
    invalidate(INVALIDATION_FLAG_STATE);
}

void TabletHeader::onNavigatorChange() {
    setBackButtonVisible(mNavigation.stackCount() > 1);
}

void TabletHeader::draw() {
    if (isInvalid(INVALIDATION_FLAG_STATE)) {
        // Asked of the header itself, so a flag flipped twice between two draws moves nothing.
        const bool shown = !mHeader->leftItems().empty();
        if (mIsBackButtonVisible && !shown) {
            kit::Header::Items items;
            items.push_back(std::move(mParkedBackButton));
            mHeader->setLeftItems(std::move(items));
        } else if (!mIsBackButtonVisible && shown) {
            // The former items come back here; letting them go would destroy the button and leave
            // mBackButton dangling.
            auto items = mHeader->setLeftItems({});
            mParkedBackButton = std::move(items.front());
        }
        mHeader->setTitle(mTitle);
    }
    mHeader->setWidth(width());
    mHeader->validate();
    saveMeasurements(mHeader->width(), mHeader->height());
}

}  // namespace app
