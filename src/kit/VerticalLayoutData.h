#pragma once

#include <cmath>
#include <limits>

#include "kit/LayoutData.h"

namespace kit {

// A child's share of a vertical layout: its width in percent of the available width, its
// height in percent of the height left over by the other items. NaN: not set.
class VerticalLayoutData : public LayoutData {
public:
    VerticalLayoutData(double percentWidth = std::numeric_limits<double>::quiet_NaN(),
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
