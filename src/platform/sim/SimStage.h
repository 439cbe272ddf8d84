/*
 * Declares a stage held in memory: the NativeStage overrides change it as a real screen would be
 * changed, while a test drives it with rotate() and touch() and reads the result back. How the
 * device is held and how the screen shows are kept apart, and a lock can make them differ.
 */
#pragma once

#include <map>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/NativeStage.h"

namespace sim {

// The simulated device's screen. Starts upright ("default"); rotate() turns the device, and
// the screen follows unless the app's aspect-ratio lock keeps it (the window's rule).
class SimStage : public platform::NativeStage {
public:
    struct Bitmap {
        platform::TextureHandle texture;
        double x, y, width, height;
        bool smoothing;
    };

    explicit SimStage(const platform::DeviceProfile& profile);

    int stageWidth() const override { return mWidth; }
    int stageHeight() const override { return mHeight; }
    int screenResolutionX() const override { return mResolutionX; }
    int screenResolutionY() const override { return mResolutionY; }
    double screenDpi() const override { return mDpi; }
    std::string orientation() const override { return mOrientation; }
    void setAspectRatioLock(const std::string& aspectRatio) override;
    std::string aspectRatioLock() const override { return mLock; }
    void setColor(std::uint32_t rgb) override { mColor = rgb; }
    void setMouseEnabled(bool enabled) override { mMouseEnabled = enabled; }
    platform::Subscription onResize(std::function<void()> callback) override;
    platform::Subscription onTouch(
        std::function<void(const platform::NativeTouch&)> callback) override;
    BitmapId addBitmap(platform::TextureHandle texture, double x, double y, double width,
                       double height, bool smoothing) override;
    void moveBitmap(BitmapId id, double x, double y, double width, double height) override;
    void removeBitmap(BitmapId id) override;

    // Turns the device a quarter (landscape when it was portrait, and back).
    void rotate();
    // Worked out from the sizes rather than stored, so it flips as soon as applyOrientation()
    // swaps them. Equal sides count as portrait.
    bool isLandscape() const { return mWidth > mHeight; }
    bool isDeviceLandscape() const { return mDeviceLandscape; }
    // Changes only the reported name: the sizes stay and no resize is emitted. The next real turn
    // of the screen overwrites it.
    void setOrientation(std::string orientation) { mOrientation = std::move(orientation); }
    // Passes the touch on unchanged. World::touch() has already turned points into screen pixels
    // by then.
    void touch(const platform::NativeTouch& touch) { mTouches.emit(touch); }
    const std::map<BitmapId, Bitmap>& bitmaps() const { return mBitmaps; }
    std::uint32_t color() const { return mColor; }

private:
    void applyOrientation();

    int mWidth, mHeight, mResolutionX, mResolutionY;
    double mDpi;
    // Flipped by each rotate(), even when the lock keeps the screen still, so a later change of
    // lock is judged by how the device is held at that time.
    bool mDeviceLandscape = false;
    std::string mOrientation = "default";
    std::string mLock = "any";
    std::uint32_t mColor = 0;
    bool mMouseEnabled = true;
    BitmapId mNextBitmap = 0;
    std::map<BitmapId, Bitmap> mBitmaps;
    platform::Signal<> mResize;
    platform::Signal<const platform::NativeTouch&> mTouches;
};

}  // namespace sim
