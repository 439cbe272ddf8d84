#include "ScreenDensityScaleManager.h"

#include <array>

#include "kit/DeviceCapabilities.h"

namespace kit {

namespace {
struct Bucket {
    double density;
    double scale;
};
// Must stay sorted by rising density, since scaleFor() stops at the first bucket that is not below
// the density.
constexpr std::array<Bucket, 6> BUCKETS = {
    {{120, 0.75}, {160, 1}, {240, 1.5}, {320, 2}, {480, 3}, {640, 4}}};
}  // namespace

ScreenDensityScaleManager::ScreenDensityScaleManager(const platform::Platform& platform) {
    const bool isIos = platform.application->manufacturer().find("iOS") != std::string::npos;
    mScale =
        scaleFor(platform.stage->screenDpi(), isIos, DeviceCapabilities::isTablet(*platform.stage));
    mStageWidth = platform.stage->stageWidth() / mScale;
    mStageHeight = platform.stage->stageHeight() / mScale;
}

double ScreenDensityScaleManager::scaleFor(double dpi, bool isIos, bool isTablet) {
    double density = dpi;
    if (isIos && isTablet) {
        density *= IOS_TABLET_DENSITY_SCALE_FACTOR;
    }
    if (density <= BUCKETS.front().density) {
        return BUCKETS.front().scale;
    }
    for (std::size_t i = 1; i < BUCKETS.size(); ++i) {
        if (density > BUCKETS[i].density) {
            continue;
        }
        // The nearer neighbour wins and the exact middle goes up. A tablet on iOS at 264 dpi
        // counts as about 326, below the middle 400 of 320 and 480, so its scale is 2.
        const double middle = (BUCKETS[i].density + BUCKETS[i - 1].density) / 2;
        return density < middle ? BUCKETS[i - 1].scale : BUCKETS[i].scale;
    }
    return BUCKETS.back().scale;
}

}  // namespace kit
