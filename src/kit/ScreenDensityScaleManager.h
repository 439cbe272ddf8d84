#pragma once

#include "platform/Platform.h"

namespace kit {

// Picks the content scale factor from the screen density, by the density buckets of phones
// and tablets (0.75, 1, 1.5, 2, 3, 4), so that a point is about the same size on every
// device. The stage size in points is the screen size in pixels divided by it.
class ScreenDensityScaleManager {
public:
    // iPads report a lower density than iPhones for the same look.
    static constexpr double IOS_TABLET_DENSITY_SCALE_FACTOR = 1.23484848;

    explicit ScreenDensityScaleManager(const platform::Platform& platform);

    double scale() const { return mScale; }
    double stageWidth() const { return mStageWidth; }
    double stageHeight() const { return mStageHeight; }

    static double scaleFor(double dpi, bool isIos, bool isTablet);

private:
    double mScale = 1;
    double mStageWidth = 0;
    double mStageHeight = 0;
};

}  // namespace kit
