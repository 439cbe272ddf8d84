/*
 * Derives the physical screen size from resolution and dpi; a dpi of 0 or less gives 0 inches.
 */
#include "DeviceCapabilities.h"

#include <cmath>

namespace kit {

double DeviceCapabilities::screenInchesX(const platform::NativeStage& stage) {
    return stage.screenDpi() > 0 ? stage.screenResolutionX() / stage.screenDpi() : 0;
}

double DeviceCapabilities::screenInchesY(const platform::NativeStage& stage) {
    return stage.screenDpi() > 0 ? stage.screenResolutionY() / stage.screenDpi() : 0;
}

// At 300 dpi, 900 by 1200 pixels are 3 by 4 inches; the diagonal of 5 just meets the default.
bool DeviceCapabilities::isTablet(const platform::NativeStage& stage) {
    return std::hypot(screenInchesX(stage), screenInchesY(stage)) >= tabletScreenMinimumInches;
}

}  // namespace kit
