/*
 * Wires the simulated ports into one platform::Platform and turns gestures given in points into
 * touches and clock steps. The two hooks live in function-local statics outside the class, so one
 * hook serves Worlds built later. The gesture helpers all end in touch(), which picks the finger,
 * scales the point and stamps the time. touch() leaves the clock alone; the helpers advance a
 * frame after it, so a caller of touch() must advance time itself.
 */
#include "World.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

namespace {
// Built on the first call, so a hook handed over during static initialisation of another source
// still finds a constructed, empty function to assign to.
World::InstanceReset& instanceReset() {
    static World::InstanceReset reset;
    return reset;
}

World::PointScale& pointScaleRule() {
    static World::PointScale rule;
    return rule;
}

// Runs while the delegating constructor prepares its argument, so an unknown name throws before a
// port exists or the reset hook is called.
platform::DeviceProfile profileNamed(const std::string& name) {
    auto profile = platform::DeviceProfile::byName(name);
    if (!profile) {
        throw std::invalid_argument("unknown device profile " + name);
    }
    return *profile;
}
}  // namespace

World::World(const std::string& deviceName, const std::string& deviceFolder)
    : World(profileNamed(deviceName), deviceFolder) {}

World::World(const platform::DeviceProfile& profile, const std::string& deviceFolder)
    : mProfile(profile), mFiles(deviceFolder), mApplication(profile), mStage(profile) {
    // These point into this World, so the Platform must not be used after it and the World cannot
    // be copied.
    mPlatform.application = &mApplication;
    mPlatform.stage = &mStage;
    mPlatform.clock = &mClock;
    mPlatform.files = &mFiles;
    mPlatform.http = &mHttp;
    mPlatform.fonts = &mFonts;
    mPlatform.images = &mImages;
    mPlatform.renderer = &mRenderer;
    mPlatform.dialogs = &mDialogs;
    mPlatform.device = &mDevice;
    mPlatform.push = &mPush;
    mPlatform.scanner = &mScanner;
    mPlatform.webViews = &mWebViews;
    mPlatform.social = &mSocial;
    mPlatform.audio = &mAudio;
    mPlatform.links = &mLinks;
    mPlatform.calendar = &mCalendar;
    mPlatform.localNotifications = &mLocalNotifications;
    // Comes last so that the hook sees a complete Platform.
    if (const auto& reset = instanceReset()) {
        reset(&mPlatform);
    }
}

// A destructor's body runs before the members are destroyed, so the hook still finds live ports.
World::~World() {
    // The single instances go first: they still hold subscriptions to these ports.
    if (const auto& reset = instanceReset()) {
        // The hook is shared: with two Worlds alive, the end of either one sends nullptr for both.
        reset(nullptr);
    }
}

void World::setInstanceReset(InstanceReset reset) {
    instanceReset() = std::move(reset);
}

void World::setPointScale(PointScale scale) {
    pointScaleRule() = std::move(scale);
}

void World::advance(std::int64_t ms) {
    mClock.advance(ms);
}

double World::pointScale() const {
    // Asked again for each touch, so a new rule applies from the next touch on.
    const auto& rule = pointScaleRule();
    return rule ? rule(mPlatform) : 1;
}

int World::touch(platform::NativeTouch::Phase phase, double x, double y, int id) {
    using Phase = platform::NativeTouch::Phase;
    // An explicit id raises the counter so later automatic ids do not collide: after finger 7 the
    // next new one is 8. Without an id, a later phase reuses mFinger, the last finger that began.
    if (id != 0) {
        mLastFinger = std::max(mLastFinger, id);
    } else {
        id = phase == Phase::Began ? ++mLastFinger : mFinger;
    }
    if (phase == Phase::Began) {
        mFinger = id;
    }
    const double scale = pointScale();
    // At a scale of 2, point (100, 20) is sent as pixel (200, 40).
    mStage.touch({id, phase, x * scale, y * scale, mClock.monotonicMs()});
    return id;
}

void World::press(double x, double y) {
    touch(platform::NativeTouch::Phase::Began, x, y);
    advanceFrames(1);
}

void World::moveTo(double x, double y) {
    touch(platform::NativeTouch::Phase::Moved, x, y);
    advanceFrames(1);
}

void World::release(double x, double y) {
    touch(platform::NativeTouch::Phase::Ended, x, y);
    advanceFrames(1);
}

void World::tap(double x, double y) {
    press(x, y);
    release(x, y);
}

void World::drag(double x1, double y1, double x2, double y2, std::int64_t ms) {
    dragAndHold(x1, y1, x2, y2, ms);
    release(x2, y2);
}

namespace {
// The moves of a gesture that lasts `ms`: one a frame, at least one; `move(i, n)` makes move i
// of n. The callers multiply before they divide, so that whole-point steps land on whole points.
template <typename Move>
void eachMove(std::int64_t ms, Move move) {
    // The division drops the rest: 100 ms gives 5 moves, 10 ms gives 0, raised to 1.
    const std::int64_t steps = std::max<std::int64_t>(1, ms / World::FRAME_MS);
    for (std::int64_t i = 1; i <= steps; ++i) {
        move(static_cast<double>(i), static_cast<double>(steps));
    }
}
}  // namespace

void World::dragAndHold(double x1, double y1, double x2, double y2, std::int64_t ms) {
    press(x1, y1);
    // press() has already spent a frame, so a 68 ms drag takes 5 frames: one for the press and 4
    // moves.
    eachMove(ms,
             [&](double i, double n) { moveTo(x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n); });
}

void World::pinch(double x, double y, double from, double to, std::int64_t ms) {
    using Phase = platform::NativeTouch::Phase;
    // Both ids are kept because a touch without one would reach only the second finger.
    const int a = touch(Phase::Began, x - from / 2, y);
    const int b = touch(Phase::Began, x + from / 2, y);
    advanceFrames(1);
    // Both fingers are sent before the frame, so no frame falls between their moves.
    auto both = [&](Phase phase, double apart) {
        touch(phase, x - apart / 2, y, a);
        touch(phase, x + apart / 2, y, b);
        advanceFrames(1);
    };
    eachMove(ms, [&](double i, double n) { both(Phase::Moved, from + (to - from) * i / n); });
    both(Phase::Ended, to);
}

void World::installAssets(const std::string& folder) {
#ifdef VELANTIS_SOURCE_DIR
    const std::string source =
        folder.empty() ? std::string(VELANTIS_SOURCE_DIR) + "/assets" : folder;
#else
    const std::string source = folder;
#endif
    mFiles.installIntoApplication(source, "assets");
}

std::string World::packageDirectory() {
#ifdef VELANTIS_PACKAGE_DIR
    return VELANTIS_PACKAGE_DIR;
#else
    return {};
#endif
}

void World::installPackage(const std::string& folder) {
    const std::string source = folder.empty() ? packageDirectory() : folder;
    // With neither a folder nor a built package, nothing is copied and no error is raised.
    if (!source.empty()) {
        mFiles.installIntoApplication(source, "");
    }
}

}  // namespace sim
