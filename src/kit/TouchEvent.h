#pragma once

#include <optional>
#include <span>
#include <vector>

#include "kit/DisplayObject.h"
#include "kit/Event.h"
#include "kit/Touch.h"

namespace kit {

// The event "touch" (DisplayObject::EVENT_TOUCH): every touch the stage knows in this update,
// the ones that did not change in the phase Stationary. The stage delivers it to each touched
// object and then to each of their ancestors, once per object; target() is the object that is
// hearing it, Touch::target() the object a touch began on.
class TouchEvent : public Event {
public:
    // Marks the data of a real TouchEvent, so that from() never casts a plain "touch" Event.
    struct Tag {};

    explicit TouchEvent(std::span<const Touch> touches, bool bubbles = true)
        : Event(DisplayObject::EVENT_TOUCH, Tag{}, bubbles), mTouches(touches) {}

    // The touch event behind a listener's Event, or nullptr for any other event.
    static const TouchEvent* from(const Event& event);

    std::span<const Touch> touches() const { return mTouches; }
    // The touches on `target` (or below it), of `phase` when given; `out` is cleared first.
    void getTouches(const DisplayObject* target, std::optional<TouchPhase> phase,
                    std::vector<const Touch*>& out) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    // The first such touch, optionally of one id; nullptr when there is none.
    const Touch* getTouch(const DisplayObject* target,
                          std::optional<TouchPhase> phase = std::nullopt, int id = -1) const;
    bool interactsWith(const DisplayObject* target) const;

private:
    std::span<const Touch> mTouches;
};

}  // namespace kit
