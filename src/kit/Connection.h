#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace kit {

namespace detail {
struct ListenerRegistry;
}

// A handle to one registered listener. Copyable; disconnecting any copy removes the listener.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ListenerRegistry> registry, std::uint64_t id)
        : mRegistry(std::move(registry)), mId(id) {}

    void disconnect();
    bool connected() const;

private:
    std::weak_ptr<detail::ListenerRegistry> mRegistry;
    std::uint64_t mId = 0;
};

// Disconnects when it dies: a member of the listening object, so a disposed object is never
// called back.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : mConnection(std::move(connection)) {}  // NOLINT
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept
        : mConnection(std::exchange(other.mConnection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            mConnection.disconnect();
            mConnection = std::exchange(other.mConnection, {});
        }
        return *this;
    }
    ScopedConnection& operator=(Connection connection) {
        mConnection.disconnect();
        mConnection = std::move(connection);
        return *this;
    }
    ~ScopedConnection() { mConnection.disconnect(); }

    void disconnect() { mConnection.disconnect(); }
    bool connected() const { return mConnection.connected(); }

private:
    Connection mConnection;
};

}  // namespace kit
