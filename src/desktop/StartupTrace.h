#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "DesktopClock.h"
#include "DesktopImageDecoder.h"
#include "DesktopRenderer.h"
#include "platform/Subscription.h"

namespace desktop {

// Prints the process's CPU time at two moments of start-up, so it can be measured without a
// profiler: when the window has painted the first frame that holds the app's interface (the
// menu), and when it has painted the pictures that start-up brought in (the first paint after
// the last of them, once no new one has come for a while). It must be made before the app
// starts: its frame listener then runs ahead of the app's in every tick.
//
// An item opened from the command line is timed the same way: the CPU time when it is asked
// for, and at the first paint after the last picture its screen brought in.
class StartupTrace : public QObject {
public:
    static constexpr int SETTLED_MS = 500;
    static constexpr int LOOKS_FOR_A_FIRST_PICTURE = 10;

    StartupTrace(DesktopClock& clock, DesktopRenderer& renderer, DesktopImageDecoder& images,
                 std::function<bool()> interfaceBuilt);
    ~StartupTrace() override;

    // CPU milliseconds of the whole process (every thread) since it started.
    static double processCpuMs();

    // The menu item `id` is being opened now.
    void opening(int id);

private:
    void onFrame();
    void onPainted(int frame);
    void onQuiet();
    void watchPictures(double cpuMs);

    DesktopRenderer& mRenderer;
    DesktopImageDecoder& mImages;
    std::function<bool()> mInterfaceBuilt;
    platform::Subscription mFrames;
    int mFramesBeforeInterface = -1;
    bool mMenuReported = false;
    // The first paint after the newest picture: its CPU time and the pictures made before it.
    double mPicturesPaintedMs = -1;
    int mPicturesAtPaint = -1;
    int mPicturesAtLastLook = -1;
    int mOpenedItem = -1;  // the item whose pictures are awaited, or -1: start-up's
    int mPicturesAtOpen = 0;
    int mLooksWithoutPicture = 0;
    QTimer mQuiet;
};

}  // namespace desktop
