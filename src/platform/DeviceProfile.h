#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A phone or tablet the desktop shell and the simulator pretend to be.
struct DeviceProfile {
    std::string name;          // "iphone", "ipad", ...
    std::string manufacturer;  // what the runtime reports; contains "iOS" on Apple devices
    int resolutionX = 0;       // portrait pixels
    int resolutionY = 0;
    double dpi = 0;
    std::string systemLanguage;
    std::vector<std::string> preferredLanguages;
    bool debugBuild = true;

    static const std::vector<DeviceProfile>& all();
    static std::optional<DeviceProfile> byName(const std::string& name);
};

}  // namespace platform
