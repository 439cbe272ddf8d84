/*
 * Measures a control only in the dimensions that have no explicit size, where NaN means unset, and
 * stores the outcome through saveMeasurements().
 */
#include "controls/AutoSizingControl.h"

#include <cmath>

namespace app {

bool AutoSizingControl::autoSizeIfNeeded() {
    // Cleared first, so a dimension that measure() leaves alone counts as 0 rather than as an
    // earlier result.
    mMeasuredWidth = 0;
    mMeasuredHeight = 0;
    const bool needsWidth = std::isnan(explicitWidth());
    const bool needsHeight = std::isnan(explicitHeight());
    if (!needsWidth && !needsHeight) {
        return false;
    }
    double width = explicitWidth();
    double height = explicitHeight();
    measure(needsWidth, needsHeight);
    // With an explicit width of 100 and no explicit height, 100 is kept and only the height comes
    // from measure().
    if (needsWidth) {
        width = mMeasuredWidth;
    }
    if (needsHeight) {
        height = mMeasuredHeight;
    }
    return saveMeasurements(width, height);
}

}  // namespace app
