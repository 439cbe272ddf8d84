#pragma once

#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/NativeApplication.h"

namespace sim {

// The runtime of a simulated device: its profile's language, manufacturer and debug flag;
// activation, deactivation and keys sent by tests; console lines kept for assertions.
class SimApplication : public platform::NativeApplication {
public:
    explicit SimApplication(const platform::DeviceProfile& profile);

    std::string systemLanguage() const override { return mSystemLanguage; }
    std::vector<std::string> preferredLanguages() const override { return mPreferredLanguages; }
    std::string manufacturer() const override { return mManufacturer; }
    bool isDebugBuild() const override { return mDebugBuild; }
    double textScale() const override { return mTextScale; }
    int frameRate() const override { return mFrameRate; }
    // Recorded for tests; the virtual clock keeps its frames at 60 per second.
    void setFrameRate(int framesPerSecond) override { mFrameRate = framesPerSecond; }
    platform::Subscription onActivate(std::function<void()> callback) override;
    platform::Subscription onDeactivate(std::function<void()> callback) override;
    platform::Subscription onKeyDown(std::function<void(platform::KeyEvent&)> callback,
                                     int priority) override;
    void trace(const std::string& line) override;

    void setSystemLanguage(std::string language) { mSystemLanguage = std::move(language); }
    void setPreferredLanguages(std::vector<std::string> list) {
        mPreferredLanguages = std::move(list);
    }
    void setDebugBuild(bool debug) { mDebugBuild = debug; }
    void setTextScale(double scale) { mTextScale = scale; }
    void activate() { mActivate.emit(); }
    void deactivate() { mDeactivate.emit(); }
    // Sends a key down through the listeners; returns whether the default was prevented.
    bool keyDown(std::uint32_t keyCode, bool shift = false);

    // The newest log lines, up to LOG_LIMIT (the oldest half goes when full).
    static constexpr std::size_t LOG_LIMIT = 10000;
    const std::vector<std::string>& logLines() const { return mLogLines; }
    bool hasLogLine(const std::string& line) const;
    // True when some line contains `part`.
    bool logContains(const std::string& part) const;
    void clearLog() { mLogLines.clear(); }

private:
    std::string mSystemLanguage;
    std::vector<std::string> mPreferredLanguages;
    std::string mManufacturer;
    bool mDebugBuild;
    double mTextScale = 1;
    bool mEcho;
    int mFrameRate = 60;
    platform::Signal<> mActivate;
    platform::Signal<> mDeactivate;
    platform::Signal<platform::KeyEvent&> mKeys;
    std::vector<std::string> mLogLines;
};

}  // namespace sim
