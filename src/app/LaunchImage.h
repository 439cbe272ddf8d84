#pragma once

#include <optional>
#include <string>

#include "Log.h"
#include "platform/Platform.h"

namespace app {

// The picture shown on the native stage from the first moment until the app is ready.
class LaunchImage {
public:
    struct Fit {
        double x, y, width, height;
    };

    // Log lines name `source`: the launch image belongs to the app's entry object.
    LaunchImage(platform::Platform& platform, LogSource source)
        : mPlatform(platform), mSource(std::move(source)) {}
    ~LaunchImage();
    LaunchImage(const LaunchImage&) = delete;
    LaunchImage& operator=(const LaunchImage&) = delete;

    // Whether a tablet starts in portrait: on iOS from the stage orientation, on Android from
    // the stage's shape.
    static bool isPortraitAtLaunch(bool ios, const platform::NativeStage& stage);
    // The launch image file for a screen of shorter side s and longer side l (pixels), or none.
    static std::optional<std::string> chooseFile(bool ios, bool tablet, bool portrait, int s,
                                                 int l);
    // Android covers the stage keeping the aspect ratio, centred; iOS shows the pixels as they are.
    static Fit fit(bool ios, int imageWidth, int imageHeight, int stageWidth, int stageHeight);

    // Chooses, logs, decodes and adds the picture; follows stage resizes until removed.
    void show(bool ios, bool tablet, bool portrait);
    void remove();
    bool isShown() const { return mBitmap != 0; }
    // The picture as decoded, in pixels.
    const platform::DecodedImage& picture() const { return mImage; }

private:
    void place();
    std::optional<platform::DecodedImage> decodeAsShown(const std::string& bytes);

    platform::Platform& mPlatform;
    LogSource mSource;
    bool mIos = false;
    platform::DecodedImage mImage;
    platform::NativeStage::BitmapId mBitmap = 0;
    platform::Subscription mResize;
};

}  // namespace app
