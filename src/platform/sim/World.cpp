#include "World.h"

#include <stdexcept>

namespace sim {

namespace {
World::InstanceReset& instanceReset() {
    static World::InstanceReset reset;
    return reset;
}

platform::DeviceProfile profileNamed(const std::string& name) {
    auto profile = platform::DeviceProfile::byName(name);
    if (!profile) {
        throw std::invalid_argument("unknown device profile " + name);
    }
    return *profile;
}
}  // namespace

World::World(const std::string& deviceName) : World(profileNamed(deviceName)) {}

World::World(const platform::DeviceProfile& profile)
    : mProfile(profile), mApplication(profile), mStage(profile) {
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
    if (const auto& reset = instanceReset()) {
        reset(&mPlatform);
    }
}

World::~World() {
    // The single instances go first: they still hold subscriptions to these ports.
    if (const auto& reset = instanceReset()) {
        reset(nullptr);
    }
}

void World::setInstanceReset(InstanceReset reset) {
    instanceReset() = std::move(reset);
}

void World::advance(std::int64_t ms) {
    mClock.advance(ms);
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
    if (!source.empty()) {
        mFiles.installIntoApplication(source, "");
    }
}

}  // namespace sim
