/*
 * Keeps a list of owned and borrowed animatables and hands each frame's time to them in the order
 * they were added. Removing one only nulls the pointer in its entry; the next advanceTime() erases
 * such entries at its end, so indexes hold while callbacks add, remove or purge. Lookups and
 * counts therefore pass over entries with a null pointer.
 */
#include "Juggler.h"

#include <algorithm>

#include "kit/Assert.h"
#include "kit/DelayedCall.h"

namespace kit {

Juggler::Juggler() {
    mEntries.reserve(32);
}

Juggler::Id Juggler::add(std::shared_ptr<Animatable> animatable) {
    KIT_ASSERT(animatable, "a null animatable added to the animation clock");
    if (!animatable) {
        // 0 can never name an entry, as nextId() counts up from 1.
        return 0;
    }
    Entry entry;
    entry.id = nextId();
    // Read the raw pointer before the move below empties the shared pointer.
    entry.animatable = animatable.get();
    entry.owned = std::move(animatable);
    mEntries.push_back(std::move(entry));
    return mEntries.back().id;
}

Juggler::Id Juggler::add(Animatable& animatable, std::weak_ptr<void> lifetime) {
    // A borrowed animatable already listed keeps its entry, id and first lifetime, so it isn't
    // advanced twice a frame. The owned overload makes no such check.
    if (contains(&animatable)) {
        for (const Entry& entry : mEntries) {
            if (entry.animatable == &animatable) {
                return entry.id;
            }
        }
    }
    Entry entry;
    entry.id = nextId();
    entry.animatable = &animatable;
    entry.lifetime = std::move(lifetime);
    entry.bound = true;
    mEntries.push_back(std::move(entry));
    return mEntries.back().id;
}

bool Juggler::remove(const Animatable* animatable) {
    bool removed = false;
    for (Entry& entry : mEntries) {
        if (animatable && entry.animatable == animatable) {
            // The search goes on after a match because an owned animatable may have been added
            // more than once.
            entry.animatable = nullptr;
            removed = true;
        }
    }
    return removed;
}

bool Juggler::removeById(Id id) {
    for (Entry& entry : mEntries) {
        if (id != 0 && entry.id == id && entry.animatable) {
            entry.animatable = nullptr;
            return true;
        }
    }
    return false;
}

bool Juggler::contains(const Animatable* animatable) const {
    return animatable && std::any_of(mEntries.begin(), mEntries.end(),
                                     [&](const Entry& e) { return e.animatable == animatable; });
}

bool Juggler::containsId(Id id) const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const Entry& e) { return e.id == id && e.animatable; });
}

void Juggler::purge() {
    for (Entry& entry : mEntries) {
        entry.animatable = nullptr;
    }
    // During an advance the loop still indexes up to its stored count, so the nulled entries must
    // stay in place until it ends.
    if (!mAdvancing) {
        mEntries.clear();
    }
}

Juggler::Id Juggler::delayedCall(double delay, std::function<void()> callback) {
    return add(std::make_shared<DelayedCall>(delay, std::move(callback), 1));
}

Juggler::Id Juggler::repeatCall(double interval, std::function<void()> callback, int repeatCount) {
    return add(std::make_shared<DelayedCall>(interval, std::move(callback), repeatCount));
}

void Juggler::advanceTime(double seconds) {
    mElapsedTime += seconds;
    mAdvancing = true;
    // Animatables added while advancing start with the next frame.
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = mEntries[i];
        if (!entry.animatable) {
            continue;
        }
        if (entry.bound && entry.lifetime.expired()) {
            entry.animatable = nullptr;
            continue;
        }
        // Keep an owned animatable alive even if its callback removes it.
        std::shared_ptr<Animatable> keep = entry.owned;
        Animatable* animatable = entry.animatable;
        animatable->advanceTime(seconds);
        // The animatable may have ended its owner, and itself with it.
        Entry& after = mEntries[i];
        // This test comes before isComplete(), which must not be called on an object that died in
        // its own callback.
        if (!after.animatable || (after.bound && after.lifetime.expired())) {
            after.animatable = nullptr;
            continue;
        }
        if (animatable->isComplete()) {
            after.animatable = nullptr;
        }
    }
    mAdvancing = false;
    std::erase_if(mEntries, [](const Entry& e) { return e.animatable == nullptr; });
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(std::count_if(mEntries.begin(), mEntries.end(),
                                                  [](const Entry& e) { return e.animatable; }));
}

}  // namespace kit
