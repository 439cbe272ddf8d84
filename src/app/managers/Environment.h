#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "SingleInstance.h"
#include "platform/Platform.h"

namespace app {

// On which device the app runs: platform, form factor, language, locale, device id, and the
// native dialog service. Settled once by init(), read everywhere through the accessors.
class Environment : public SingleInstance<Environment> {
public:
    static constexpr int VERSION = 633;
    static constexpr double TABLET_MINIMUM_INCHES = 6.2;

    explicit Environment(Token) {}

    // Runs the detection against the platform's native stage and application.
    static void init(platform::Platform& platform);

    // The platform services the shell handed over; null before anything attached one.
    static platform::Platform* platform() { return sPlatform; }
    static void attachPlatform(platform::Platform* platform) { sPlatform = platform; }

    static bool isIos() { return instance().mIsIos; }
    static bool isTablet() { return instance().mIsTablet; }
    static int version() { return VERSION; }
    static const std::optional<std::string>& deviceId() { return instance().mDeviceId; }
    static const std::string& language() { return instance().mLanguage; }
    static const std::string& locale() { return instance().mLocale; }
    static platform::DialogService* dialog() { return instance().mDialog; }

    static std::string languageFor(const std::string& systemLanguage);

private:
    void detect(platform::Platform& platform);
    void loadStringTable(platform::FileSystem* files);

    static inline platform::Platform* sPlatform = nullptr;

    bool mIsIos = false;
    bool mIsTablet = false;
    std::optional<std::string> mDeviceId;
    std::string mLanguage = "en";
    std::string mLocale;
    platform::DialogService* mDialog = nullptr;
};

}  // namespace app
