#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "PushStore.h"

namespace demo {

// The demo push provider between the server's threads: devices listening on an open
// connection get a notification at once; one sent in the background, or to a device that is
// not listening, is held in the store until the device next starts.
class PushHub {
public:
    struct Sent {
        int delivered = 0;
        int held = 0;
    };
    struct Listener {
        std::string token;
        std::deque<std::string> lines;
        bool closed = false;
    };

    explicit PushHub(PushStore& store) : mStore(store) {}

    std::string registerDevice(const std::string& deviceId);
    bool knows(const std::string& token);
    std::shared_ptr<Listener> listen(const std::string& token);
    void stopListening(const std::shared_ptr<Listener>& listener);
    // The next line for the listener, or nullopt when none came within `wait`.
    std::optional<std::string> next(const std::shared_ptr<Listener>& listener,
                                    std::chrono::milliseconds wait);
    Sent send(const std::string& payload, bool background);
    std::optional<std::string> takeHeld(const std::string& token);

    // One line of the listening stream: {"payload": ..., "background": ...}.
    static std::string line(const std::string& payload, bool background);

private:
    PushStore& mStore;
    std::mutex mLock;
    std::condition_variable mChanged;
    std::multimap<std::string, std::shared_ptr<Listener>> mListeners;
};

}  // namespace demo
