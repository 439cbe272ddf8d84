#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kit/Animatable.h"
#include "kit/Tween.h"

namespace kit {

// The animation clock: advances its animatables once per frame by the frame's time. The stage
// runs it only while the display is started, so every animation and delayed call pauses while
// the display is stopped.
class Juggler : public Animatable {
public:
    using Id = std::uint64_t;  // 0 is no animation

    Juggler();

    // Owned: kept until complete or removed.
    Id add(std::shared_ptr<Animatable> animatable);
    // Borrowed: kept until removed, complete, or until `lifetime` expires (pass the owner's
    // DisplayObject::lifetime()).
    Id add(Animatable& animatable, std::weak_ptr<void> lifetime);
    bool remove(const Animatable* animatable);
    bool removeById(Id id);
    bool contains(const Animatable* animatable) const;
    bool containsId(Id id) const;
    void purge();

    Id tween(std::shared_ptr<Tween> tween) { return add(std::move(tween)); }
    Id delayedCall(double delay, std::function<void()> callback);
    Id repeatCall(double interval, std::function<void()> callback, int repeatCount = 0);

    void advanceTime(double seconds) override;
    double elapsedTime() const { return mElapsedTime; }
    std::size_t size() const;

private:
    struct Entry {
        Id id = 0;
        Animatable* animatable = nullptr;  // nullptr once removed
        std::shared_ptr<Animatable> owned;
        std::weak_ptr<void> lifetime;
        bool bound = false;
    };

    Id nextId() { return ++mLastId; }

    std::vector<Entry> mEntries;
    Id mLastId = 0;
    double mElapsedTime = 0;
    bool mAdvancing = false;
};

}  // namespace kit
