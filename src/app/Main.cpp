/*
 * Runs start-up as a chain of callbacks: the constructor leads by a zero timeout to device
 * registration, the initialized event leads to building the stage, and the ready event clears away
 * the launch picture and progress dialog. Apart from that chain, deactivation and activation stop
 * and start the stage. They can arrive before the stage exists, so they check for it and leave the
 * foreground flag for createDisplay() to read.
 */
#include "Main.h"

#include "Velantis.h"
#include "kit/access/Accessibility.h"
#include "managers/DialogBuilder.h"
#include "managers/Environment.h"
#include "navigation/Notifications.h"
#include "navigation/NotificationsInitializedEvent.h"

namespace app {

namespace {
constexpr int STATUS_BAR_LAUNCH = 3;
constexpr int STATUS_BAR_READY = 0;
}  // namespace

std::unique_ptr<Main> Main::start(platform::Platform& platform) {
    return std::make_unique<Main>(platform);
}

Main::Main(platform::Platform& platform) : mPlatform(platform), mLaunchImage(platform, this) {
    sIsAppRunningInForeground = true;
    // Has to come before the platform queries below and before the launch image logs, since
    // logging is silent without a platform.
    Environment::init(platform);
    const bool ios = Environment::isIos();
    mIsTablet = Environment::isTablet();
    if (platform.device && platform.device->isSupported()) {
        platform.device->setStatusBarStyle(STATUS_BAR_LAUNCH, true);
    }
    bool portrait = false;
    // A tablet starts in the orientation it is held in; a phone stays upright.
    portrait = mIsTablet && LaunchImage::isPortraitAtLaunch(ios, *platform.stage);
    // The condition groups as (phone or portrait), so only a tablet held sideways is locked to
    // landscape.
    platform.stage->setAspectRatioLock(!mIsTablet || portrait ? "portrait" : "landscape");
    mLaunchImage.show(ios, mIsTablet, portrait);
    // The rest waits for the first turn of the loop, when the app's own content is loaded.
    mContentLoaded = platform.clock->setTimeout(0, [this] { onContentLoaded(); });
}

// The ready connection is cut before the stage goes, so tearing the stage down cannot call back
// into this object. A dialog is still open here only if start-up did not finish. The launch
// image's own destructor takes the picture down afterwards.
Main::~Main() {
    mAppReady.disconnect();
    mStage.reset();
    if (mProgressDialog) {
        mProgressDialog->dismiss();
    }
}

void Main::onContentLoaded() {
    mDeactivate = mPlatform.application->onDeactivate([this] { onDeactivate(); });
    auto& notifications = Notifications::instance();
    // Connected before registerDevice(), so that an event raised during that very call is not
    // missed.
    mInitialized =
        notifications.addEventListener(NotificationsInitializedEvent::EVENT_INITIALIZED,
                                       [this](kit::Event&) { onNotificationsInitialized(); });
    notifications.registerDevice();
}

void Main::onNotificationsInitialized() {
    // Disconnecting first means a repeated event cannot build a second display.
    mInitialized.disconnect();
    mProgressDialog = DialogBuilder::createProgressDialog(false);
    if (mProgressDialog) {
        mProgressDialog->show();
    }
    createDisplay();
}

void Main::createDisplay() {
    // Density picks the content scale factor (the screen-density scale manager).
    mStage = std::make_unique<kit::Stage>(mPlatform);
    // Assistive technology and the keyboard find the app from its first frame on.
    mStage->accessibility();
    // Connected before Velantis is added, so a ready event raised while it is being added is
    // heard. mRoot may still be null at that point, so onAppReady() must not depend on it.
    mAppReady =
        mStage->addEventListener(Velantis::EVENT_APP_READY, [this](kit::Event&) { onAppReady(); });
    // The app may have gone to the background while waiting for registration, when there was no
    // stage to stop.
    if (!sIsAppRunningInForeground) {
        mStage->stop();
    }
    // The stage owns the root; mRoot only points at it and is valid as long as the stage lives.
    mRoot = mStage->addChild(std::make_unique<Velantis>());
}

void Main::onAppReady() {
    mReady = true;
    if (mProgressDialog) {
        mProgressDialog->dismiss();
        mProgressDialog.reset();
    }
    mLaunchImage.remove();
    if (mPlatform.device && mPlatform.device->isSupported()) {
        mPlatform.device->setStatusBarStyle(STATUS_BAR_READY, false);
    }
    // Lifts the lock set at launch; phones keep theirs.
    if (mIsTablet) {
        mPlatform.stage->setAspectRatioLock("any");
    }
}

void Main::onDeactivate() {
    sIsAppRunningInForeground = false;
    if (mStage) {
        mStage->stop();
    }
    // Two deactivations in a row share one activation subscription, which onActivate() drops so
    // that the next deactivation makes a new one.
    if (!mActivate.active()) {
        mActivate = mPlatform.application->onActivate([this] { onActivate(); });
    }
    Notifications::instance().setDelayNotification(true);
}

void Main::onActivate() {
    sIsAppRunningInForeground = true;
    mActivate.reset();
    // The stage runs again before the delayed notification is triggered, so whatever that shows
    // meets a running display.
    if (mStage) {
        mStage->start();
    }
    Notifications::instance().triggerDelayedNotification();
}

}  // namespace app
