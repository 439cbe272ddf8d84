#pragma once

#include "platform/FileSystem.h"

namespace desktop {

// Real files: the package folder (read only, as on a device), a private storage folder under
// the user's data folder and a cache folder under the user's cache folder. Writes outside those
// two are refused.
class DesktopFileSystem : public platform::FileSystem {
public:
    // Without a cache folder the cache files stay in storage.
    DesktopFileSystem(std::string applicationDirectory, std::string storageDirectory,
                      std::string cacheDirectory = {});

    std::string applicationDirectory() const override { return mApplication; }
    std::string storageDirectory() const override { return mStorage; }
    std::string cacheDirectory() const override { return mCache; }
    bool exists(const std::string& path) override;
    std::int64_t fileSize(const std::string& path) override;
    platform::FileRead readFile(const std::string& path) override;
    platform::FileResult writeFile(const std::string& path, const std::string& data) override;
    platform::FileResult rename(const std::string& from, const std::string& to) override;
    platform::FileResult remove(const std::string& path) override;
    platform::FileResult createDirectory(const std::string& path) override;
    std::vector<std::string> listDirectory(const std::string& path) override;
    void excludeFromBackup(const std::string&) override {}

    // The user's data folder for the app, and its cache folder; empty when the user has no
    // such folder (no home): the app then does not start, rather than use a shared one.
    static std::string defaultStorageDirectory();
    static std::string defaultCacheDirectory();
    // Picture copies were once kept in storage: moves them to the cache folder, once.
    void moveOldPictureCache(const std::string& folderName);

private:
    bool isInStorage(const std::string& path) const;

    std::string mApplication;
    std::string mStorage;
    std::string mCache;
};

}  // namespace desktop
