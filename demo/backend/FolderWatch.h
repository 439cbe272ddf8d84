#pragma once

#include <string>
#include <unordered_map>

namespace demo {

// Tells whether anything changed in the folders it watches since it last looked: one inotify
// instance, read without waiting, so looking costs one system call while nothing changes. Any
// change forgets every watch, so that folders made, moved or removed since are watched anew by
// whoever looks them up next.
class FolderWatch {
public:
    enum class State {
        WATCHED,
        ABSENT,       // no folder by that name: the watch of its parent sees one appear
        UNWATCHABLE,  // there, but not watched (out of watches, no permission)
    };

    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False where the system gives no inotify instance: nothing can be told then.
    bool usable() const { return mFd >= 0; }
    // True when an entry of a watched folder was made, removed, moved, written or changed its
    // attributes, a watched folder went, or events were lost, since the last call. Every
    // watch is gone then.
    bool changed();
    // Watches `folder` (once until the next change) and says how that went.
    State watch(const std::string& folder);

private:
    void restart();

    int mFd = -1;
    std::unordered_map<std::string, State> mFolders;
};

}  // namespace demo
