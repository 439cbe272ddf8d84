#pragma once

#include <map>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/NativeStage.h"

namespace desktop {

// The simulated device's screen. Knows how stage pixels map to the window (the window shows
// the device scaled to fit the desktop) and how points map to pixels (the content scale
// factor), so input, the renderer and native views agree on where things are.
class DesktopStage : public platform::NativeStage {
public:
    struct Bitmap {
        platform::TextureHandle texture;
        double x, y, width, height;
        bool smoothing;
    };

    explicit DesktopStage(const platform::DeviceProfile& profile);

    int stageWidth() const override { return mWidth; }
    int stageHeight() const override { return mHeight; }
    int screenResolutionX() const override { return mResolutionX; }
    int screenResolutionY() const override { return mResolutionY; }
    double screenDpi() const override { return mDpi; }
    std::string orientation() const override { return mOrientation; }
    void setAspectRatioLock(const std::string& aspectRatio) override;
    std::string aspectRatioLock() const override { return mLock; }
    void setColor(std::uint32_t rgb) override;
    void setMouseEnabled(bool enabled) override { mMouseEnabled = enabled; }
    platform::Subscription onResize(std::function<void()> callback) override;
    platform::Subscription onTouch(
        std::function<void(const platform::NativeTouch&)> callback) override;
    BitmapId addBitmap(platform::TextureHandle texture, double x, double y, double width,
                       double height, bool smoothing) override;
    void moveBitmap(BitmapId id, double x, double y, double width, double height) override;
    void removeBitmap(BitmapId id) override;

    // Turns the device a quarter; the stage follows unless the lock keeps it.
    void rotate();
    bool isLandscape() const { return mWidth > mHeight; }
    void touch(const platform::NativeTouch& touch);
    bool mouseEnabled() const { return mMouseEnabled; }

    std::uint32_t color() const { return mColor; }
    const std::map<BitmapId, Bitmap>& bitmaps() const { return mBitmaps; }

    // Stage pixels per point (the content scale factor the kit chose).
    double pixelsPerPoint() const { return mPixelsPerPoint; }
    void setPixelsPerPoint(double scale);
    // Window pixels per stage pixel.
    double windowScale() const { return mWindowScale; }
    void setWindowScale(double scale);
    // Size, scale, colour or native bitmaps changed: the window must follow and redraw.
    platform::Subscription onGeometryChange(std::function<void()> callback);
    platform::Subscription onAppearanceChange(std::function<void()> callback);

private:
    void applyOrientation();

    int mWidth, mHeight, mResolutionX, mResolutionY;
    double mDpi;
    bool mDeviceLandscape = false;
    std::string mOrientation = "default";
    std::string mLock = "any";
    std::uint32_t mColor = 0xFFFFFF;
    bool mMouseEnabled = true;
    double mPixelsPerPoint = 1;
    double mWindowScale = 1;
    BitmapId mNextBitmap = 0;
    std::map<BitmapId, Bitmap> mBitmaps;
    platform::Signal<> mResize;
    platform::Signal<const platform::NativeTouch&> mTouches;
    platform::Signal<> mGeometry;
    platform::Signal<> mAppearance;
};

}  // namespace desktop
