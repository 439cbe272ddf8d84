/*
 * Gives the app its file access on a desktop, through std::filesystem and, for writing, plain
 * POSIX calls. The constructor fixes the storage and cache folders, and the calls that write,
 * rename, remove or create a given path first check it against those two; reading and listing take
 * any path. Failures of these calls come back as a result with a reason, built by two small
 * helpers. A durable save takes two calls in order: write to a side name, then rename over the
 * real one.
 */
#include "DesktopFileSystem.h"

#include <fcntl.h>
#include <unistd.h>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace desktop {

namespace {
platform::FileResult failure(const std::string& reason) {
    return {false, reason};
}

// An unset error code is success with an empty reason.
platform::FileResult fromError(const std::error_code& ec) {
    return ec ? failure(ec.message()) : platform::FileResult{true, {}};
}
}  // namespace

// The header declares mStorage before mCache, so it is initialised first: the cache can fall back
// on the member, while the parameter has already been moved from.
DesktopFileSystem::DesktopFileSystem(std::string applicationDirectory, std::string storageDirectory,
                                     std::string cacheDirectory)
    : mApplication(std::move(applicationDirectory)),
      mStorage(std::move(storageDirectory)),
      mCache(cacheDirectory.empty() ? mStorage : std::move(cacheDirectory)) {
    std::error_code ec;
    // A folder that is already there is no error. The code in ec is not looked at, so a folder
    // that could not be made shows up when later calls fail.
    fs::create_directories(mStorage, ec);
    fs::create_directories(mCache, ec);
}

namespace {
std::string appFolderIn(QStandardPaths::StandardLocation location) {
    const auto base = QStandardPaths::writableLocation(location);
    // An empty base must stay empty: with the suffix added it would name a folder at the root of
    // the disk.
    return base.isEmpty() ? std::string() : base.toStdString() + "/velantis";
}

// Compares normalised text without touching the disk, so the path need not exist yet. With folder
// /a/b, the path /a/b/../c becomes /a/c and is refused, /a/bc fails at the slash, and /a/b is not
// below itself.
bool isBelow(const std::string& path, const std::string& folder) {
    const auto normal = fs::path(path).lexically_normal().string();
    const auto root = fs::path(folder).lexically_normal().string();
    // The size test comes first so that the character at root.size() exists when it is read.
    return normal.size() > root.size() && normal.compare(0, root.size(), root) == 0 &&
           normal[root.size()] == '/';
}
}  // namespace

std::string DesktopFileSystem::defaultStorageDirectory() {
    return appFolderIn(QStandardPaths::GenericDataLocation);
}

std::string DesktopFileSystem::defaultCacheDirectory() {
    return appFolderIn(QStandardPaths::GenericCacheLocation);
}

void DesktopFileSystem::moveOldPictureCache(const std::string& folderName) {
    if (mCache == mStorage) {
        return;
    }
    const fs::path old = fs::path(mStorage) / folderName;
    const fs::path moved = fs::path(mCache) / folderName;
    std::error_code ec;
    // A target that exists is left alone, so a second run neither replaces newer pictures nor
    // touches the old folder.
    if (!fs::is_directory(old, ec) || fs::exists(moved, ec)) {
        return;
    }
    fs::rename(old, moved, ec);
    if (ec) {
        // Another disk: the copies can be fetched again, so they are not copied over.
        fs::remove_all(old, ec);
    }
}

// Neither folder counts as being inside itself, so a call here cannot remove or rename storage
// itself, unless one of the two lies within the other.
bool DesktopFileSystem::isInStorage(const std::string& path) const {
    return isBelow(path, mStorage) || isBelow(path, mCache);
}

bool DesktopFileSystem::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Gives -1 for a missing path, a directory or a failed query; 0 therefore means a file that exists
// and is empty.
std::int64_t DesktopFileSystem::fileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return -1;
    }
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

platform::FileRead DesktopFileSystem::readFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return {false, {}, "no such file: " + path};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {false, {}, "cannot open " + path};
    }
    std::ostringstream data;
    // An empty file sets the fail bit on data, not on in, so it still counts as read, with an
    // empty body.
    data << in.rdbuf();
    if (in.bad()) {
        return {false, {}, "cannot read " + path};
    }
    return {true, std::move(data).str(), {}};
}

platform::FileResult DesktopFileSystem::writeFile(const std::string& path,
                                                  const std::string& data) {
    if (!isInStorage(path)) {
        return failure("not in private storage: " + path);
    }
    // O_CREAT makes the file but not its parent folders, and O_TRUNC empties an existing file at
    // once: a failure further on leaves it cut short.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failure("cannot open " + path + " for writing: " + std::strerror(errno));
    }
    std::size_t written = 0;
    // write() may take fewer bytes than offered. Of 10 bytes, if the first call takes 4, the next
    // starts at offset 4 with 6 left. Empty data skips the loop and leaves an empty file.
    while (written < data.size()) {
        const auto n = ::write(fd, data.data() + written, data.size() - written);
        // A signal came before any byte was written; the same piece is offered again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Copied before close(), which may change errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return failure("cannot write " + path + ": " + reason);
        }
        written += static_cast<std::size_t>(n);
    }
    // Files are written aside and renamed into place: without the data on the disk first, a
    // power loss could leave the renamed file empty.
    const bool synced = ::fsync(fd) == 0;
    const std::string reason = synced ? std::string() : std::strerror(errno);
    // Closes even after a failed sync, so the descriptor is not leaked.
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        return failure("cannot write " + path + ": " + (synced ? "close failed" : reason));
    }
    return {true, {}};
}

platform::FileResult DesktopFileSystem::rename(const std::string& from, const std::string& to) {
    if (!isInStorage(from) || !isInStorage(to)) {
        return failure("not in private storage: " + to);
    }
    std::error_code ec;
    // Replaces a file already at the target in one step, so a reader sees the old content or the
    // new, never a mixture.
    fs::rename(from, to, ec);
    return fromError(ec);
}

platform::FileResult DesktopFileSystem::remove(const std::string& path) {
    if (!isInStorage(path)) {
        return failure("not in private storage: " + path);
    }
    std::error_code ec;
    // Takes a whole folder with its contents; a path that does not exist is no error.
    fs::remove_all(path, ec);
    return fromError(ec);
}

platform::FileResult DesktopFileSystem::createDirectory(const std::string& path) {
    if (!isInStorage(path)) {
        return failure("not in private storage: " + path);
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return fromError(ec);
}

std::vector<std::string> DesktopFileSystem::listDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    // A path that cannot be opened gives an end iterator and so an empty list. Names come without
    // their folder, in no set order, with subfolders among them.
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace desktop
