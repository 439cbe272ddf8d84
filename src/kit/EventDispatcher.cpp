#include "EventDispatcher.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kit/Assert.h"

namespace kit {

namespace detail {

struct ListenerEntry {
    std::uint64_t id;
    int priority;
    std::shared_ptr<Listener> fn;  // shared so a running listener survives its own removal
};

using ListenerSnapshot = std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>>;

struct ListenerRegistry {
    std::map<std::string, std::vector<ListenerEntry>, std::less<>> byType;
    std::uint64_t nextId = 0;
    // Told when a type gains its first or loses its last listener; null once it dies.
    EventDispatcher* owner = nullptr;
    // Reused by the outermost dispatch so that steady dispatching allocates nothing; a nested
    // dispatch on the same registry takes a snapshot of its own.
    ListenerSnapshot scratch;
    bool scratchInUse = false;

    bool remove(std::uint64_t id) {
        for (auto& [type, list] : byType) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [id](const ListenerEntry& e) { return e.id == id; });
            if (it != list.end()) {
                list.erase(it);
                if (list.empty()) {
                    changed(type, false);
                }
                return true;
            }
        }
        return false;
    }

    void changed(std::string_view type, bool hasListeners) {
        if (owner) {
            owner->onListenersChanged(type, hasListeners);
        }
    }

    bool contains(std::uint64_t id) const {
        for (const auto& [type, list] : byType) {
            for (const auto& e : list) {
                if (e.id == id) {
                    return true;
                }
            }
        }
        return false;
    }
};

}  // namespace detail

void Connection::disconnect() {
    // Once the registry is gone there is nothing to remove; a second call does nothing either.
    if (auto registry = mRegistry.lock()) {
        registry->remove(mId);
    }
    mRegistry.reset();
}

bool Connection::connected() const {
    auto registry = mRegistry.lock();
    return registry && registry->contains(mId);
}

EventDispatcher::EventDispatcher() : mRegistry(std::make_shared<detail::ListenerRegistry>()) {
    mRegistry->owner = this;
}

// A dispatch still running on this object's listeners must not call any more of them.
EventDispatcher::~EventDispatcher() {
    mRegistry->owner = nullptr;
    mRegistry->byType.clear();
}

Connection EventDispatcher::addEventListener(std::string_view type, Listener listener,
                                             int priority) {
    KIT_ASSERT(acceptsListeners(), "a listener added to a disposed object");
    auto id = ++mRegistry->nextId;
    auto it = mRegistry->byType.find(type);
    if (it == mRegistry->byType.end()) {
        it = mRegistry->byType.emplace(std::string(type), std::vector<detail::ListenerEntry>{})
                 .first;
    }
    auto& list = it->second;
    // The list runs from the highest priority down, each priority in the order it was added, so
    // the place is after the last entry of at least this priority. Looking from the end keeps
    // that one step for the usual equal priorities: a menu of 100,000 rows that each listen to
    // one shared object was quadratic here when the place was looked for from the front.
    auto after = std::find_if(list.rbegin(), list.rend(), [&](const detail::ListenerEntry& e) {
        return e.priority >= priority;
    });
    list.insert(after.base(), {id, priority, std::make_shared<Listener>(std::move(listener))});
    if (list.size() == 1) {
        mRegistry->changed(type, true);
    }
    return Connection(mRegistry, id);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    auto it = mRegistry->byType.find(type);
    return it != mRegistry->byType.end() && !it->second.empty();
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    auto it = mRegistry->byType.find(type);
    if (it != mRegistry->byType.end() && !it->second.empty()) {
        it->second.clear();
        mRegistry->changed(type, false);
    }
}

void EventDispatcher::removeAllEventListeners() {
    // The map's nodes stay where they are while the owner hears about each type.
    for (auto& [type, list] : mRegistry->byType) {
        if (!list.empty()) {
            list.clear();
            mRegistry->changed(type, false);
        }
    }
    mRegistry->byType.clear();
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = mRegistry->byType.find(event.type());
    if (it == mRegistry->byType.end() || it->second.empty()) {
        return;
    }
    // Keep the registry alive: a listener may destroy this dispatcher.
    auto registry = mRegistry;
    detail::ListenerSnapshot nested;
    // While scratch is being walked, a nested dispatch must not refill it, so that one uses the
    // local list.
    const bool outermost = !registry->scratchInUse;
    detail::ListenerSnapshot& snapshot = outermost ? registry->scratch : nested;
    // Drops the snapshot's references once the dispatch ends, however it ends.
    struct Release {
        detail::ListenerRegistry& registry;
        detail::ListenerSnapshot& snapshot;
        bool outermost;
        // release is declared last and so destroyed first, while the registry and snapshot it
        // refers to still exist. It also runs when a listener throws.
        ~Release() {
            snapshot.clear();
            if (outermost) {
                registry.scratchInUse = false;
            }
        }
    } release{*registry, snapshot, outermost};
    registry->scratchInUse = true;
    snapshot.reserve(it->second.size());
    for (const auto& entry : it->second) {
        // Copies the shared pointer, not the function. Listeners added from here on are not in the
        // snapshot and wait for the next dispatch.
        snapshot.emplace_back(entry.id, entry.fn);
    }
    for (auto& [id, fn] : snapshot) {
        // Stopping also skips the remaining listeners of this same dispatcher, not just the
        // parents.
        if (event.isPropagationStopped()) {
            return;
        }
        // Checked right before each call, as an earlier listener may have removed this one.
        if (registry->contains(id)) {
            event.mCurrentTarget = this;
            (*fn)(event);
        }
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    // The target stays fixed while the event bubbles; invokeListeners() changes only the current
    // target.
    event.mTarget = this;
    auto registry = mRegistry;  // this object may be destroyed by a listener
    invokeListeners(event);
    if (!event.bubbles() || registry.use_count() == 1) {
        return;
    }
    for (auto* parent = bubbleParent(); parent && !event.isPropagationStopped();
         parent = parent->bubbleParent()) {
        parent->invokeListeners(event);
    }
}

void EventDispatcher::dispatchEventWith(std::string_view type, std::any data, bool bubbles) {
    Event event(type, std::move(data), bubbles);
    dispatchEvent(event);
}

}  // namespace kit
