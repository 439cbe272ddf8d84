#pragma once

#include <QObject>

#include "platform/DeviceProfile.h"
#include "platform/NativeApplication.h"

namespace desktop {

// The runtime as the simulated device reports it: the profile's manufacturer, the language
// chosen on the command line (or the desktop's), the debug flag; foreground changes from the
// desktop's application state and the window; keys from the window.
class DesktopApplication : public platform::NativeApplication {
public:
    DesktopApplication(const platform::DeviceProfile& profile, std::string language,
                       bool debugBuild, int frameRate);

    std::string systemLanguage() const override { return mLanguage; }
    std::vector<std::string> preferredLanguages() const override { return mPreferred; }
    std::string manufacturer() const override { return mProfile.manufacturer; }
    bool isDebugBuild() const override { return mDebugBuild; }
    // The desktop has no larger-text setting of its own: the command line gives it.
    double textScale() const override { return mTextScale; }
    void setTextScale(double scale) { mTextScale = scale; }
    int frameRate() const override { return mFrameRate; }
    void setFrameRate(int framesPerSecond) override;
    // Who carries a new frame rate out (the clock's frame timer).
    void setOnFrameRate(std::function<void(int)> apply) { mApplyFrameRate = std::move(apply); }
    platform::Subscription onActivate(std::function<void()> callback) override;
    platform::Subscription onDeactivate(std::function<void()> callback) override;
    platform::Subscription onKeyDown(std::function<void(platform::KeyEvent&)> callback,
                                     int priority) override;
    void trace(const std::string& line) override;

    // From now on the desktop's application state activates and deactivates the app.
    void followDesktopState();
    bool isAndroid() const;
    bool isActive() const { return mActive; }
    // Emits activate/deactivate on a change only.
    void setActive(bool active);
    // Sends a key through the listeners; true when one prevented the default.
    bool keyDown(std::uint32_t keyCode, bool shift = false);

    // The desktop's language as a two-letter code ("de").
    static std::string desktopLanguage();

private:
    platform::DeviceProfile mProfile;
    std::string mLanguage;
    std::vector<std::string> mPreferred;
    bool mDebugBuild;
    double mTextScale = 1;
    int mFrameRate;
    std::function<void(int)> mApplyFrameRate;
    bool mActive = true;
    platform::Signal<> mActivate;
    platform::Signal<> mDeactivate;
    platform::Signal<platform::KeyEvent&> mKeys;
    QObject mContext;
};

}  // namespace desktop
