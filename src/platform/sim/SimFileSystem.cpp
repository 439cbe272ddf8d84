/*
 * Gives the simulated app real files in a folder of the host, either temporary or kept between
 * runs. The file operations note their name through count and then work on the disk. Writes and
 * renames into storage first pass gates in a fixed order: read-only storage, nextWrite, the killed
 * state, then the injected fault. A torn or disk-full fault also sets a lasting flag, so one
 * injected fault can make later calls fail too.
 */
#include "SimFileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <system_error>

namespace sim {

namespace fs = std::filesystem;

namespace {
constexpr const char* REFUSED = "Permission denied (simulated read-only storage)";
}

SimFileSystem::SimFileSystem(const std::string& keptFolder) {
    if (!keptFolder.empty()) {
        mRoot = keptFolder;
        mKept = true;
    } else {
        std::string pattern = (fs::temp_directory_path() / "velantis-sim-XXXXXX").string();
        // mkdtemp replaces the X characters in place with a unique ending, so it needs a writable
        // buffer.
        if (char* made = ::mkdtemp(pattern.data())) {
            mRoot = made;
        }
    }
    // These overloads throw, so a root that cannot hold the two folders fails the construction.
    // Folders already present in a kept root are accepted.
    fs::create_directories(applicationDirectory());
    fs::create_directories(storageDirectory());
}

SimFileSystem::~SimFileSystem() {
    if (mKept) {
        return;
    }
    std::error_code ec;
    // With an error code a failed clean-up is ignored instead of throwing out of the destructor.
    fs::remove_all(mRoot, ec);
}

bool SimFileSystem::refusesWrite(const std::string& path) const {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return !mStorageWritable && path.rfind(storageDirectory(), 0) == 0;
}

bool SimFileSystem::exists(const std::string& path) {
    count("exists");
    std::error_code ec;
    return fs::exists(path, ec);
}

std::int64_t SimFileSystem::fileSize(const std::string& path) {
    count("fileSize");
    std::error_code ec;
    // Folders and missing paths both give -1, which keeps them apart from an empty file's 0.
    if (!fs::is_regular_file(path, ec)) {
        return -1;
    }
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

platform::FileRead SimFileSystem::readFile(const std::string& path) {
    count("readFile");
    // A folder opens as a stream but throws on the first read: only regular files are read.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return {false, {}, "no such file: " + path};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {false, {}, "cannot open " + path};
    }
    try {
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            return {false, {}, "cannot read " + path};
        }
        return {true, std::move(data), {}};
    } catch (const std::exception& e) {
        return {false, {}, "cannot read " + path + ": " + e.what()};
    }
}

void SimFileSystem::injectFault(int k, WriteFault fault) {
    // k counts from the next storage write: after 5 writes, k = 3 strikes the 8th, and k = 1 the
    // very next. Zero or less disarms the fault.
    mFaultAt = k > 0 ? mStorageWrites + k : 0;
    mFault = fault;
}

std::optional<SimFileSystem::WriteFault> SimFileSystem::nextWrite(const std::string& path) {
    if (!inStorage(path)) {
        return std::nullopt;
    }
    // writeFile and rename share this counter, so a save that writes a file and then renames it
    // uses two. Writes refused as read-only return before they get here and are not counted.
    ++mStorageWrites;
    if (mFaultAt == 0 || mStorageWrites != mFaultAt) {
        return std::nullopt;
    }
    if (mFault == WriteFault::DiskFull) {
        // The fault itself strikes once, as the counter then moves past mFaultAt, but this flag
        // goes on failing later writes into storage.
        mStorageFull = true;
    }
    return mFault;
}

platform::FileResult SimFileSystem::writeFile(const std::string& path, const std::string& data) {
    count("writeFile");
    if (refusesWrite(path)) {
        return {false, REFUSED};
    }
    const auto fault = nextWrite(path);
    if (mKilled && inStorage(path)) {
        return {false, "the app was killed (simulated)"};
    }
    // This return comes before the file is opened, so the old contents survive a plain failed
    // write.
    if (fault == WriteFault::Fail) {
        return {false, "Input/output error (simulated failed write)"};
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return {false, "cannot open " + path + " for writing"};
    }
    // Checked after the open, which has already truncated the file: a full disk leaves an empty
    // file where the old one was.
    if (mStorageFull && inStorage(path)) {
        return {false, "No space left on device (simulated full storage)"};
    }
    if (fault == WriteFault::Torn) {
        mKilled = true;
        // Half the data, rounded down, reaches the file when the stream closes: 5 of 11 bytes.
        // Later storage writes meet the killed check above.
        out.write(data.data(), static_cast<std::streamsize>(data.size() / 2));
        return {false, "the app was killed mid-write (simulated)"};
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Buffered data may reach the disk only on closing, so the stream is tested after it to catch
    // a late error.
    out.close();
    if (!out) {
        return {false, "cannot write " + path};
    }
    return {true, {}};
}

platform::FileResult SimFileSystem::rename(const std::string& from, const std::string& to) {
    count("rename");
    if (refusesWrite(to)) {
        return {false, REFUSED};
    }
    // Only the target decides on refusal and faults; where the source lies plays no part. A
    // DiskFull fault lets this rename go ahead but fails later writes.
    const auto fault = nextWrite(to);
    if (mKilled && inStorage(to)) {
        return {false, "the app was killed (simulated)"};
    }
    if (fault == WriteFault::Fail) {
        return {false, "Input/output error (simulated failed rename)"};
    }
    if (fault == WriteFault::Torn) {
        // Killed just before the rename: the data never reaches its name.
        mKilled = true;
        return {false, "the app was killed (simulated)"};
    }
    std::error_code ec;
    fs::rename(from, to, ec);
    // The flag decides, not the text: message() can return words even when there was no error.
    return {!ec, ec.message()};
}

platform::FileResult SimFileSystem::remove(const std::string& path) {
    count("remove");
    std::error_code ec;
    // Removing a path that does not exist sets no error and so counts as success; a folder that
    // still has entries fails.
    fs::remove(path, ec);
    return {!ec, ec.message()};
}

platform::FileResult SimFileSystem::createDirectory(const std::string& path) {
    count("createDirectory");
    if (refusesWrite(path)) {
        return {false, REFUSED};
    }
    std::error_code ec;
    // Missing parents are made as well, and a folder that already exists is no error.
    fs::create_directories(path, ec);
    return {!ec, ec.message()};
}

std::vector<std::string> SimFileSystem::listDirectory(const std::string& path) {
    count("listDirectory");
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder yields no entries, so the caller gets an empty list. The
    // order of names is unspecified; sort them before comparing.
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

void SimFileSystem::excludeFromBackup(const std::string&) {
    count("excludeFromBackup");
}

int SimFileSystem::calls(const std::string& operation) const {
    auto it = mCalls.find(operation);
    // Looked up with find so that asking about an operation that was never called gives 0 and adds
    // no entry.
    return it == mCalls.end() ? 0 : it->second;
}

int SimFileSystem::totalCalls() const {
    return std::accumulate(mCalls.begin(), mCalls.end(), 0,
                           [](int sum, const auto& entry) { return sum + entry.second; });
}

void SimFileSystem::installIntoApplication(const std::string& sourceFolder,
                                           const std::string& name) {
    std::error_code ec;
    // Merges into an existing folder: files of the same name are replaced, others already there
    // stay. The copy bypasses count, so test set-up does not show in the call totals.
    fs::copy(sourceFolder, fs::path(applicationDirectory()) / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
}

}  // namespace sim
