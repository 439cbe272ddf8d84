/*
 * Keeps the state of the simulated screen and tells listeners what kind of change happened.
 * rotate() and setAspectRatioLock() both end in applyOrientation(), which signals geometry first
 * and then resize. Scale changes signal geometry alone, while colour and bitmap changes signal
 * appearance alone. Touches go straight through to their listeners unless the mouse is disabled.
 */
#include "DesktopStage.h"

#include <utility>

#include "platform/OrientationLock.h"

namespace desktop {

DesktopStage::DesktopStage(const platform::DeviceProfile& profile)
    : mWidth(profile.resolutionX),
      mHeight(profile.resolutionY),
      mResolutionX(profile.resolutionX),
      mResolutionY(profile.resolutionY),
      mDpi(profile.dpi) {}

void DesktopStage::setAspectRatioLock(const std::string& aspectRatio) {
    // Stored first, because applyOrientation() reads mLock.
    mLock = aspectRatio;
    applyOrientation();
}

void DesktopStage::setColor(std::uint32_t rgb) {
    mColor = rgb;
    mAppearance.emit();
}

platform::Subscription DesktopStage::onResize(std::function<void()> callback) {
    return mResize.connect(std::move(callback));
}

platform::Subscription DesktopStage::onTouch(
    std::function<void(const platform::NativeTouch&)> callback) {
    return mTouches.connect(std::move(callback));
}

platform::Subscription DesktopStage::onGeometryChange(std::function<void()> callback) {
    return mGeometry.connect(std::move(callback));
}

platform::Subscription DesktopStage::onAppearanceChange(std::function<void()> callback) {
    return mAppearance.connect(std::move(callback));
}

platform::NativeStage::BitmapId DesktopStage::addBitmap(platform::TextureHandle texture, double x,
                                                        double y, double width, double height,
                                                        bool smoothing) {
    // Counts up before use, so the first id is 1 and a removed bitmap's id is not handed out
    // again.
    auto id = ++mNextBitmap;
    mBitmaps[id] = {texture, x, y, width, height, smoothing};
    mAppearance.emit();
    return id;
}

void DesktopStage::moveBitmap(BitmapId id, double x, double y, double width, double height) {
    auto it = mBitmaps.find(id);
    // An unknown or already removed id changes nothing and causes no redraw.
    if (it == mBitmaps.end()) {
        return;
    }
    it->second.x = x;
    it->second.y = y;
    it->second.width = width;
    it->second.height = height;
    mAppearance.emit();
}

void DesktopStage::removeBitmap(BitmapId id) {
    if (mBitmaps.erase(id) > 0) {
        mAppearance.emit();
    }
}

void DesktopStage::rotate() {
    // The device's own turn is remembered even when the stage does not follow, so a later lock
    // change starts from it.
    mDeviceLandscape = !mDeviceLandscape;
    applyOrientation();
}

void DesktopStage::touch(const platform::NativeTouch& touch) {
    if (mMouseEnabled) {
        mTouches.emit(touch);
    }
}

void DesktopStage::setPixelsPerPoint(double scale) {
    // Zero, negative and NaN scales are refused. Setting the current value is silent too: from the
    // initial 1, a call with 1 emits nothing and a call with 2 emits once.
    if (scale > 0 && scale != mPixelsPerPoint) {
        mPixelsPerPoint = scale;
        mGeometry.emit();
    }
}

void DesktopStage::setWindowScale(double scale) {
    if (scale > 0 && scale != mWindowScale) {
        mWindowScale = scale;
        mGeometry.emit();
    }
}

void DesktopStage::applyOrientation() {
    if (!platform::OrientationLock::turn(mDeviceLandscape, mLock, mWidth, mHeight, mResolutionX,
                                         mResolutionY, mOrientation)) {
        return;
    }
    mGeometry.emit();
    mResize.emit();
}

}  // namespace desktop
