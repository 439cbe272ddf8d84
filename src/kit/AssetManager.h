#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Texture.h"
#include "kit/TextureAtlas.h"
#include "platform/Platform.h"

namespace kit {

// Loads pictures and texture atlases from files and hands out textures by name. Every texture
// gets the manager's scale factor (2: a texture shows at half its pixel size). A picture is
// named by its file name without extension; an XML file is an atlas description whose picture
// is the file its imagePath names, or else the picture of the same base name. Atlases are named
// like their picture.
class AssetManager {
public:
    explicit AssetManager(platform::Platform& platform, double scaleFactor = 1);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    double scaleFactor() const { return mScaleFactor; }

    // Queues a file (an absolute path, as the FileSystem port gives them).
    void enqueue(const std::string& path);
    // A picture read and decoded only when its texture is first asked for, so one the screen
    // never shows costs nothing. A file that cannot be used then is recorded in errors().
    void addOnDemand(const std::string& path);
    // Loads the queue one file per loop turn; `onProgress` hears the share done (0 to 1) after
    // each file and 1 at the end. A file that cannot be read or decoded is skipped and
    // recorded in errors().
    void loadQueue(std::function<void(double ratio)> onProgress);
    bool isLoading() const { return mLoading; }
    const std::vector<std::string>& errors() const { return mErrors; }

    // The texture of that name, from a picture or any atlas; nullptr when none is loaded.
    std::shared_ptr<const Texture> getTexture(std::string_view name) const;
    const TextureAtlas* getTextureAtlas(std::string_view name) const;
    // Adds a texture or atlas made elsewhere.
    void addTexture(std::string_view name, std::shared_ptr<const Texture> texture);

    static std::string baseName(std::string_view path);

private:
    void loadNext();
    void loadFile(const std::string& path);
    std::shared_ptr<const Texture> loadOnDemand(std::string_view name) const;
    std::shared_ptr<const Texture> decodePicture(const std::string& path,
                                                 const std::string& bytes) const;
    void finishAtlases();

    platform::Platform& mPlatform;
    double mScaleFactor;
    std::vector<std::string> mQueue;
    std::size_t mQueueTotal = 0;
    std::size_t mDone = 0;
    bool mLoading = false;
    std::function<void(double)> mOnProgress;
    platform::Subscription mStep;
    mutable std::map<std::string, std::shared_ptr<const Texture>, std::less<>> mTextures;
    std::map<std::string, std::string, std::less<>> mAtlasXml;  // picture name -> description
    std::map<std::string, std::unique_ptr<TextureAtlas>, std::less<>> mAtlases;
    mutable std::map<std::string, std::string, std::less<>> mOnDemand;  // name -> path
    mutable std::vector<std::string> mErrors;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace kit
