/*
 * Gives the app file access in which reads take any path, while writing, renaming, removing and
 * creating folders first pass through isInStorage. Failures come back as values with a reason, or
 * as -1, false or an empty list, mostly by way of error codes.
 */
#include "DesktopFileSystem.h"

#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace desktop {

namespace {
platform::FileResult failure(const std::string& reason) {
    return {false, reason};
}

platform::FileResult fromError(const std::error_code& ec) {
    return ec ? failure(ec.message()) : platform::FileResult{true, {}};
}
}  // namespace

// A failure to create the folder is not reported here; it shows when a later write into it fails.
DesktopFileSystem::DesktopFileSystem(std::string applicationDirectory, std::string storageDirectory)
    : mApplication(std::move(applicationDirectory)), mStorage(std::move(storageDirectory)) {
    std::error_code ec;
    fs::create_directories(mStorage, ec);
}

std::string DesktopFileSystem::defaultStorageDirectory() {
    auto base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) {
        base = QStringLiteral("/tmp");
    }
    return base.toStdString() + "/velantis";
}

// Compares normalised text without touching the disk, so it also works for paths that do not exist
// yet. With the root /data/app, the path /data/app/x/../y becomes /data/app/y and passes,
// /data/app/../z becomes /data/z and fails, and /data/apple/f fails because the character after
// the root is not a slash. The root must therefore be given without a trailing slash.
bool DesktopFileSystem::isInStorage(const std::string& path) const {
    const auto normal = fs::path(path).lexically_normal().string();
    const auto root = fs::path(mStorage).lexically_normal().string();
    return normal.size() > root.size() && normal.compare(0, root.size(), root) == 0 &&
           normal[root.size()] == '/';
}

bool DesktopFileSystem::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::int64_t DesktopFileSystem::fileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return -1;
    }
    const auto size = fs::file_size(path, ec);
    // The file can vanish between the two calls, so the size query has its own check.
    return ec ? -1 : static_cast<std::int64_t>(size);
}

platform::FileRead DesktopFileSystem::readFile(const std::string& path) {
    std::error_code ec;
    // Some systems let a folder be opened as a stream, so anything but a regular file is turned
    // away first.
    if (!fs::is_regular_file(path, ec)) {
        return {false, {}, "no such file: " + path};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {false, {}, "cannot open " + path};
    }
    std::ostringstream data;
    data << in.rdbuf();
    // Copying an empty file sets the fail bit on the output stream, not on this one, so an empty
    // file still reads as a success.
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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return failure("cannot open " + path + " for writing");
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes what is still buffered, so a full disk may show only now; the result has to
    // be tested afterwards.
    out.close();
    return out ? platform::FileResult{true, {}} : failure("cannot write " + path);
}

platform::FileResult DesktopFileSystem::rename(const std::string& from, const std::string& to) {
    if (!isInStorage(from) || !isInStorage(to)) {
        return failure("not in private storage: " + to);
    }
    std::error_code ec;
    fs::rename(from, to, ec);
    return fromError(ec);
}

platform::FileResult DesktopFileSystem::remove(const std::string& path) {
    if (!isInStorage(path)) {
        return failure("not in private storage: " + path);
    }
    std::error_code ec;
    // Takes a folder with all its contents; a path that does not exist is a success.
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
    // A folder that cannot be opened yields an empty list. The order of the names is unspecified.
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace desktop
