/*
 * Adds a selection flag to the button: trigger() runs the base button's handling first and then
 * flips the flag through setSelected(), which lets an unchanged value pass silently.
 */
#include "ToggleButton.h"

#include "kit/access/AccessibleDescription.h"

namespace kit {

void ToggleButton::setSelected(bool selected) {
    if (mSelected == selected) {
        return;
    }
    // Stored before the event, so a listener that calls isSelected() already reads the new value.
    mSelected = selected;
    invalidate(INVALIDATION_FLAG_SELECTED);
    refreshState();
    dispatchEventWith(EVENT_CHANGE);
}

void ToggleButton::trigger() {
    auto alive = lifetime();
    Button::trigger();
    if (mToggle && !alive.expired()) {
        setSelected(!mSelected);
    }
}

std::string ToggleButton::stateName(std::string_view touchState) const {
    if (!mSelected) {
        return std::string(touchState);
    }
    return std::string(touchState) + "AndSelected";
}

void ToggleButton::describeAccessible(access::AccessibleDescription& description) const {
    Button::describeAccessible(description);
    if (mSelected) {
        description.states |= access::STATE_PRESSED;
    }
}

}  // namespace kit
