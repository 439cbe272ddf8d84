#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "AppEntry.h"
#include "BackendProcess.h"
#include "DesktopPlatform.h"
#include "ShellOptions.h"
#include "StageAccessibility.h"
#include "StageInput.h"
#include "StartupTrace.h"

namespace desktop {

// The desktop app: builds the ports for the chosen device, shows the device in a window (or
// offscreen for a screenshot), starts the demo backend when no settings file was given, points
// the app's addresses at it and hands the platform to the app's entry.
class Shell {
public:
    // Where picture copies lay in storage before they moved to the cache folder.
    static constexpr const char* OLD_PICTURE_CACHE = "img_cache";

    explicit Shell(const ShellOptions& options);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Runs the loop; the process's exit code.
    int run();

    static DesktopPlatform::Config configFor(const ShellOptions& options);

private:
    // Apart from the mouse and real touch points.
    static constexpr int SCRIPTED_TOUCH_ID = 9000;

    void createWindow();
    void fitWindow();
    void prepare();
    void scheduleTaps();
    void scheduleKeys();
    void applySettings();
    void preparePush();
    void startApp();
    void takeScreenshot();
    void openItems();

    static constexpr int OPEN_FIRST_AFTER_MS = 3000;
    static constexpr int OPEN_NEXT_AFTER_MS = 1500;
    void shutDown();

    ShellOptions mOptions;
    DesktopPlatform mPlatform;
    std::unique_ptr<QWidget> mWindow;
    QPointer<QWidget> mView;
    std::unique_ptr<StageInput> mInput;
    std::unique_ptr<StageAccessibility> mAccessibility;
    std::unique_ptr<BackendProcess> mBackend;
    std::unique_ptr<AppEntry> mEntry;
    std::unique_ptr<StartupTrace> mTrace;
    platform::Subscription mGeometry;
    platform::Subscription mAppearance;
    int mExitCode = 0;
};

}  // namespace desktop
