#pragma once

#include "platform/FileSystem.h"

namespace desktop {

// Real files: the package folder (read only, as on a device) and a private storage folder
// under the user's data folder. Writes outside the storage folder are refused.
class DesktopFileSystem : public platform::FileSystem {
public:
    DesktopFileSystem(std::string applicationDirectory, std::string storageDirectory);

    std::string applicationDirectory() const override { return mApplication; }
    std::string storageDirectory() const override { return mStorage; }
    bool exists(const std::string& path) override;
    std::int64_t fileSize(const std::string& path) override;
    platform::FileRead readFile(const std::string& path) override;
    platform::FileResult writeFile(const std::string& path, const std::string& data) override;
    platform::FileResult rename(const std::string& from, const std::string& to) override;
    platform::FileResult remove(const std::string& path) override;
    platform::FileResult createDirectory(const std::string& path) override;
    std::vector<std::string> listDirectory(const std::string& path) override;
    void excludeFromBackup(const std::string&) override {}

    // The user's data folder for the app (created when missing).
    static std::string defaultStorageDirectory();

private:
    bool isInStorage(const std::string& path) const;

    std::string mApplication;
    std::string mStorage;
};

}  // namespace desktop
