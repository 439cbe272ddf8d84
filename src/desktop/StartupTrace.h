#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "DesktopClock.h"
#include "DesktopRenderer.h"
#include "platform/Subscription.h"

namespace desktop {

// Prints the process's CPU time once the window has painted the first frame that holds the
// app's interface (the menu), so start-up can be measured without a profiler. It must be made
// before the app starts: its frame listener then runs ahead of the app's in every tick.
class StartupTrace : public QObject {
public:
    StartupTrace(QWidget* view, DesktopClock& clock, DesktopRenderer& renderer,
                 std::function<bool()> interfaceBuilt);

    // CPU milliseconds of the whole process (every thread) since it started.
    static double processCpuMs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFrame();
    void report();

    QPointer<QWidget> mView;
    DesktopRenderer& mRenderer;
    std::function<bool()> mInterfaceBuilt;
    platform::Subscription mFrames;
    int mFramesBeforeInterface = -1;
    bool mReported = false;
};

}  // namespace desktop
