#pragma once

#include <string>
#include <utility>

namespace platform {

// The rule a device's screen follows: it shows the way the device is held unless the app's
// aspect-ratio lock ("portrait", "landscape", "any") keeps it.
class OrientationLock {
public:
    static bool showsLandscape(bool deviceLandscape, const std::string& lock) {
        if (lock == "portrait") {
            return false;
        }
        if (lock == "landscape") {
            return true;
        }
        return deviceLandscape;
    }

    // Turns a screen (its size, its resolution and the orientation word it reports) the way
    // the device's hold and the lock give; false when it already shows that way. Every
    // stage, simulated or on the desktop, turns by this one rule.
    static bool turn(bool deviceLandscape, const std::string& lock, int& width, int& height,
                     int& resolutionX, int& resolutionY, std::string& orientation) {
        const bool landscape = showsLandscape(deviceLandscape, lock);
        if (landscape == (width > height)) {
            return false;
        }
        std::swap(width, height);
        std::swap(resolutionX, resolutionY);
        orientation = landscape ? "rotatedRight" : "default";
        return true;
    }
};

}  // namespace platform
