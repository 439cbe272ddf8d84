#pragma once

#include <memory>

#include "LaunchImage.h"
#include "kit/Connection.h"
#include "kit/Stage.h"
#include "managers/NativeDialog.h"
#include "platform/Platform.h"
#include "platform/Subscription.h"

namespace app {

class Velantis;

// The process entry object on the native stage: settles the environment, shows the launch
// image at once, waits for push registration, then creates the display tree with Velantis as
// its root and removes the launch image when the app is ready. Stops the display while the
// app is in the background.
class Main {
public:
    // The shell's one entry: the app runs for as long as the returned object lives.
    static std::unique_ptr<Main> start(platform::Platform& platform);

    explicit Main(platform::Platform& platform);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    static bool isAppRunningInForeground() { return sIsAppRunningInForeground; }

    kit::Stage* stage() const { return mStage.get(); }
    Velantis* root() const { return mRoot; }
    const LaunchImage& launchImage() const { return mLaunchImage; }
    bool isReady() const { return mReady; }

private:
    void onContentLoaded();
    void onNotificationsInitialized();
    void createDisplay();
    void onAppReady();
    void onDeactivate();
    void onActivate();

    static inline bool sIsAppRunningInForeground = true;

    platform::Platform& mPlatform;
    LaunchImage mLaunchImage;
    bool mIsTablet = false;
    bool mReady = false;
    std::shared_ptr<NativeDialog> mProgressDialog;
    std::unique_ptr<kit::Stage> mStage;
    Velantis* mRoot = nullptr;
    platform::Subscription mContentLoaded;
    platform::Subscription mDeactivate;
    platform::Subscription mActivate;
    kit::ScopedConnection mInitialized;
    kit::ScopedConnection mAppReady;
};

}  // namespace app
