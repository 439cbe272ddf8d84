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

// The deadline starts as already reached, so a read() with an empty buffer fails until
// beginRequest() is called. The limits are kept by reference and must outlive the stream.
DeadlineStream::DeadlineStream(int socket, const ServerLimits& limits)
    : mSocket(socket), mLimits(limits), mDeadline(Clock::now()) {}

bool DeadlineStream::waitFor(short events, int ms) const {
    pollfd fd{mSocket, events, 0};
    int ready = 0;
    do {
        // A negative time-out would make poll() wait without end, so a deadline already passed
        // becomes a plain look at the socket.
        ready = ::poll(&fd, 1, std::max(ms, 0));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool DeadlineStream::awaitRequest(int ms) {
    // The start of the next request may have arrived with the end of the last one; those bytes
    // have left the socket, and poll() would not report them.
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
    // With 5000 ms for the request and a 2000 ms read time-out, a read after 4200 ms waits at most
    // 800 ms. The result is zero or negative once the deadline has passed.
    return static_cast<int>(std::min<long long>(left, mLimits.readTimeoutMs));
}

bool DeadlineStream::is_readable() const {
    return mBufferAt < mBuffer.size() || waitFor(POLLIN, readWaitMs());
}

bool DeadlineStream::is_writable() const {
    return waitFor(POLLOUT, mLimits.writeTimeoutMs);
}

// A request that is too slow or too large reads as a failed read: the library answers or
// drops the connection, and the worker is free again. Bytes already there are taken at once;
// only an empty socket is waited for.
ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (mBufferAt >= mBuffer.size()) {
        const int waitMs = readWaitMs();
        if (waitMs <= 0 || mRequestBytes >= mLimits.maxRequestBytes) {
            return -1;
        }
        mBuffer.resize(CHUNK);
        ssize_t received = receive(MSG_DONTWAIT);
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            received = waitFor(POLLIN, waitMs) ? receive(0) : -1;
        }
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

ssize_t DeadlineStream::receive(int flags) {
    ssize_t received = 0;
    do {
        received = ::recv(mSocket, mBuffer.data(), CHUNK, flags);
    } while (received < 0 && errno == EINTR);
    return received;
}

// The library writes a reply's head and then its body. Sent apart, each is a segment of its
// own, delivered and acknowledged on its own: a head that announces a body waits for it and
// both go out in one send.
ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (mGate && !mAnswering) {
        mAnswering = true;
        mGate->answering(mGateId);
    }
    const std::string_view data(ptr, size);
    if (mHeldHead.empty() && announcesBody(data)) {
        mHeldHead = data;
        return static_cast<ssize_t>(size);
    }
    if (mHeldHead.empty()) {
        iovec part{const_cast<char*>(ptr), size};
        return send(&part, 1);
    }
    // The head must be out whole before any of the body counts as written.
    iovec parts[] = {{mHeldHead.data(), mHeldHead.size()}, {const_cast<char*>(ptr), size}};
    while (true) {
        const ssize_t sent = send(parts, 2);
        if (sent < 0) {
            mHeldHead.clear();
            return -1;
        }
        const auto sentBytes = static_cast<std::size_t>(sent);
        if (sentBytes >= mHeldHead.size()) {
            const auto bodyBytes = sentBytes - mHeldHead.size();
            mHeldHead.clear();
            return static_cast<ssize_t>(bodyBytes);
        }
        mHeldHead.erase(0, sentBytes);
        parts[0] = {mHeldHead.data(), mHeldHead.size()};
    }
}

bool DeadlineStream::flush() {
    while (!mHeldHead.empty()) {
        iovec part{mHeldHead.data(), mHeldHead.size()};
        const ssize_t sent = send(&part, 1);
        if (sent < 0) {
            mHeldHead.clear();
            return false;
        }
        mHeldHead.erase(0, static_cast<std::size_t>(sent));
    }
    return true;
}

bool DeadlineStream::announcesBody(std::string_view data) {
    constexpr std::string_view STATUS_LINE = "HTTP/1.";
    constexpr std::string_view END_OF_HEAD = "\r\n\r\n";
    constexpr std::string_view LENGTH = "\r\nContent-Length: ";
    if (!data.starts_with(STATUS_LINE) || !data.ends_with(END_OF_HEAD)) {
        return false;
    }
    const auto at = data.find(LENGTH);
    if (at == std::string_view::npos) {
        return false;
    }
    // A length of 0 has no body to wait for.
    const auto digits = data.substr(at + LENGTH.size());
    return !digits.empty() && digits.front() >= '1' && digits.front() <= '9';
}

// Sends what the socket takes now; waits (the write time-out) only when it takes nothing.
ssize_t DeadlineStream::send(iovec* parts, int count) const {
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = static_cast<std::size_t>(count);
    while (true) {
        const ssize_t sent = ::sendmsg(mSocket, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            return sent;
        }
        if (errno == EINTR) {
            continue;
        }
        if ((errno != EAGAIN && errno != EWOULDBLOCK) ||
            !waitFor(POLLOUT, mLimits.writeTimeoutMs)) {
            return -1;
        }
    }
}

// The library asks for both addresses with every request; a connection's never change.
void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    if (!mRemote) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        Address& remote = mRemote.emplace();
        if (::getpeername(mSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            addressOf(address, remote.ip, remote.port);
            remote.known = true;
        }
    }
    if (mRemote->known) {
        ip = mRemote->ip;
        port = mRemote->port;
    }
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    if (!mLocal) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        Address& local = mLocal.emplace();
        if (::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            addressOf(address, local.ip, local.port);
            local.known = true;
        }
    }
    if (mLocal->known) {
        ip = mLocal->ip;
        port = mLocal->port;
    }
}

}  // namespace demo
