#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace sim {

// Real files in a temporary folder of its own (removed when it dies), or in a kept device
// folder that outlives it (so a second run finds what the first one stored), with the
// application folder and the private storage folder apart. Counts calls, and can refuse writes to
// storage to act out a full or read-only disk.
class SimFileSystem : public platform::FileSystem {
public:
    // What befalls the k-th write to storage (a file written, or one renamed into place).
    enum class WriteFault {
        // Nothing changes, and the write reports an error.
        Fail,
        // Half the data reaches the file and nothing after it does: the app was killed in
        // the middle of the write (later writes report errors, as nobody is left to see).
        Torn,
        // The disk is full from this write on: a write creates or empties its file, then fails.
        DiskFull,
    };

    // An empty `keptFolder` makes a temporary one.
    explicit SimFileSystem(const std::string& keptFolder = {});
    ~SimFileSystem() override;

    std::string applicationDirectory() const override { return mRoot + "/app"; }
    std::string storageDirectory() const override { return mRoot + "/storage"; }
    bool exists(const std::string& path) override;
    std::int64_t fileSize(const std::string& path) override;
    platform::FileRead readFile(const std::string& path) override;
    platform::FileResult writeFile(const std::string& path, const std::string& data) override;
    platform::FileResult rename(const std::string& from, const std::string& to) override;
    platform::FileResult remove(const std::string& path) override;
    platform::FileResult createDirectory(const std::string& path) override;
    std::vector<std::string> listDirectory(const std::string& path) override;
    void excludeFromBackup(const std::string& path) override;

    const std::string& root() const { return mRoot; }
    void setStorageWritable(bool writable) { mStorageWritable = writable; }
    // A full disk: a write to storage creates (or empties) its file, then fails with nothing
    // written, as the system's write does once no space is left.
    void setStorageFull(bool full) { mStorageFull = full; }
    // The `k`-th write to storage from now (1 is the next) meets `fault`; 0 injects nothing.
    void injectFault(int k, WriteFault fault);
    // Writes to storage so far (files written and files renamed into place).
    int storageWrites() const { return mStorageWrites; }
    // Calls by operation name ("exists", "readFile", ...).
    int calls(const std::string& operation) const;
    int totalCalls() const;
    void resetCallCounts() { mCalls.clear(); }
    // Copies a folder of the source tree into the application folder (e.g. "assets").
    void installIntoApplication(const std::string& sourceFolder, const std::string& name);

private:
    bool refusesWrite(const std::string& path) const;
    bool inStorage(const std::string& path) const { return path.rfind(storageDirectory(), 0) == 0; }
    // Counts a write to storage; the fault it meets, if any.
    std::optional<WriteFault> nextWrite(const std::string& path);
    void count(const char* operation) { ++mCalls[operation]; }

    std::string mRoot;
    bool mKept = false;
    bool mStorageWritable = true;
    bool mStorageFull = false;
    bool mKilled = false;
    int mStorageWrites = 0;
    int mFaultAt = 0;
    WriteFault mFault = WriteFault::Fail;
    std::map<std::string, int> mCalls;
};

}  // namespace sim
