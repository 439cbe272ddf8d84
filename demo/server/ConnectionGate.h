#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "ServerLimits.h"

namespace demo {

// Every connection a worker holds, so that floods cannot take all the workers: a client may
// hold only so many, only so many may idle between requests, and only so many may be open
// at all. Over a limit the slowest goes first: the one idle longest, then the one whose
// request trickles in slowest. A connection being answered is never dropped. Dropping shuts
// the socket down, which wakes its worker; the worker closes it. Safe from any thread.
class ConnectionGate {
public:
    using Id = std::uint64_t;

    explicit ConnectionGate(const ServerLimits& limits) : mLimits(limits) {}

    // A worker took the connection; makes room for it as the limits ask.
    Id admit(int socket, const std::string& client);
    // Waiting for the connection's next request.
    void idle(Id id);
    // A request began, and `bytes` of it have come so far.
    void reading(Id id, std::size_t bytes);
    // Its answer is being written.
    void answering(Id id);
    // The worker is done with it (before it closes the socket).
    void leave(Id id);

    std::size_t open() const;
    std::uint64_t dropped() const;

private:
    using Clock = std::chrono::steady_clock;
    enum class State { Idle, Reading, Answering };
    struct Entry {
        int socket = -1;
        std::string client;
        State state = State::Idle;
        Clock::time_point since;
        std::size_t bytes = 0;
        bool dropped = false;
    };

    // Under the lock: drops connections until every limit holds for `client`'s newest.
    void enforce(const std::string& client);
    // The slowest droppable connection among those `matches` takes, or none.
    template <typename Matches>
    Entry* slowest(Matches matches);
    // Bytes per second of a reading connection; idle ones are slower than any reader.
    static double pace(const Entry& entry, Clock::time_point now);
    void drop(Entry& entry);

    const ServerLimits& mLimits;
    mutable std::mutex mMutex;
    std::map<Id, Entry> mEntries;
    Id mNext = 1;
    std::uint64_t mDropped = 0;
};

}  // namespace demo
