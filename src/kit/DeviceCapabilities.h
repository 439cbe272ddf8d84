#pragma once

#include "platform/NativeStage.h"

namespace kit {

// The tablet test by screen diagonal.
class DeviceCapabilities {
public:
    static inline double tabletScreenMinimumInches = 5.0;

    static double screenInchesX(const platform::NativeStage& stage);
    static double screenInchesY(const platform::NativeStage& stage);
    static bool isTablet(const platform::NativeStage& stage);
};

}  // namespace kit
