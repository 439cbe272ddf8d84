/*
 * Builds the bar's widgets once, then moves them between the header's three slots and mParked, the
 * list that owns whatever is off the bar. A change of title, navigation or playback marks the
 * state invalid; draw() then lets updateSlots() empty the slots and fill them again before
 * anything is measured. The raw pointers to the buttons and the ticker survive these moves,
 * because ownership changes hands while the objects stay where they are. initialize() has to come
 * before draw(), which uses those pointers unchecked.
 */
#include "views/controls/MenuHeader.h"

#include <algorithm>
#include <cmath>

#include "AppTheme.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/Image.h"
#include "kit/access/Accessible.h"
#include "managers/Assets.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "managers/Navigation.h"
#include "models/MenuModel.h"
#include "musicplayer/QuorvelMusicPlayer.h"
#include "navigation/ScreenKey.h"
#include "views/controls/Ticker.h"

namespace app {

MenuHeader::MenuHeader(Navigation& navigation)
    : mNavigation(navigation), mIsTablet(Environment::isTablet()) {}

MenuHeader::~MenuHeader() = default;

MenuHeader* MenuHeader::instance() {
    auto* navigation = Navigation::installed();
    return navigation ? navigation->menuHeader() : nullptr;
}

void MenuHeader::dispose() {
    // Listeners go before the widgets, so that none of them runs against a button already disposed
    // of.
    mChange.disconnect();
    mConnections.clear();
    // Parked widgets hang on no parent, so they are disposed of by hand; those in a slot have been
    // handed to the header.
    for (auto& parked : mParked) {
        parked->dispose();
    }
    mParked.clear();
    kit::Control::dispose();
}

void MenuHeader::initialize() {
    auto header = std::make_unique<kit::Header>();
    header->setStyleName(mIsTablet ? AppTheme::STYLE_TABLET_HEADER : AppTheme::STYLE_PHONE_HEADER);
    header->setUseExtraPaddingForOSStatusBar(true);
    mHeader = addChild(std::move(header));

    // The raw pointer goes into `slot` while mParked takes ownership, so a new button stays off
    // the bar until updateSlots() picks it. onTriggered is copied into the listener, which
    // outlives this call.
    auto makeButton = [this](const char* style, kit::Button*& slot, auto onTriggered) {
        auto button = std::make_unique<kit::Button>();
        button->setStyleName(style);
        slot = button.get();
        mConnections.emplace_back(button->addEventListener(
            kit::Button::EVENT_TRIGGERED, [onTriggered](kit::Event&) { onTriggered(); }));
        mParked.push_back(std::move(button));
    };
    makeButton(AppTheme::STYLE_BACK_BUTTON, mBackButton, [this] {
        // A press during a transition is dropped, so a quick second press does not pop another
        // screen.
        if (!mNavigation.isTransitionActive()) {
            mNavigation.popScreen();
        }
    });
    makeButton(AppTheme::STYLE_LOGO_BUTTON, mLogoButton, [this] { mNavigation.popToRootScreen(); });
    makeButton(AppTheme::STYLE_PLAYBACK_STOP_BUTTON, mStopButton, [this] { onStop(); });
    // Picture buttons: their names only the app knows.
    mBackButton->accessible().setName(Locale::getString("accessibility_back"));
    mLogoButton->accessible().setName(Locale::getString("accessibility_home"));
    mStopButton->accessible().setName(Locale::getString("accessibility_stop_music"));
    makeButton(AppTheme::STYLE_ICON_BUTTON, mMyVelantisButton, [this] { openMyVelantis(); });
    if (mIsTablet) {
        // The side menu's bar leaves too little room beside its centred logo for the words:
        // the filled star stands for them, and a screen reader still reads them.
        mMyVelantisButton->setDefaultIcon(
            std::make_unique<kit::Image>(Assets::getTexture(MY_VELANTIS_ICON)));
        mMyVelantisButton->accessible().setName(Locale::getString(KEY_MY_VELANTIS));
    } else {
        mMyVelantisButton->setLabel(Locale::getString(KEY_MY_VELANTIS));
    }
    // No taller than the bar's content, so the bar keeps its height with it.
    mMyVelantisButton->setPaddingTop(0);
    mMyVelantisButton->setPaddingBottom(0);
    auto ticker = std::make_unique<Ticker>();
    mTicker = ticker.get();
    mParked.push_back(std::move(ticker));

    auto line = std::make_unique<kit::Image>(Assets::getTexture(AppTheme::ASSET_FADED_LINE));
    line->setTouchable(false);
    mLine = addChild(std::move(line));

    auto& player = QuorvelMusicPlayer::instance();
    for (auto type : {QuorvelMusicPlayerEvent::STREAM_START, QuorvelMusicPlayerEvent::CLOSE}) {
        mConnections.emplace_back(
            player.addEventListener(type, [this](kit::Event&) { onPlaybackChanged(); }));
    }
    mChange = mNavigation.onChange([this] { onNavigatorChange(); });
    // The listener hears later changes only, so the stack as it stands now is read once by hand.
    onNavigatorChange();
}

void MenuHeader::setTitle(std::optional<std::string> title) {
    // No title and an empty title count as different here, though updateSlots() shows the logo for
    // both.
    if (title == mTitle) {
        return;
    }
    mTitle = std::move(title);
    invalidate(INVALIDATION_FLAG_STATE | INVALIDATION_FLAG_SIZE);
}

void MenuHeader::setBackButtonVisible(bool visible) {
    if (visible == mIsBackButtonVisible) {
        return;
    }
    mIsBackButtonVisible = visible;
    invalidate(INVALIDATION_FLAG_STATE | INVALIDATION_FLAG_SIZE);
}

void MenuHeader::onNavigatorChange() {
    // A stack of 1 is the root screen alone and has nothing to go back to; from 2 on the button
    // shows.
    setBackButtonVisible(mNavigation.stackCount() > 1);
}

void MenuHeader::onStop() {
    auto item = mNavigation.activeMenuItem();
    // With the music player's own screen in front, stopping also leaves that screen; on other
    // screens only the streams close.
    if (item && item->contentType == MenuModel::CONTENT_MUSICPLAYER) {
        mNavigation.popScreen();
    }
    QuorvelMusicPlayer::instance().closeStreams();
    invalidate(INVALIDATION_FLAG_STATE);
}

void MenuHeader::openMyVelantis() {
    // Without these two checks a repeated press would show the same screen a second time.
    if (mNavigation.isTransitionActive() ||
        mNavigation.activeScreenID() == ScreenKey(ScreenKey::MY_VELANTIS).id()) {
        return;
    }
    mNavigation.showScreen(ScreenKey::MY_VELANTIS, {});
}

void MenuHeader::park(std::vector<std::unique_ptr<kit::DisplayObject>> items) {
    for (auto& item : items) {
        mParked.push_back(std::move(item));
    }
}

std::unique_ptr<kit::DisplayObject> MenuHeader::unpark(kit::DisplayObject* object) {
    // Finds the widget by address. An object that is not parked gives null, so it must have been
    // parked before it can be taken.
    auto it = std::find_if(mParked.begin(), mParked.end(),
                           [object](const auto& parked) { return parked.get() == object; });
    if (it == mParked.end()) {
        return nullptr;
    }
    auto taken = std::move(*it);
    mParked.erase(it);
    return taken;
}

void MenuHeader::updateSlots() {
    // All three slots are emptied first, because unpark() finds only what is parked. Whatever is
    // not picked below simply stays in mParked, alive but off the bar.
    park(mHeader->setLeftItems({}));
    park(mHeader->setCenterItems({}));
    park(mHeader->setRightItems({}));
    kit::Header::Items left, center, right;
    // Tablets keep mMyVelantisButton on the left even when the back button is wanted; phones swap
    // the two.
    if (mIsBackButtonVisible && !mIsTablet) {
        left.push_back(unpark(mBackButton));
    } else {
        left.push_back(unpark(mMyVelantisButton));
    }
    const bool showTitle = !mIsTablet && mTitle && !mTitle->empty();
    if (showTitle) {
        mTicker->setText(*mTitle);
        center.push_back(unpark(mTicker));
    } else {
        center.push_back(unpark(mLogoButton));
    }
    // The faded line goes with the logo and is hidden under a title.
    mLine->setVisible(!showTitle);
    if (QuorvelMusicPlayer::instance().isPlaying()) {
        right.push_back(unpark(mStopButton));
    }
    mHeader->setLeftItems(std::move(left));
    mHeader->setCenterItems(std::move(center));
    mHeader->setRightItems(std::move(right));
}

void MenuHeader::draw() {
    // Slots are filled before the header is validated, so the height saved below belongs to the
    // new contents.
    if (isInvalid(INVALIDATION_FLAG_STATE)) {
        updateSlots();
    }
    mHeader->setWidth(width());
    // A bar 320 wide gives the ticker floor(211.2) = 211.
    mTicker->setWidth(std::floor(width() * TICKER_WIDTH_RATIO));
    mHeader->validate();
    saveMeasurements(mHeader->width(), mHeader->height());
    mLine->setSize(width(), 1);
    // The line is 1 high, so this puts it on the bar's last row, inside the measured height.
    mLine->setPosition(0, height() - 1);
    // A parked button has no parent, so this waits until the button is first on the bar. The flag
    // is set before invalidating, which limits the extra pass to one.
    if (!mMyVelantisMeasured && mMyVelantisButton->parent()) {
        // Its first measure on the bar comes before its label is styled: once more, next frame.
        mMyVelantisMeasured = true;
        mMyVelantisButton->invalidate();
        invalidate(INVALIDATION_FLAG_SIZE);
    }
}

}  // namespace app
