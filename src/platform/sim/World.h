#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "SimApplication.h"
#include "SimAudioService.h"
#include "SimCalendarService.h"
#include "SimClock.h"
#include "SimDeviceInfo.h"
#include "SimDialogService.h"
#include "SimFileSystem.h"
#include "SimFontMetrics.h"
#include "SimHttpClient.h"
#include "SimImageDecoder.h"
#include "SimLocalNotificationService.h"
#include "SimPushService.h"
#include "SimRenderer.h"
#include "SimScannerService.h"
#include "SimSocialService.h"
#include "SimStage.h"
#include "SimSystemLinks.h"
#include "SimWebViewService.h"
#include "platform/DeviceProfile.h"
#include "platform/Platform.h"

namespace sim {

// A whole simulated device for a test: every port, on one virtual clock. Nothing in a test
// waits on real time, time moves only through advance().
//
// A program whose code keeps single instances (the app) hands the World their reset once:
// every World calls it with its ports when they are wired, so the next instances use them, and
// with nullptr before the ports go, so no instance outlives them.
//
// Input is given in stage points. How many screen pixels make a point is the rule of the
// layer that builds the stage (the kit's density buckets); that layer hands it over once, in
// the same way, and the World applies it to every touch it sends.
class World {
public:
    // The two hooks, each set once per program by the layer that owns the rule:
    // src/app/TestingWorld.cpp sets the instance reset (app::resetInstancesForTesting) and
    // src/kit/TestingWorld.cpp the point scale (kit::ScreenDensityScaleManager); a test may
    // put its own point scale in place for its run (tests/platform/sim/WorldInputTest.cpp).
    using InstanceReset = std::function<void(platform::Platform*)>;
    static void setInstanceReset(InstanceReset reset);
    using PointScale = std::function<double(const platform::Platform&)>;
    static void setPointScale(PointScale scale);

    // One frame at 60 frames per second, rounded up to whole milliseconds.
    static constexpr std::int64_t FRAME_MS = 17;

    // A non-empty `deviceFolder` keeps the device's files there beyond this World, as a
    // device keeps them across starts of the app.
    explicit World(const std::string& deviceName = "iphone", const std::string& deviceFolder = {});
    explicit World(const platform::DeviceProfile& profile, const std::string& deviceFolder = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    platform::Platform& platform() { return mPlatform; }
    const platform::DeviceProfile& profile() const { return mProfile; }

    // Runs timers, frames (60 per second), network replies and queued input in time order.
    void advance(std::int64_t ms);
    void advanceFrames(int frames = 1) { advance(FRAME_MS * frames); }
    std::int64_t now() const { return mClock.monotonicMs(); }

    // Screen pixels per stage point (1 when no rule was handed over).
    double pointScale() const;
    // One touch at (x, y) in points, with no frame after it. Began puts a new finger down
    // (its id is returned); the other phases move or lift the last finger put down. A
    // non-zero `id` names the finger instead, for several at once.
    int touch(platform::NativeTouch::Phase phase, double x, double y, int id = 0);
    // A new finger down, a move of it, its lift: each followed by one frame.
    void press(double x, double y);
    void moveTo(double x, double y);
    void release(double x, double y);
    // press() and release() at one place.
    void tap(double x, double y);
    // press() at the start, a move a frame along the straight line for `ms` (at least one
    // move), then release() at the end; dragAndHold() keeps the finger down at the end.
    void drag(double x1, double y1, double x2, double y2, std::int64_t ms);
    void dragAndHold(double x1, double y1, double x2, double y2, std::int64_t ms);
    // Two new fingers either side of (x, y) on a level line, `from` apart, a frame; then
    // moved a frame at a time for `ms` (at least one move) until `to` apart, and lifted there.
    void pinch(double x, double y, double from, double to, std::int64_t ms);

    // Copies a folder of the source tree (default: the repository's assets/) into the app
    // package as "assets".
    void installAssets(const std::string& folder = {});
    // Copies a whole app package (default: the one the build drew, with its launch images at
    // the root and assets/ below) into the application folder.
    void installPackage(const std::string& folder = {});
    // The package the build drew; empty when the build has none.
    static std::string packageDirectory();

    SimClock& clock() { return mClock; }
    SimFileSystem& files() { return mFiles; }
    SimHttpClient& http() { return mHttp; }
    SimApplication& application() { return mApplication; }
    SimStage& stage() { return mStage; }
    SimFontMetrics& fonts() { return mFonts; }
    SimImageDecoder& images() { return mImages; }
    SimRenderer& renderer() { return mRenderer; }
    SimDialogService& dialogs() { return mDialogs; }
    SimDeviceInfo& device() { return mDevice; }
    SimPushService& push() { return mPush; }
    SimScannerService& scanner() { return mScanner; }
    SimWebViewService& webViews() { return mWebViews; }
    SimSocialService& social() { return mSocial; }
    SimAudioService& audio() { return mAudio; }
    SimSystemLinks& links() { return mLinks; }
    SimCalendarService& calendar() { return mCalendar; }
    SimLocalNotificationService& localNotifications() { return mLocalNotifications; }

private:
    platform::DeviceProfile mProfile;
    SimClock mClock;
    SimFileSystem mFiles;  // before every port that may touch files
    SimHttpClient mHttp{mClock};
    SimApplication mApplication;
    SimStage mStage;
    SimFontMetrics mFonts;
    SimImageDecoder mImages;
    SimRenderer mRenderer;
    SimDialogService mDialogs;
    SimDeviceInfo mDevice;
    SimPushService mPush;
    SimScannerService mScanner{mClock};
    SimWebViewService mWebViews{mClock, mImages};
    SimSocialService mSocial;
    SimAudioService mAudio{mClock};
    SimSystemLinks mLinks;
    SimCalendarService mCalendar{mClock};
    SimLocalNotificationService mLocalNotifications;
    platform::Platform mPlatform;
    int mLastFinger = 0;
    int mFinger = 0;
};

}  // namespace sim
