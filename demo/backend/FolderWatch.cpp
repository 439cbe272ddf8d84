#include "FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace demo {

namespace {

constexpr std::uint32_t EVENTS = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                 IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF |
                                 IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderWatch::FolderWatch() : mFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
    if (mFd >= 0) {
        ::close(mFd);
    }
}

bool FolderWatch::changed() {
    if (mFd < 0) {
        return false;
    }
    // What changed does not matter: any event, an overflow or a failed read forgets it all.
    alignas(inotify_event) char events[4096];
    ssize_t got = 0;
    do {
        got = ::read(mFd, events, sizeof events);
    } while (got < 0 && errno == EINTR);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return false;
    }
    restart();
    return true;
}

FolderWatch::State FolderWatch::watch(const std::string& folder) {
    if (mFd < 0) {
        return State::UNWATCHABLE;
    }
    if (auto known = mFolders.find(folder); known != mFolders.end()) {
        return known->second;
    }
    State state = State::WATCHED;
    if (::inotify_add_watch(mFd, folder.c_str(), EVENTS) < 0) {
        state = errno == ENOENT || errno == ENOTDIR ? State::ABSENT : State::UNWATCHABLE;
    }
    mFolders.emplace(folder, state);
    return state;
}

// A new instance rather than removing each watch: folders moved away keep no watch that would
// report their later changes, and no event of before is left to read.
void FolderWatch::restart() {
    ::close(mFd);
    mFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    mFolders.clear();
}

}  // namespace demo
