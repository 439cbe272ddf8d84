#include "StartupTrace.h"

#include <time.h>

#include <cstdio>

namespace desktop {

StartupTrace::StartupTrace(DesktopClock& clock, DesktopRenderer& renderer,
                           DesktopImageDecoder& images, std::function<bool()> interfaceBuilt)
    : mRenderer(renderer), mImages(images), mInterfaceBuilt(std::move(interfaceBuilt)) {
    mFrames = clock.onFrame([this](std::int64_t) { onFrame(); });
    mQuiet.setInterval(SETTLED_MS);
    connect(&mQuiet, &QTimer::timeout, this, [this] { onQuiet(); });
    watchPictures(-1);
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

void StartupTrace::opening(int id) {
    const double cpu = processCpuMs();
    std::printf("velantis: opening item %d after %.1f ms of CPU\n", id, cpu);
    std::fflush(stdout);
    mOpenedItem = id;
    mPicturesAtOpen = mImages.picturesMade();
    watchPictures(cpu);
    mLooksWithoutPicture = 0;
    mQuiet.start();
}

// From now on the paints are watched for the first one after the newest picture; `cpuMs` is
// the answer when none comes.
void StartupTrace::watchPictures(double cpuMs) {
    mPicturesPaintedMs = cpuMs;
    mPicturesAtPaint = mImages.picturesMade();
    mPicturesAtLastLook = -1;
    mRenderer.setPainted([this](int frame) { onPainted(frame); });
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
        mPicturesAtPaint = -1;  // the menu's first paint counts as one that brought pictures
    }
    if (mImages.picturesMade() != mPicturesAtPaint) {
        mPicturesAtPaint = mImages.picturesMade();
        mPicturesPaintedMs = cpu;
    }
}

// The pictures are in once a look finds no new one since the last.
void StartupTrace::onQuiet() {
    const int made = mImages.picturesMade();
    if (made != mPicturesAtLastLook || made != mPicturesAtPaint) {
        mPicturesAtLastLook = made;
        return;
    }
    // An opened screen's reply may take a while: its first picture is awaited a little longer.
    if (mOpenedItem >= 0 && made == mPicturesAtOpen &&
        ++mLooksWithoutPicture < LOOKS_FOR_A_FIRST_PICTURE) {
        return;
    }
    mQuiet.stop();
    mRenderer.setPainted({});
    if (mOpenedItem < 0) {
        std::printf("velantis: start-up pictures painted after %.1f ms of CPU\n",
                    mPicturesPaintedMs);
    } else {
        // By the time the pictures have settled, the work they left behind (their copies
        // among it) is done too.
        std::printf(
            "velantis: item %d pictures painted after %.1f ms of CPU (%d pictures), settled "
            "after %.1f ms\n",
            mOpenedItem, mPicturesPaintedMs, made - mPicturesAtOpen, processCpuMs());
    }
    std::fflush(stdout);
}

}  // namespace desktop
