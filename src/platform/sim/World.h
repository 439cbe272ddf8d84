#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "SimApplication.h"
#include "SimAudioService.h"
#include "SimClock.h"
#include "SimDeviceInfo.h"
#include "SimDialogService.h"
#include "SimFileSystem.h"
#include "SimFontMetrics.h"
#include "SimHttpClient.h"
#include "SimImageDecoder.h"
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
class World {
public:
    using InstanceReset = std::function<void(platform::Platform*)>;
    static void setInstanceReset(InstanceReset reset);

    explicit World(const std::string& deviceName = "iphone");
    explicit World(const platform::DeviceProfile& profile);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    platform::Platform& platform() { return mPlatform; }
    const platform::DeviceProfile& profile() const { return mProfile; }

    // Runs timers, frames (60 per second), network replies and queued input in time order.
    void advance(std::int64_t ms);
    std::int64_t now() const { return mClock.monotonicMs(); }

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

private:
    platform::DeviceProfile mProfile;
    SimClock mClock;
    SimFileSystem mFiles;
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
    platform::Platform mPlatform;
};

}  // namespace sim
