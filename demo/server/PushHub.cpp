/*
 * Hands notifications from sending threads to listening ones through a queue for each listener,
 * and falls back on the store for the rest. One lock guards the store, the listener map and the
 * queues; next() gives it up while it waits, and send() wakes the waiters. A listener from
 * listen() must end with stopListening(), or send() goes on counting its device as listening.
 */
#include "PushHub.h"

#include <nlohmann/json.hpp>

namespace demo {

std::string PushHub::line(const std::string& payload, bool background) {
    // dump() escapes line breaks inside the payload, so the newline added here is the only one and
    // marks the end of the record.
    return nlohmann::json{{"payload", payload}, {"background", background}}.dump() + "\n";
}

std::string PushHub::registerDevice(const std::string& deviceId) {
    std::lock_guard<std::mutex> guard(mLock);
    return mStore.registerDevice(deviceId);
}

bool PushHub::knows(const std::string& token) {
    std::lock_guard<std::mutex> guard(mLock);
    return mStore.knows(token);
}

std::shared_ptr<PushHub::Listener> PushHub::listen(const std::string& token) {
    std::lock_guard<std::mutex> guard(mLock);
    auto listener = std::make_shared<Listener>();
    listener->token = token;
    mListeners.emplace(token, listener);
    return listener;
}

void PushHub::stopListening(const std::shared_ptr<Listener>& listener) {
    std::lock_guard<std::mutex> guard(mLock);
    listener->closed = true;
    for (auto it = mListeners.begin(); it != mListeners.end();) {
        // Compares the listener and not its token, so other connections of the same device stay
        // registered.
        it = it->second == listener ? mListeners.erase(it) : std::next(it);
    }
}

std::optional<std::string> PushHub::next(const std::shared_ptr<Listener>& listener,
                                         std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> guard(mLock);
    // The wake-up goes to every waiter, so each checks its own queue and sleeps on if nothing came
    // for it.
    mChanged.wait_for(guard, wait, [&] { return !listener->lines.empty() || listener->closed; });
    if (listener->lines.empty()) {
        return std::nullopt;
    }
    std::string next = std::move(listener->lines.front());
    listener->lines.pop_front();
    return next;
}

PushHub::Sent PushHub::send(const std::string& payload, bool background) {
    Sent sent;
    {
        std::lock_guard<std::mutex> guard(mLock);
        for (const auto& token : mStore.tokens()) {
            auto [first, last] = mListeners.equal_range(token);
            if (background || first == last) {
                mStore.hold(token, payload);
                ++sent.held;
                continue;
            }
            for (auto it = first; it != last; ++it) {
                it->second->lines.push_back(line(payload, false));
            }
            // Counts devices, not connections: a token with two listeners gets two queued lines
            // but adds one.
            ++sent.delivered;
        }
    }
    mChanged.notify_all();
    return sent;
}

std::optional<std::string> PushHub::takeHeld(const std::string& token) {
    std::lock_guard<std::mutex> guard(mLock);
    return mStore.takeHeld(token);
}

}  // namespace demo
