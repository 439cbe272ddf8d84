#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "AppTheme.h"
#include "kit/Connection.h"
#include "kit/Control.h"
#include "kit/DisplayObjectContainer.h"
#include "managers/Navigation.h"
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

    Velantis();
    ~Velantis() override;

    kit::Control* drawers() const { return mDrawers; }
    // The installed Navigation the root built, or its own plain one when none was installed.
    Navigation* navigation() const;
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

    bool mStarted = false;
    bool mReady = false;
    int mMenuLoadAttempts = 0;
    std::unique_ptr<AppTheme> mTheme;
    kit::Control* mDrawers = nullptr;
    bool mNavigationBuilt = false;
    std::unique_ptr<Navigation> mPlainNavigation;
    kit::ScopedConnection mMenuComplete;
    kit::ScopedConnection mMenuError;
    RetryPolicy mMenuRetry{[this] { loadMenu(); }};
    kit::ScopedConnection mStageResize;
    kit::ScopedConnection mPageLink;
    platform::Subscription mReadyTimer;
    platform::Subscription mNotificationTimer;
    platform::Subscription mBackKey;
};

}  // namespace app
