/*
 * Adds a selection to a button: trigger() runs the base button's handling first and then flips the
 * selection through setSelected(), while stateName() derives the selected state names.
 */
#include "ToggleButton.h"

namespace kit {

void ToggleButton::setSelected(bool selected) {
    if (mSelected == selected) {
        return;
    }
    mSelected = selected;
    invalidate(INVALIDATION_FLAG_SELECTED);
    refreshState();
    // Raised last, so listeners already read the new selection.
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

}  // namespace kit
