/*
 * Takes the app from an empty stage to a running interface through a chain of callbacks. Reaching
 * a stage starts the asset load, which leads to the theme and the menu request, and the menu's
 * arrival builds the drawers and the navigation. Two timers then finish the start-up. Each step
 * relies on what the one before it stored, so the order can't be changed freely.
 */
#include "Velantis.h"

#include "Log.h"
#include "kit/Header.h"
#include "kit/Image.h"
#include "kit/Stage.h"
#include "kit/WebView.h"
#include "managers/Assets.h"
#include "managers/Environment.h"
#include "models/MenuModel.h"
#include "navigation/FavouriteAlerts.h"
#include "navigation/Notifications.h"
#include "navigation/URI.h"

namespace app {

namespace {

// Until the screen navigator exists: one root screen with the app's header and logo.
class PlainNavigation : public Navigation {
public:
    static constexpr const char* ROOT_SCREEN = "rootScreen";

    // The drawers own the header and the logo; the members only point at them. The resize listener
    // captures `drawers` by reference, so the container must outlive mResize.
    void init(kit::Control& drawers) override {
        auto header = std::make_unique<kit::Header>();
        header->setStyleName(Environment::isTablet() ? AppTheme::STYLE_TABLET_HEADER
                                                     : AppTheme::STYLE_PHONE_HEADER);
        header->setTitle("Velantis");
        header->setWidth(drawers.width());
        mHeader = drawers.addChild(std::move(header));
        auto logo = std::make_unique<kit::Image>(Assets::getTexture(AppTheme::ASSET_ICON_LOGO()));
        mLogo = drawers.addChild(std::move(logo));
        layout(drawers);
        mResize = drawers.addEventListener(kit::Control::EVENT_RESIZE,
                                           [this, &drawers](kit::Event&) { layout(drawers); });
    }
    bool isInitialized() const override { return mHeader != nullptr; }
    std::string activeScreenID() const override { return ROOT_SCREEN; }
    std::string rootScreenID() const override { return ROOT_SCREEN; }
    bool isTransitionActive() const override { return false; }
    void popScreen() override {}

private:
    void layout(kit::Control& drawers) {
        mHeader->setWidth(drawers.width());
        // Centres the logo: 100 wide in a container 320 wide, it lands at x = 110.
        mLogo->setPosition((drawers.width() - mLogo->width()) / 2,
                           (drawers.height() - mLogo->height()) / 2);
    }

    kit::Header* mHeader = nullptr;
    kit::DisplayObject* mLogo = nullptr;
    kit::ScopedConnection mResize;
};

}  // namespace

// Null until buildInterface() has set the flag and again after dispose(), even while a Navigation
// is installed, so callers have to check the result.
Navigation* Velantis::navigation() const {
    if (!mNavigationBuilt) {
        return nullptr;
    }
    return mPlainNavigation ? mPlainNavigation.get() : Navigation::installed();
}

Velantis::Velantis() = default;

Velantis::~Velantis() = default;

void Velantis::dispose() {
    // The back key, the ready timer and the menu handlers all call into this object, so they are
    // let go before the navigation they use is destroyed.
    mBackKey.reset();
    mReadyTimer.reset();
    mNotificationTimer.reset();
    mMenuComplete.disconnect();
    mMenuError.disconnect();
    mMenuRetry.cancel();
    mNavigationBuilt = false;
    mPlainNavigation.reset();
    kit::Sprite::dispose();
}

void Velantis::onStageChanged(kit::Stage* previous) {
    kit::Sprite::onStageChanged(previous);
    // Leaving the stage also ends up here, with a null stage. The flag keeps a later return to a
    // stage from loading everything again.
    if (!stage() || mStarted) {
        return;
    }
    mStarted = true;
    // The load may finish after this object is gone; the lifetime token is checked before `this`
    // is touched.
    Assets::init([this, alive = lifetime()] {
        if (!alive.expired()) {
            onAssetsLoaded();
        }
    });
}

void Velantis::onAssetsLoaded() {
    mTheme = std::make_unique<AppTheme>();
    auto& menu = MenuModel::instance();
    mMenuComplete = menu.onComplete([this](const MenuItemList&) { onMenuComplete(); });
    // Without an app structure there is nothing to show: try again for as long as it takes
    // (an error means no network and no usable cached copy), but never as a busy loop.
    mMenuError = menu.onError([this] { mMenuRetry.failed(); });
    // Comes after both handlers are connected, so even an answer given during the call is heard.
    loadMenu();
}

void Velantis::loadMenu() {
    ++mMenuLoadAttempts;
    MenuModel::instance().load();
}

void Velantis::onMenuComplete() {
    mMenuRetry.succeeded();
    // Once the interface is being built, a later menu load must not build a second one.
    mMenuComplete.disconnect();
    mMenuError.disconnect();
    buildInterface();
}

void Velantis::fitDrawers() {
    if (mDrawers && stage()) {
        mDrawers->setSize(stage()->stageWidth(), stage()->stageHeight());
    }
}

void Velantis::buildInterface() {
    auto drawers = std::make_unique<kit::Control>();
    drawers->setName("drawers");
    mDrawers = drawers.get();
    fitDrawers();
    if (!Navigation::installed()) {
        mPlainNavigation = std::make_unique<PlainNavigation>();
    }
    // Must precede the next line: navigation() returns null while the flag is false.
    mNavigationBuilt = true;
    navigation()->init(*mDrawers);
    addChild(std::move(drawers));
    if (stage()) {
        mStageResize = stage()->addEventListener(kit::Stage::EVENT_RESIZE,
                                                 [this](kit::Event&) { fitDrawers(); });
        // Every web view of the app, on a screen or a pop-up, follows the same rule.
        mPageLink = stage()->addEventListener(kit::WebView::EVENT_LINK_OUT, [](kit::Event& event) {
            // The pointer form of any_cast gives null for a payload of another type, and such an
            // event is ignored.
            if (const auto* url = std::any_cast<std::string>(&event.data())) {
                URI::handlePageLink(*url);
            }
        });
    }

    auto* clock = Environment::platform().clock;
    mReadyTimer = clock->setTimeout(APP_READY_DELAY_MS, [this] { onReady(); });
    // Both delays count from here, so the notification comes 500 ms after the ready step.
    mNotificationTimer = clock->setTimeout(
        DELAYED_NOTIFICATION_MS, [] { Notifications::instance().triggerDelayedNotification(); });
}

void Velantis::onReady() {
    // Set before the event goes out, so that its listeners already see isReady() as true.
    mReady = true;
    mBackKey = Environment::platform().application->onKeyDown(
        [this](platform::KeyEvent& event) { onKeyDown(event); }, BACK_KEY_PRIORITY);
    if (stage()) {
        stage()->dispatchEventWith(EVENT_APP_READY);
    }
    FavouriteAlerts::instance().start();
}

void Velantis::onKeyDown(platform::KeyEvent& event) {
    auto* navigation = this->navigation();
    if (event.keyCode() != platform::KEY_BACK || event.isDefaultPrevented() || !navigation) {
        return;
    }
    // On the root screen the system's own back action (leaving the app) goes ahead.
    if (navigation->activeScreenID() == navigation->rootScreenID()) {
        return;
    }
    Log::info("Preventing native back button action", this);
    event.preventDefault();
    // During a transition the key is still consumed but pops nothing, so a quick second press
    // neither leaves the app nor removes another screen.
    if (!navigation->isTransitionActive()) {
        navigation->popScreen();
    }
}

}  // namespace app
