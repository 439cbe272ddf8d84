#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FileResult {
    bool ok = false;
    std::string error;  // the reason when !ok
};

struct FileRead {
    bool ok = false;
    std::string data;   // bytes as read
    std::string error;  // the reason when !ok
};

// The app package (read only) and the app's private storage folder (read/write). Paths are
// absolute paths as returned by the two directory calls joined with '/'.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual std::string applicationDirectory() const = 0;
    virtual std::string storageDirectory() const = 0;
    // Where files that can be fetched again go (copies of pictures): the system may clear it.
    // A platform without such a folder keeps them in private storage.
    virtual std::string cacheDirectory() const { return storageDirectory(); }

    virtual bool exists(const std::string& path) = 0;
    // The size in bytes of a regular file; -1 when there is none (missing, or a folder).
    virtual std::int64_t fileSize(const std::string& path) = 0;
    virtual FileRead readFile(const std::string& path) = 0;
    // Replaces the whole file content.
    virtual FileResult writeFile(const std::string& path, const std::string& data) = 0;
    // Atomically replaces `to` with `from` (both in the same folder).
    virtual FileResult rename(const std::string& from, const std::string& to) = 0;
    virtual FileResult remove(const std::string& path) = 0;
    // Creates the folder and its missing parents.
    virtual FileResult createDirectory(const std::string& path) = 0;
    virtual std::vector<std::string> listDirectory(const std::string& path) = 0;
    // iOS keeps private files out of backups on request; elsewhere a no-op.
    virtual void excludeFromBackup(const std::string& path) = 0;
};

}  // namespace platform
