/*
 * Puts one bundled picture on the native stage and keeps it fitted until it is taken down. Showing
 * it picks a file from the device kind and screen size, decodes it at the size it will be placed
 * at, adds the bitmap and subscribes to resizes, which rerun the same fit. File choice and
 * geometry are static functions of their arguments and touch no state. A bitmap id of zero means
 * that nothing is on the stage.
 */
#include "LaunchImage.h"

#include <cmath>

#include <algorithm>

#include "Log.h"

namespace app {

LaunchImage::~LaunchImage() {
    remove();
}

// On iOS an orientation other than the two named counts as landscape. Elsewhere the comparison is
// strict, so 800x1280 is portrait and a square stage is landscape.
bool LaunchImage::isPortraitAtLaunch(bool ios, const platform::NativeStage& stage) {
    if (ios) {
        auto orientation = stage.orientation();
        return orientation == "default" || orientation == "upsideDown";
    }
    return stage.stageWidth() < stage.stageHeight();
}

// The screen sides matter on iOS only, and there the tablet flag is not read: the pixel sizes
// alone tell the devices apart.
std::optional<std::string> LaunchImage::chooseFile(bool ios, bool tablet, bool portrait, int s,
                                                   int l) {
    if (!ios) {
        if (tablet) {
            return portrait ? "Default-Portrait@2x~ipad.png" : "Default-Landscape@2x~ipad.png";
        }
        return "Default-414w-736h@3x.png";
    }
    if (s == 1242 && l == 2208) {
        return "Default-414w-736h@3x.png";
    }
    if (s == 1536 && l == 2048) {
        return portrait ? "Default-Portrait@2x~ipad.png" : "Default-Landscape@2x~ipad.png";
    }
    if (s == 768 && l == 1024) {
        return portrait ? "Default-Portrait~ipad.png" : "Default-Landscape~ipad.png";
    }
    if (s == 750) {
        return "Default-375w-667h@2x.png";
    }
    // The shorter side decides and the longer one only picks the variant: 640x1136 gets the 568h
    // file, 640x960 the plain one.
    if (s == 640) {
        return l == 1136 ? "Default-568h@2x.png" : "Default@2x.png";
    }
    if (s == 320) {
        return "Default.png";
    }
    // A size that matches nothing above, such as 828x1792, yields no file, and show() then ends
    // without a picture.
    return std::nullopt;
}

LaunchImage::Fit LaunchImage::fit(bool ios, int imageWidth, int imageHeight, int stageWidth,
                                  int stageHeight) {
    // The width test also keeps the division below from dividing by zero.
    if (ios || imageWidth <= 0) {
        return {0, 0, double(imageWidth), double(imageHeight)};
    }
    const double ratio = double(imageHeight) / imageWidth;
    double width = stageWidth;
    double height = width * ratio;
    // An image of 1000x2000 has ratio 2. On a 600x900 stage it becomes 600x1200 at y -150; on
    // 600x1500 that height falls short, so it becomes 750x1500 at x -75.
    if (height < stageHeight) {
        height = stageHeight;
        width = height / ratio;
    }
    return {(stageWidth - width) * 0.5, (stageHeight - height) * 0.5, width, height};
}

void LaunchImage::show(bool ios, bool tablet, bool portrait) {
    auto& stage = *mPlatform.stage;
    // Must be set before decoding and placing, since both read it.
    mIos = ios;
    // Sorting the sides makes the choice independent of rotation: 2048x1536 and 1536x2048 both
    // give s 1536 and l 2048.
    const int s = std::min(stage.screenResolutionX(), stage.screenResolutionY());
    const int l = std::max(stage.screenResolutionX(), stage.screenResolutionY());
    if (tablet) {
        Log::info("Stage orientation " + stage.orientation() + " " +
                      std::to_string(stage.stageWidth()) + "x" +
                      std::to_string(stage.stageHeight()),
                  mSource);
    }
    Log::info("Screen size " + std::to_string(s) + "x" + std::to_string(l), mSource);
    auto file = chooseFile(ios, tablet, portrait, s, l);
    Log::info("Using splashscreen file " + file.value_or("null"), mSource);
    if (!file) {
        return;
    }
    auto path = mPlatform.files->applicationDirectory() + "/" + *file;
    // An absent file ends quietly here, while one that cannot be read or decoded is logged below.
    if (!mPlatform.files->exists(path)) {
        return;
    }
    auto bytes = mPlatform.files->readFile(path);
    auto image = bytes.ok ? decodeAsShown(bytes.data) : std::nullopt;
    if (!image) {
        Log::warning("Launch image " + *file + " could not be decoded", mSource);
        return;
    }
    mImage = *image;
    auto placed = fit(ios, mImage.width, mImage.height, stage.stageWidth(), stage.stageHeight());
    mBitmap = stage.addBitmap(mImage.handle, placed.x, placed.y, placed.width, placed.height, true);
    // The callback holds a plain pointer to this object, so the subscription must end before the
    // object does; remove() sees to that.
    mResize = stage.onResize([this] { place(); });
}

// Decoded at the size the stage shows it at, so no paint has to scale it again.
std::optional<platform::DecodedImage> LaunchImage::decodeAsShown(const std::string& bytes) {
    auto& images = *mPlatform.images;
    auto info = images.probe(bytes);
    if (!info) {
        return std::nullopt;
    }
    auto& stage = *mPlatform.stage;
    auto placed = fit(mIos, info->width, info->height, stage.stageWidth(), stage.stageHeight());
    // The decoder takes whole pixels, so the size is rounded to nearest: 749.6 becomes 750.
    const int width = static_cast<int>(std::lround(placed.width));
    const int height = static_cast<int>(std::lround(placed.height));
    return images.decodeKept(bytes, width, height);
}

// Only moves and resizes the bitmap already on the stage; the picture is not decoded again.
void LaunchImage::place() {
    auto& stage = *mPlatform.stage;
    auto placed = fit(mIos, mImage.width, mImage.height, stage.stageWidth(), stage.stageHeight());
    stage.moveBitmap(mBitmap, placed.x, placed.y, placed.width, placed.height);
}

// May be called repeatedly: after the first removal the id is zero and the call returns early,
// which is how the destructor can follow an explicit removal. Resizes are cut off first so that
// none reaches a bitmap that is gone, and the bitmap leaves the stage before its image is
// released.
void LaunchImage::remove() {
    mResize.reset();
    if (mBitmap == 0) {
        return;
    }
    mPlatform.stage->removeBitmap(mBitmap);
    mPlatform.images->release(mImage.handle);
    mBitmap = 0;
}

}  // namespace app
