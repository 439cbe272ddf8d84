#pragma once

#include "kit/Control.h"

namespace app {

// A base for controls that measure themselves: wherever no explicit width or height is set,
// the size comes from the subclass's measure().
class AutoSizingControl : public kit::Control {
protected:
    // Call at the start of draw(). Returns whether the control's size changed.
    bool autoSizeIfNeeded();
    // Fills mMeasuredWidth / mMeasuredHeight for the dimensions that are needed.
    virtual void measure(bool needsWidth, bool needsHeight) {
        (void)needsWidth;
        (void)needsHeight;
    }

    double mMeasuredWidth = 0;
    double mMeasuredHeight = 0;
};

}  // namespace app
