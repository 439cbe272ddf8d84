/*
 * Passes child size changes up to the parent control as layout requests.
 */
#include "ScrollerViewPort.h"

namespace kit {

void ScrollerViewPort::setContentSize(double width, double height) {
    const bool ignore = mIgnoreChildChanges;
    mIgnoreChildChanges = true;
    saveMeasurements(width, height);
    // Restored, not cleared, so a caller's own ignore period outlasts this call.
    mIgnoreChildChanges = ignore;
}

void ScrollerViewPort::onChildLayoutChanged(Control& child) {
    (void)child;
    if (mIgnoreChildChanges) {
        return;
    }
    if (auto* owner = dynamic_cast<Control*>(parent())) {
        owner->invalidate(INVALIDATION_FLAG_LAYOUT);
    }
}

}  // namespace kit
