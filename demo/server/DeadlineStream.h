#pragma once

#include <httplib.h>
#include <sys/uio.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "ConnectionGate.h"
#include "ServerLimits.h"

namespace demo {

// One connection of the loopback server as the HTTP library reads and writes it, with a
// deadline for each request: a read waits at most the read time-out and never past the
// request's deadline, and a request may not grow past the byte limit.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int socket, const ServerLimits& limits);

    // Waits (at most `ms`) for the first byte of the next request.
    bool awaitRequest(int ms);
    // The next request starts now: its deadline and byte count begin.
    void beginRequest();
    // Tells `gate` how the connection fares: the bytes of each request, and its answer.
    void reportTo(ConnectionGate& gate, ConnectionGate::Id id) {
        mGate = &gate;
        mGateId = id;
    }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    using httplib::Stream::write;
    // Sends a reply's head still held for its body (a reply that has none, as to HEAD).
    bool flush();
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return mSocket; }

private:
    using Clock = std::chrono::steady_clock;
    struct Address {
        std::string ip;
        int port = 0;
        bool known = false;  // the system told it
    };
    static constexpr std::size_t CHUNK = 4096;

    bool waitFor(short events, int ms) const;
    int readWaitMs() const;
    ssize_t receive(int flags);
    ssize_t send(iovec* parts, int count) const;
    // Whether `data` is a whole reply head with a body to come.
    static bool announcesBody(std::string_view data);

    int mSocket;
    const ServerLimits& mLimits;
    Clock::time_point mDeadline;
    std::size_t mRequestBytes = 0;
    ConnectionGate* mGate = nullptr;
    ConnectionGate::Id mGateId = 0;
    bool mAnswering = false;
    std::string mBuffer;
    std::size_t mBufferAt = 0;
    std::string mHeldHead;
    mutable std::optional<Address> mRemote;
    mutable std::optional<Address> mLocal;
};

}  // namespace demo
