/*
 * Holds the desktop adapters by value and lends them out in two ways: as ports through platform(),
 * and as concrete types through the accessors, for desktop code that needs more than a port
 * offers. Adapters that use one another are joined at construction, which makes the order of the
 * private members matter. Whatever is handed out stays owned here and ends with this object.
 */
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "DesktopApplication.h"
#include "DesktopAudioService.h"
#include "DesktopCalendarService.h"
#include "DesktopClock.h"
#include "DesktopDeviceInfo.h"
#include "DesktopDialogService.h"
#include "DesktopFileSystem.h"
#include "DesktopFontMetrics.h"
#include "DesktopHttpClient.h"
#include "DesktopImageDecoder.h"
#include "DesktopLocalNotificationService.h"
#include "DesktopPushService.h"
#include "DesktopRenderer.h"
#include "DesktopScannerService.h"
#include "DesktopSocialService.h"
#include "DesktopStage.h"
#include "DesktopSystemLinks.h"
#include "DesktopWebViewService.h"
#include "platform/DeviceProfile.h"
#include "platform/Platform.h"

namespace desktop {

// Every port's desktop adapter, owned in one place, and the Platform aggregate that lends
// them to the app.
class DesktopPlatform {
public:
    struct Config {
        platform::DeviceProfile profile;
        std::string language;  // empty: the desktop's
        bool debugBuild = false;
        std::string applicationDirectory;
        std::string storageDirectory;
        std::string cacheDirectory;     // empty: cache files stay in storage
        QString keptPicturesDirectory;  // empty: decoded pictures are not kept between runs
        // Starts both the application and the clock; later changes reach the clock through the
        // application's callback.
        int frameRate = 60;
        double textScale = 1;  // the larger-text setting the app sees
    };

    explicit DesktopPlatform(const Config& config);
    // A copy's mPlatform and adapters would still point into the source object. Deleting the copy
    // operations also leaves the class without implicit moves.
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    platform::Platform& platform() { return mPlatform; }
    const platform::DeviceProfile& profile() const { return mProfile; }

    // The window dialogs, toasts and web views sit in.
    void attachWindow(QWidget* window);

    DesktopApplication& application() { return mApplication; }
    DesktopStage& stage() { return mStage; }
    DesktopClock& clock() { return mClock; }
    DesktopFileSystem& files() { return mFiles; }
    DesktopHttpClient& http() { return mHttp; }
    DesktopFontMetrics& fonts() { return mFonts; }
    DesktopImageDecoder& images() { return mImages; }
    DesktopRenderer& renderer() { return mRenderer; }
    DesktopDialogService& dialogs() { return mDialogs; }
    DesktopSystemLinks& links() { return mLinks; }
    DesktopWebViewService& webViews() { return mWebViews; }
    DesktopPushService& push() { return mPush; }
    DesktopScannerService& scanner() { return mScanner; }
    DesktopLocalNotificationService& localNotifications() { return mLocalNotifications; }

private:
    // Members are built in this order and destroyed in reverse, whatever the initialiser list
    // says. A user must therefore stay below what it uses: mDevice below mFiles, mRenderer below
    // mStage, mFonts and mImages, and mWebViews and mSocial below mLinks.
    platform::DeviceProfile mProfile;
    DesktopApplication mApplication;
    DesktopStage mStage;
    DesktopClock mClock;
    DesktopFileSystem mFiles;
    DesktopHttpClient mHttp;
    DesktopFontMetrics mFonts;
    DesktopImageDecoder mImages;
    DesktopRenderer mRenderer;
    DesktopDialogService mDialogs;
    DesktopDeviceInfo mDevice;
    DesktopPushService mPush;
    DesktopScannerService mScanner;
    DesktopSystemLinks mLinks;
    // Initialised here, so the constructor's list does not mention it; it too must stay below
    // mLinks.
    DesktopCalendarService mCalendar{mLinks};
    DesktopWebViewService mWebViews;
    DesktopSocialService mSocial;
    DesktopAudioService mAudio;
    DesktopLocalNotificationService mLocalNotifications;
    // Filled in the constructor's body, when every adapter above already exists.
    platform::Platform mPlatform;
};

}  // namespace desktop
