#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "AppTheme.h"
#include "kit/Connection.h"
#include "kit/Control.h"
#include "kit/DisplayObjectContainer.h"
#include "platform/NativeApplication.h"
#include "platform/Subscription.h"
#include "tools/RetryPolicy.h"

namespace app {

// The root of the display tree: loads the assets and the theme, loads the app structure
// until that succeeds, builds the navigation inside the drawer container, announces that the
// app is ready and owns the back key.
class Velantis : public kit::Sprite {
public:
    static constexpr std::string_view EVENT_APP_READY = "appReady";
    static constexpr std::int64_t APP_READY_DELAY_MS = 2000;
    static constexpr std::int64_t DELAYED_NOTIFICATION_MS = 2500;
    static constexpr int BACK_KEY_PRIORITY = 0;

    // What the root needs of the screen navigation: its start in the drawer container and, for
    // the back key, the stack's state and a pop.
    class Navigation {
    public:
        virtual ~Navigation() = default;
        virtual void init(kit::Control& drawers) = 0;
        virtual std::string activeScreenID() const = 0;
        virtual std::string rootScreenID() const = 0;
        virtual bool isTransitionActive() const = 0;
        virtual void popScreen() = 0;
    };
    using NavigationFactory = std::function<std::unique_ptr<Navigation>()>;
    // The navigation the next root builds (none: a plain root screen).
    static void setNavigationFactory(NavigationFactory factory);

    Velantis();
    ~Velantis() override;

    kit::Control* drawers() const { return mDrawers; }
    Navigation* navigation() const { return mNavigation.get(); }
    const AppTheme* theme() const { return mTheme.get(); }
    bool isReady() const { return mReady; }
    int menuLoadAttempts() const { return mMenuLoadAttempts; }

    void dispose() override;

protected:
    void onStageChanged(kit::Stage* previous) override;

private:
    void onAssetsLoaded();
    void loadMenu();
    void onMenuComplete();
    void buildInterface();
    void onReady();
    void onKeyDown(platform::KeyEvent& event);
    void fitDrawers();

    static NavigationFactory& navigationFactory();

    bool mStarted = false;
    bool mReady = false;
    int mMenuLoadAttempts = 0;
    std::unique_ptr<AppTheme> mTheme;
    kit::Control* mDrawers = nullptr;
    std::unique_ptr<Navigation> mNavigation;
    kit::ScopedConnection mMenuComplete;
    kit::ScopedConnection mMenuError;
    RetryPolicy mMenuRetry{[this] { loadMenu(); }};
    kit::ScopedConnection mStageResize;
    platform::Subscription mReadyTimer;
    platform::Subscription mNotificationTimer;
    platform::Subscription mBackKey;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace app
