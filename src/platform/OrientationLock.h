#pragma once

#include <string>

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
};

}  // namespace platform
