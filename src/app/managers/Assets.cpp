/*
 * Names the picture files of the app package and loads them through one asset manager. init()
 * queues the atlases, registers the key visuals for later decoding and waits for the queue to
 * finish; the lookups then ask the same manager and give nothing while there is none. The platform
 * must be attached before loading.
 */
#include "managers/Assets.h"

#include "Log.h"
#include "kit/TextureAtlas.h"
#include "managers/Environment.h"

namespace app {

std::string Assets::keyVisualName(bool portrait) {
    std::string name = portrait ? "keyvisual_portrait" : "keyvisual_landscape";
    // On Android the portrait picture is "keyvisual_portrait_android". Environment must have run
    // its detection first, as isIos() is false until then.
    return Environment::isIos() ? name : name + "_android";
}

std::vector<std::string> Assets::packageFiles() {
    const std::string folder = FOLDER;
    return {folder + THEME_ATLAS + ".png", folder + THEME_ATLAS + ".xml",
            folder + APP_ATLAS + ".png", folder + APP_ATLAS + ".xml"};
}

std::vector<std::string> Assets::onDemandFiles() {
    const std::string folder = FOLDER;
    return {folder + keyVisualName(true) + ".jpg", folder + keyVisualName(false) + ".jpg"};
}

void Assets::init(std::function<void()> onComplete) {
    instance().load(std::move(onComplete));
}

void Assets::load(std::function<void()> onComplete) {
    auto& platform = Environment::platform();
    // Cleared so that a repeated load can report its own completion.
    mLoaded = false;
    mManager = std::make_unique<kit::AssetManager>(platform, SCALE_FACTOR);
    const std::string root = platform.files->applicationDirectory() + "/";
    for (const auto& file : packageFiles()) {
        mManager->enqueue(root + file);
    }
    for (const auto& file : onDemandFiles()) {
        mManager->addOnDemand(root + file);
    }
    mManager->loadQueue([this, onComplete = std::move(onComplete)](double ratio) {
        // Progress below 1 is ignored, and mLoaded keeps a second report of 1 from calling
        // onComplete again.
        if (ratio < 1 || mLoaded) {
            return;
        }
        // Set before the callback, so that isLoaded() is already true inside it.
        mLoaded = true;
        for (const auto& error : mManager->errors()) {
            Log::warning("Asset not loaded: " + error, this);
        }
        if (onComplete) {
            Log::info("Assets loaded", this);
            onComplete();
        }
    });
}

std::shared_ptr<const kit::Texture> Assets::getTexture(std::string_view name) {
    if (!hasInstance() || !instance().mManager) {
        return nullptr;
    }
    return instance().mManager->getTexture(name);
}

const kit::TextureAtlas* Assets::themeAtlas() {
    if (!hasInstance() || !instance().mManager) {
        return nullptr;
    }
    return instance().mManager->getTextureAtlas(THEME_ATLAS);
}

std::map<const kit::Texture*, std::string> Assets::textureNames() {
    std::map<const kit::Texture*, std::string> names;
    if (!hasInstance() || !instance().mManager) {
        return names;
    }
    for (const char* atlasName : {THEME_ATLAS, APP_ATLAS}) {
        const kit::TextureAtlas* atlas = instance().mManager->getTextureAtlas(atlasName);
        if (!atlas) {
            continue;
        }
        for (const auto& name : atlas->getNames()) {
            if (auto texture = atlas->getTexture(name)) {
                // The keys are bare pointers that keep no texture alive: use them only to compare
                // with textures still in use. emplace() keeps the first name when two regions
                // share one texture, and the theme atlas comes first.
                names.emplace(texture.get(), name);
            }
        }
    }
    return names;
}

}  // namespace app
