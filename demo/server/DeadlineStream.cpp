#include "DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

namespace demo {

namespace {

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    ip = text;
}

}  // namespace

DeadlineStream::DeadlineStream(int socket, const ServerLimits& limits)
    : mSocket(socket), mLimits(limits), mDeadline(Clock::now()) {}

bool DeadlineStream::waitFor(short events, int ms) const {
    pollfd fd{mSocket, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&fd, 1, std::max(ms, 0));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool DeadlineStream::awaitRequest(int ms) {
    return mBufferAt < mBuffer.size() || waitFor(POLLIN, ms);
}

void DeadlineStream::beginRequest() {
    mDeadline = Clock::now() + std::chrono::milliseconds(mLimits.requestDeadlineMs);
    mRequestBytes = 0;
    mAnswering = false;
    if (mGate) {
        mGate->reading(mGateId, 0);
    }
}

int DeadlineStream::readWaitMs() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(mDeadline - Clock::now()).count();
    return static_cast<int>(std::min<long long>(left, mLimits.readTimeoutMs));
}

bool DeadlineStream::is_readable() const {
    return mBufferAt < mBuffer.size() || waitFor(POLLIN, readWaitMs());
}

bool DeadlineStream::is_writable() const {
    return waitFor(POLLOUT, mLimits.writeTimeoutMs);
}

// A request that is too slow or too large reads as a failed read: the library answers or
// drops the connection, and the worker is free again.
ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (mBufferAt >= mBuffer.size()) {
        const int waitMs = readWaitMs();
        if (waitMs <= 0 || mRequestBytes >= mLimits.maxRequestBytes || !waitFor(POLLIN, waitMs)) {
            return -1;
        }
        mBuffer.resize(CHUNK);
        ssize_t received = 0;
        do {
            received = ::recv(mSocket, mBuffer.data(), CHUNK, 0);
        } while (received < 0 && errno == EINTR);
        if (received <= 0) {
            mBuffer.clear();
            mBufferAt = 0;
            return received;
        }
        mBuffer.resize(static_cast<std::size_t>(received));
        mBufferAt = 0;
        mRequestBytes += static_cast<std::size_t>(received);
        if (mGate && !mAnswering) {
            mGate->reading(mGateId, mRequestBytes);
        }
    }
    const std::size_t count = std::min(size, mBuffer.size() - mBufferAt);
    std::copy_n(mBuffer.data() + mBufferAt, count, ptr);
    mBufferAt += count;
    return static_cast<ssize_t>(count);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (mGate && !mAnswering) {
        mAnswering = true;
        mGate->answering(mGateId);
    }
    if (!is_writable()) {
        return -1;
    }
    ssize_t sent = 0;
    do {
        sent = ::send(mSocket, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(mSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

}  // namespace demo
