/*
 * Stands in for the window: it keeps a table of bitmaps, passes on touch and resize listeners, and
 * turns between portrait and landscape. The device's own posture and the aspect ratio lock are
 * stored apart, and a change to either runs applyOrientation(), which works out the result from
 * both.
 */
#include "SimStage.h"

#include <utility>

#include "platform/OrientationLock.h"

namespace sim {

SimStage::SimStage(const platform::DeviceProfile& profile)
    : mWidth(profile.resolutionX),
      mHeight(profile.resolutionY),
      mResolutionX(profile.resolutionX),
      mResolutionY(profile.resolutionY),
      mDpi(profile.dpi) {}

platform::Subscription SimStage::onResize(std::function<void()> callback) {
    return mResize.connect(std::move(callback));
}

platform::Subscription SimStage::onTouch(
    std::function<void(const platform::NativeTouch&)> callback) {
    return mTouches.connect(std::move(callback));
}

platform::NativeStage::BitmapId SimStage::addBitmap(platform::TextureHandle texture, double x,
                                                    double y, double width, double height,
                                                    bool smoothing) {
    // The counter only goes up, so a removed bitmap's id is not handed out again.
    auto id = ++mNextBitmap;
    mBitmaps[id] = {texture, x, y, width, height, smoothing};
    return id;
}

void SimStage::moveBitmap(BitmapId id, double x, double y, double width, double height) {
    auto it = mBitmaps.find(id);
    // An unknown id is ignored; indexing the map instead would create an empty bitmap under it.
    if (it != mBitmaps.end()) {
        it->second.x = x;
        it->second.y = y;
        it->second.width = width;
        it->second.height = height;
    }
}

void SimStage::removeBitmap(BitmapId id) {
    mBitmaps.erase(id);
}

void SimStage::setAspectRatioLock(const std::string& aspectRatio) {
    mLock = aspectRatio;
    applyOrientation();
}

void SimStage::rotate() {
    mDeviceLandscape = !mDeviceLandscape;
    applyOrientation();
}

void SimStage::applyOrientation() {
    if (platform::OrientationLock::turn(mDeviceLandscape, mLock, mWidth, mHeight, mResolutionX,
                                        mResolutionY, mOrientation)) {
        // Listeners hear of a resize only when turn() reports true, so a rotation or a lock may
        // pass without one.
        mResize.emit();
    }
}

}  // namespace sim
