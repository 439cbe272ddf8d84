#include "StartupTrace.h"

#include <time.h>

#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace desktop {

StartupTrace::StartupTrace(QWidget* view, DesktopClock& clock, DesktopRenderer& renderer,
                           std::function<bool()> interfaceBuilt)
    : mView(view), mRenderer(renderer), mInterfaceBuilt(std::move(interfaceBuilt)) {
    mFrames = clock.onFrame([this](std::int64_t) { onFrame(); });
    if (mView) {
        mView->installEventFilter(this);
    }
}

double StartupTrace::processCpuMs() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) {
        return -1;
    }
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs before the app's own frame listener: an interface built since the last tick is drawn
// in the frame the app renders next.
void StartupTrace::onFrame() {
    if (mFramesBeforeInterface >= 0 || !mInterfaceBuilt()) {
        return;
    }
    mFramesBeforeInterface = mRenderer.framesReceived();
    mFrames.reset();
}

bool StartupTrace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !mReported && mFramesBeforeInterface >= 0 &&
        mRenderer.framesReceived() > mFramesBeforeInterface) {
        mReported = true;
        // Queued: the figure includes the paint that is about to happen.
        QTimer::singleShot(0, this, [this] { report(); });
    }
    return QObject::eventFilter(watched, event);
}

void StartupTrace::report() {
    std::printf("velantis: first menu frame after %.1f ms of CPU\n", processCpuMs());
    std::fflush(stdout);
    if (mView) {
        mView->removeEventFilter(this);
    }
}

}  // namespace desktop
