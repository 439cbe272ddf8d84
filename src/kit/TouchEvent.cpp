/*
 * Recovers touch events from plain events and filters their touches by target, phase and id. The
 * event only views the touches, so the pointers handed out point into the sender's storage and
 * must not be kept after the listener returns.
 */
#include "TouchEvent.h"

namespace kit {

const TouchEvent* TouchEvent::from(const Event& event) {
    if (event.type() != DisplayObject::EVENT_TOUCH || !event.dataAs<Tag>()) {
        return nullptr;
    }
    return static_cast<const TouchEvent*>(&event);
}

void TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase,
                            std::vector<const Touch*>& out) const {
    out.clear();
    for (const Touch& touch : mTouches) {
        // A missing phase matches every phase; a null target matches no touch.
        if ((!phase || touch.phase() == *phase) && touch.isTouching(target)) {
            out.push_back(&touch);
        }
    }
}

// Builds a new vector on each call; the overload above reuses the caller's.
std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    getTouches(target, phase, out);
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                                  int id) const {
    for (const Touch& touch : mTouches) {
        // A negative id accepts any finger, and the first match in the order of the touches wins.
        if ((!phase || touch.phase() == *phase) && (id < 0 || touch.id() == id) &&
            touch.isTouching(target)) {
            return &touch;
        }
    }
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    for (const Touch& touch : mTouches) {
        // Resting fingers do not count, so an object with only stationary touches gives false.
        if (touch.phase() != TouchPhase::Stationary && touch.isTouching(target)) {
            return true;
        }
    }
    return false;
}

}  // namespace kit
