#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ImageDecoder.h"
#include "Subscription.h"

namespace platform {

struct NativeTouch {
    enum class Phase { Began, Moved, Ended, Hover };
    int id = 0;  // stable while the finger is down
    Phase phase = Phase::Began;
    double x = 0;  // stage pixels
    double y = 0;
    // When the finger did this, on the clock's monotonic milliseconds (the time frames are
    // stamped with). Below 0: not known, the touch counts as happening at its frame.
    std::int64_t timeMs = -1;
};

// The native window the app lives in: its pixel size, orientation and the bitmaps that sit on
// it outside the GPU display tree (the launch image).
class NativeStage {
public:
    virtual ~NativeStage() = default;

    virtual int stageWidth() const = 0;   // pixels
    virtual int stageHeight() const = 0;  // pixels
    virtual int screenResolutionX() const = 0;
    virtual int screenResolutionY() const = 0;
    virtual double screenDpi() const = 0;
    // iOS words: "default", "upsideDown", "rotatedLeft", "rotatedRight".
    virtual std::string orientation() const = 0;
    // "portrait", "landscape" or "any".
    virtual void setAspectRatioLock(const std::string& aspectRatio) = 0;
    virtual std::string aspectRatioLock() const = 0;
    virtual void setColor(std::uint32_t rgb) = 0;
    virtual void setMouseEnabled(bool enabled) = 0;

    [[nodiscard]] virtual Subscription onResize(std::function<void()> callback) = 0;
    [[nodiscard]] virtual Subscription onTouch(
        std::function<void(const NativeTouch&)> callback) = 0;

    // Bitmaps on the native stage, above nothing and below the display tree.
    using BitmapId = std::uint64_t;
    virtual BitmapId addBitmap(TextureHandle texture, double x, double y, double width,
                               double height, bool smoothing) = 0;
    virtual void moveBitmap(BitmapId id, double x, double y, double width, double height) = 0;
    virtual void removeBitmap(BitmapId id) = 0;
};

}  // namespace platform
