#include "DeviceProfile.h"

namespace platform {

const std::vector<DeviceProfile>& DeviceProfile::all() {
    // The density is that of the pixels the app draws: the plus model scales its 1242 x 2208
    // down onto a 5.5-inch panel, so 461, not the panel's own 401 (which would make it a
    // 6.3-inch tablet).
    static const std::vector<DeviceProfile> PROFILES = {
        {"iphone", "Apple iOS", 750, 1334, 326, "en", {"en-US"}, true},
        {"iphone-plus", "Apple iOS", 1242, 2208, 461, "en", {"en-US"}, true},
        {"iphone-se", "Apple iOS", 640, 1136, 326, "en", {"en-US"}, true},
        {"ipad", "Apple iOS", 1536, 2048, 264, "en", {"en-US"}, true},
        {"android-phone", "Android Linux", 1080, 1920, 441, "en", {"en-US"}, true},
        {"android-tablet", "Android Linux", 1600, 2560, 320, "en", {"en-US"}, true},
    };
    return PROFILES;
}

std::optional<DeviceProfile> DeviceProfile::byName(const std::string& name) {
    for (const auto& profile : all()) {
        if (profile.name == name) {
            return profile;
        }
    }
    return std::nullopt;
}

}  // namespace platform
