#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A listener registration that ends when the Subscription dies, so a port can never call back
// into an object that is gone.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : mCancel(std::move(cancel)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : mCancel(std::exchange(other.mCancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            mCancel = std::exchange(other.mCancel, {});
        }
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (auto cancel = std::exchange(mCancel, {})) {
            cancel();
        }
    }
    bool active() const { return static_cast<bool>(mCancel); }

private:
    std::function<void()> mCancel;
};

// Listeners of one native event. Higher priority runs first; equal priorities in order of
// registration. Safe against listeners that add or remove listeners while it emits.
template <typename... Args>
class Signal {
public:
    Signal() : mState(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Subscription connect(std::function<void(Args...)> fn, int priority = 0) {
        auto id = ++mState->nextId;
        Entry entry{id, priority, std::make_shared<std::function<void(Args...)>>(std::move(fn))};
        auto& list = mState->entries;
        auto pos = std::find_if(list.begin(), list.end(),
                                [&](const Entry& e) { return e.priority < priority; });
        list.insert(pos, std::move(entry));
        std::weak_ptr<State> weak = mState;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) {
                std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    void emit(Args... args) const {
        // The outermost emit reuses one buffer, so steady per-frame signals allocate nothing; a
        // nested emit (from inside a listener) takes its own copy.
        auto state = mState;  // a listener may destroy this signal
        if (state->emitting) {
            auto snapshot = state->entries;
            run(*state, snapshot, args...);
            return;
        }
        state->emitting = true;
        state->scratch.assign(state->entries.begin(), state->entries.end());
        run(*state, state->scratch, args...);
        state->scratch.clear();
        state->emitting = false;
    }

    bool empty() const { return mState->entries.empty(); }

private:
    struct Entry {
        std::uint64_t id;
        int priority;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct State {
        std::vector<Entry> entries;
        std::vector<Entry> scratch;
        bool emitting = false;
        std::uint64_t nextId = 0;
    };

    static void run(const State& state, const std::vector<Entry>& snapshot, Args... args) {
        for (const auto& entry : snapshot) {
            if (isConnected(state, entry.id)) {
                (*entry.fn)(args...);
            }
        }
    }

    static bool isConnected(const State& state, std::uint64_t id) {
        const auto& list = state.entries;
        return std::any_of(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::shared_ptr<State> mState;
};

}  // namespace platform
