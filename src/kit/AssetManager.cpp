/*
 * Fills maps of textures and atlases from files and answers lookups by name. loadQueue() starts a
 * chain of zero-delay timeouts, each passing one path to loadFile(). Pictures are decoded at once,
 * but atlas descriptions wait in mAtlasXml until the queue is empty, as one may be queued before
 * its picture; finishAtlases() then joins the two. Failures gather in mErrors without stopping the
 * rest.
 */
#include "AssetManager.h"

#include <algorithm>

namespace kit {

namespace {
std::string lower(std::string_view text) {
    std::string result(text);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 127 can be in a plain char.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string extensionOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.b/file" has no extension, while
    // "/a/Map.XML" gives "xml".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return lower(path.substr(dot + 1));
}
}  // namespace

// A scale of zero, below zero or NaN becomes 1.
AssetManager::AssetManager(platform::Platform& platform, double scaleFactor)
    : mPlatform(platform), mScaleFactor(scaleFactor > 0 ? scaleFactor : 1) {}

AssetManager::~AssetManager() {
    *mAlive = false;
}

std::string AssetManager::baseName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "/x/hero.idle.png" becomes "hero.idle".
    const auto dot = name.find_last_of('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

void AssetManager::enqueue(const std::string& path) {
    mQueue.push_back(path);
}

void AssetManager::addOnDemand(const std::string& path) {
    mOnDemand[baseName(path)] = path;
}

void AssetManager::loadQueue(std::function<void(double)> onProgress) {
    mOnProgress = std::move(onProgress);
    mQueueTotal = mQueue.size();
    mDone = 0;
    mLoading = true;
    loadNext();
}

void AssetManager::loadNext() {
    mStep = mPlatform.clock->setTimeout(0, [this] {
        if (!mQueue.empty()) {
            const std::string path = mQueue.front();
            mQueue.erase(mQueue.begin());
            loadFile(path);
            ++mDone;
        }
        // The last file finishes the load in its own step: four files report 0.25, 0.5, 0.75 and
        // then 1.0. An empty queue reports just 1.0.
        if (mQueue.empty()) {
            finishAtlases();
            mLoading = false;
            if (mOnProgress) {
                // Called through a copy, since the handler may start another loadQueue(), which
                // replaces mOnProgress while it runs.
                auto callback = mOnProgress;
                callback(1.0);
            }
            return;
        }
        // The handler may destroy the manager; this copy of the flag outlives it and tells whether
        // members may still be touched.
        auto alive = mAlive;
        if (mOnProgress) {
            mOnProgress(static_cast<double>(mDone) / static_cast<double>(mQueueTotal));
        }
        if (*alive) {
            loadNext();
        }
    });
}

void AssetManager::loadFile(const std::string& path) {
    platform::FileRead read = mPlatform.files->readFile(path);
    if (!read.ok) {
        mErrors.push_back(path + ": " + read.error);
        return;
    }
    const std::string extension = extensionOf(path);
    // Any other extension is tried as a picture.
    if (extension == "xml") {
        mAtlasXml[baseName(path)] = std::move(read.data);
        return;
    }
    if (auto texture = decodePicture(path, read.data)) {
        mTextures[baseName(path)] = std::move(texture);
    }
}

std::shared_ptr<const Texture> AssetManager::decodePicture(const std::string& path,
                                                           const std::string& bytes) const {
    // The app's own pictures are the same at every start: the platform may keep them decoded.
    auto& images = *mPlatform.images;
    // A failed probe, decode or texture all end as nullptr with one recorded error.
    const auto info = images.probe(bytes);
    const auto decoded = info ? images.decodeKept(bytes, info->width, info->height) : std::nullopt;
    auto texture = decoded ? Texture::fromDecoded(&images, *decoded, mScaleFactor) : nullptr;
    if (!texture) {
        mErrors.push_back(path + ": not a picture");
    }
    return texture;
}

std::shared_ptr<const Texture> AssetManager::loadOnDemand(std::string_view name) const {
    auto it = mOnDemand.find(name);
    if (it == mOnDemand.end()) {
        return nullptr;
    }
    // Copied first, because the erase destroys the stored string.
    const std::string path = it->second;
    mOnDemand.erase(it);  // tried once: a broken file is not read again at every request
    platform::FileRead read = mPlatform.files->readFile(path);
    if (!read.ok) {
        mErrors.push_back(path + ": " + read.error);
        return nullptr;
    }
    auto texture = decodePicture(path, read.data);
    if (texture) {
        mTextures[baseName(path)] = texture;
    }
    return texture;
}

void AssetManager::finishAtlases() {
    for (auto& [name, xml] : mAtlasXml) {
        // Built without a texture just to check the description and read its imagePath; the atlas
        // that is kept is built below.
        auto probe = std::make_unique<TextureAtlas>(nullptr, xml);
        if (!probe->isValid()) {
            mErrors.push_back(name + ".xml: not an atlas description");
            continue;
        }
        std::string picture = probe->imagePath().empty() ? name : baseName(probe->imagePath());
        // For "ui.xml" naming "img/sheet.png" this looks for "sheet", then "ui". Only textures
        // already held count, so a picture still waiting on demand is not found.
        auto texture = mTextures.find(picture);
        if (texture == mTextures.end()) {
            texture = mTextures.find(name);
        }
        if (texture == mTextures.end()) {
            mErrors.push_back(name + ".xml: its picture is not loaded");
            continue;
        }
        // Keyed by the picture found; of two descriptions sharing one picture, the later by name
        // stays.
        mAtlases[texture->first] = std::make_unique<TextureAtlas>(texture->second, xml);
    }
    mAtlasXml.clear();
}

// A picture hides an atlas region of the same name, and both come before an on-demand file. That
// last step reads and decodes within the call.
std::shared_ptr<const Texture> AssetManager::getTexture(std::string_view name) const {
    if (auto it = mTextures.find(name); it != mTextures.end()) {
        return it->second;
    }
    for (const auto& [atlasName, atlas] : mAtlases) {
        if (auto texture = atlas->getTexture(name)) {
            return texture;
        }
    }
    return loadOnDemand(name);
}

const TextureAtlas* AssetManager::getTextureAtlas(std::string_view name) const {
    auto it = mAtlases.find(name);
    // The manager keeps ownership; the pointer dies with it or when a later load replaces that
    // atlas.
    return it == mAtlases.end() ? nullptr : it->second.get();
}

void AssetManager::addTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    // Replaces a texture of the same name; whoever holds the old one keeps it alive.
    mTextures[std::string(name)] = std::move(texture);
}

}  // namespace kit
