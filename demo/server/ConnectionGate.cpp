/*
 * Keeps a table of connections under one mutex and shuts down the slowest sockets when a limit is
 * passed. Workers enter a connection with admit, report its state as requests come and go, and
 * take it out with leave. Only admit and idle apply the limits, since only they add an open or an
 * idle connection. A dropped entry stays in the table until its worker leaves, but no longer
 * counts towards the limits.
 */
#include "ConnectionGate.h"

#include <sys/socket.h>

#include <algorithm>

namespace demo {

// The newcomer is entered first so that it counts, and may itself be dropped, for instance when
// the client's others are all being answered; the id is returned either way.
ConnectionGate::Id ConnectionGate::admit(int socket, const std::string& client) {
    std::lock_guard lock(mMutex);
    const Id id = mNext++;
    mEntries[id] = Entry{socket, client, State::Idle, Clock::now(), 0, false};
    enforce(client);
    return id;
}

void ConnectionGate::idle(Id id) {
    std::lock_guard lock(mMutex);
    auto it = mEntries.find(id);
    if (it == mEntries.end()) {
        return;
    }
    it->second.state = State::Idle;
    it->second.since = Clock::now();
    it->second.bytes = 0;
    enforce(it->second.client);
}

void ConnectionGate::reading(Id id, std::size_t bytes) {
    std::lock_guard lock(mMutex);
    auto it = mEntries.find(id);
    if (it == mEntries.end()) {
        return;
    }
    // The clock starts at the first report only, and bytes is a running total, so the pace is an
    // average over the whole request.
    if (it->second.state != State::Reading) {
        it->second.state = State::Reading;
        it->second.since = Clock::now();
    }
    it->second.bytes = bytes;
}

void ConnectionGate::answering(Id id) {
    std::lock_guard lock(mMutex);
    auto it = mEntries.find(id);
    if (it != mEntries.end()) {
        it->second.state = State::Answering;
    }
}

void ConnectionGate::leave(Id id) {
    std::lock_guard lock(mMutex);
    // This must come before the socket is closed: its number could be reused, and a later drop
    // would then shut down a stranger's connection.
    mEntries.erase(id);
}

std::size_t ConnectionGate::open() const {
    std::lock_guard lock(mMutex);
    return mEntries.size();
}

std::uint64_t ConnectionGate::dropped() const {
    std::lock_guard lock(mMutex);
    return mDropped;
}

// Idle for 3 s gives -3, idle for 1 s gives -1, and 500 bytes read in 2 s give 250, so the first
// goes first. The 1 ms floor avoids dividing by zero.
double ConnectionGate::pace(const Entry& entry, Clock::time_point now) {
    if (entry.state == State::Idle) {
        // The longer idle, the slower.
        return -std::chrono::duration<double>(now - entry.since).count();
    }
    const double seconds =
        std::max(0.001, std::chrono::duration<double>(now - entry.since).count());
    return static_cast<double>(entry.bytes) / seconds;
}

template <typename Matches>
ConnectionGate::Entry* ConnectionGate::slowest(Matches matches) {
    const auto now = Clock::now();
    Entry* found = nullptr;
    double foundPace = 0;
    for (auto& [id, entry] : mEntries) {
        if (entry.dropped || entry.state == State::Answering || !matches(entry)) {
            continue;
        }
        const double entryPace = pace(entry, now);
        if (!found || entryPace < foundPace) {
            found = &entry;
            foundPace = entryPace;
        }
    }
    return found;
}

void ConnectionGate::drop(Entry& entry) {
    // The flag lowers the counts in enforce, which lets its loops end.
    entry.dropped = true;
    ++mDropped;
    ::shutdown(entry.socket, SHUT_RDWR);
}

void ConnectionGate::enforce(const std::string& client) {
    auto count = [this](auto matches) {
        return static_cast<std::size_t>(std::count_if(
            mEntries.begin(), mEntries.end(),
            [&](const auto& pair) { return !pair.second.dropped && matches(pair.second); }));
    };
    auto ofClient = [&client](const Entry& entry) { return entry.client == client; };
    auto isIdle = [](const Entry& entry) { return entry.state == State::Idle; };
    auto any = [](const Entry&) { return true; };
    while (count(ofClient) > mLimits.maxConnectionsPerClient) {
        Entry* victim = slowest(ofClient);
        // With 17 connections against a limit of 16, all being answered, there is no victim and
        // the excess stays.
        if (!victim) {
            break;
        }
        drop(*victim);
    }
    while (count(isIdle) > mLimits.maxIdleConnections) {
        Entry* victim = slowest(isIdle);
        if (!victim) {
            break;
        }
        drop(*victim);
    }
    while (count(any) > mLimits.maxOpenConnections) {
        Entry* victim = slowest(any);
        if (!victim) {
            break;
        }
        drop(*victim);
    }
}

}  // namespace demo
