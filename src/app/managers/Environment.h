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

    // Attaches the platform and runs the detection against its native stage and application.
    static void init(platform::Platform& platform);

    // Hands the app its platform (nullptr takes it back). Asserts the platform's contract:
    // every port it does not call optional is set, so no code of the app tests them for null.
    static void attachPlatform(platform::Platform* platform);
    static bool hasPlatform() { return sPlatform != nullptr; }
    // The platform services the shell handed over: the one way the app reaches its ports.
    // Asked only while one is attached.
    static platform::Platform& platform();
    // Milliseconds since the start, by the platform's clock.
    static std::int64_t nowMs() { return platform().clock->monotonicMs(); }

    static bool isIos() { return instance().mIsIos; }
    static bool isTablet() { return instance().mIsTablet; }
    static int version() { return VERSION; }
    static const std::optional<std::string>& deviceId() { return instance().mDeviceId; }
    static const std::string& language() { return instance().mLanguage; }
    static const std::string& locale() { return instance().mLocale; }
    static platform::DialogService* dialog() { return instance().mDialog; }
    // The device's larger-text setting, held to MIN_TEXT_SCALE..MAX_TEXT_SCALE: every text
    // style of the theme is set this much larger.
    static double textScale() { return instance().mTextScale; }
    static constexpr double MIN_TEXT_SCALE = 1;
    static constexpr double MAX_TEXT_SCALE = 2;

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
    double mTextScale = 1;
    platform::DialogService* mDialog = nullptr;
};

}  // namespace app
