#include "StartupTrace.h"

#include <time.h>

#include <cstdio>

namespace desktop {

StartupTrace::StartupTrace(DesktopClock& clock, DesktopRenderer& renderer,
                           DesktopImageDecoder& images, std::function<bool()> interfaceBuilt)
    : mRenderer(renderer), mImages(images), mInterfaceBuilt(std::move(interfaceBuilt)) {
    mFrames = clock.onFrame([this](std::int64_t) { onFrame(); });
    mRenderer.setPainted([this](int frame) { onPainted(frame); });
    mQuiet.setInterval(SETTLED_MS);
    connect(&mQuiet, &QTimer::timeout, this, [this] { onQuiet(); });
}

StartupTrace::~StartupTrace() {
    mRenderer.setPainted({});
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

void StartupTrace::onPainted(int frame) {
    if (mFramesBeforeInterface < 0 || frame <= mFramesBeforeInterface) {
        return;
    }
    const double cpu = processCpuMs();
    if (!mMenuReported) {
        mMenuReported = true;
        std::printf("velantis: first menu frame after %.1f ms of CPU\n", cpu);
        std::fflush(stdout);
        mQuiet.start();
    }
    if (mImages.picturesMade() != mPicturesAtPaint) {
        mPicturesAtPaint = mImages.picturesMade();
        mPicturesPaintedMs = cpu;
    }
}

// Start-up's pictures are in once a look finds no new one since the last.
void StartupTrace::onQuiet() {
    const int made = mImages.picturesMade();
    if (made != mPicturesAtLastLook || made != mPicturesAtPaint) {
        mPicturesAtLastLook = made;
        return;
    }
    mQuiet.stop();
    mRenderer.setPainted({});
    std::printf("velantis: start-up pictures painted after %.1f ms of CPU\n", mPicturesPaintedMs);
    std::fflush(stdout);
}

}  // namespace desktop
