#pragma once

#include <cmath>
#include <limits>

#include "kit/LayoutData.h"

namespace kit {

// A child's width and height in percent, read by a linear layout. NaN: not set. Each layout
// direction has its own subclass, so that a layout only follows data meant for it.
class PercentLayoutData : public LayoutData {
public:
    PercentLayoutData(double percentWidth = std::numeric_limits<double>::quiet_NaN(),
                      double percentHeight = std::numeric_limits<double>::quiet_NaN())
        : mPercentWidth(percentWidth), mPercentHeight(percentHeight) {}

    double percentWidth() const { return mPercentWidth; }
    double percentHeight() const { return mPercentHeight; }
    void setPercentWidth(double value) {
        mPercentWidth = value;
        changed();
    }
    void setPercentHeight(double value) {
        mPercentHeight = value;
        changed();
    }

private:
    double mPercentWidth;
    double mPercentHeight;
};

}  // namespace kit
