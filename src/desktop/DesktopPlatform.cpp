/*
 * Builds the desktop adapters from one Config, connects those that depend on each other and fills
 * the Platform aggregate with their addresses. The constructor needs no window; attachWindow()
 * passes one on to the dialogs, the scanner and the web views.
 */
#include "DesktopPlatform.h"

namespace desktop {

DesktopPlatform::DesktopPlatform(const Config& config)
    : mProfile(config.profile),
      mApplication(config.profile, config.language, config.debugBuild, config.frameRate),
      mStage(config.profile),
      mClock(config.frameRate),
      mFiles(config.applicationDirectory, config.storageDirectory, config.cacheDirectory),
      mImages(config.keptPicturesDirectory),
      mRenderer(mStage, mFonts, mImages),
      mDevice(mFiles),
      mWebViews(mStage, mImages, mLinks),
      mSocial(mLinks, &mDialogs) {
    // The launch image's pixels are written once the app has shown its interface.
    mImages.holdKeptUntilRelease();
    mApplication.setOnFrameRate([this](int rate) { mClock.setFrameRate(rate); });
    mApplication.setTextScale(config.textScale);
    // Asked of mApplication because config.language may be empty, meaning the desktop's language.
    mScanner.setLanguage(mApplication.systemLanguage());
    // The flag is true when the manufacturer contains "iOS" anywhere, in exactly that case.
    mLinks.setNotice(&mDialogs, config.profile.manufacturer.find("iOS") != std::string::npos,
                     mApplication.systemLanguage());
    // These pointers lead to members of this object, so the aggregate must not be used after it is
    // gone.
    mPlatform.application = &mApplication;
    mPlatform.stage = &mStage;
    mPlatform.clock = &mClock;
    mPlatform.files = &mFiles;
    mPlatform.http = &mHttp;
    mPlatform.fonts = &mFonts;
    mPlatform.images = &mImages;
    mPlatform.renderer = &mRenderer;
    mPlatform.dialogs = &mDialogs;
    mPlatform.device = &mDevice;
    mPlatform.push = &mPush;
    mPlatform.scanner = &mScanner;
    mPlatform.webViews = &mWebViews;
    mPlatform.social = &mSocial;
    mPlatform.audio = &mAudio;
    mPlatform.links = &mLinks;
    mPlatform.calendar = &mCalendar;
    mPlatform.localNotifications = &mLocalNotifications;
}

void DesktopPlatform::attachWindow(QWidget* window) {
    mDialogs.setWindow(window);
    mScanner.setWindow(window);
    mWebViews.setHost(window);
}

}  // namespace desktop
