#pragma once

#include <cmath>
#include <limits>

#include "kit/LayoutData.h"

namespace kit {

// A child's share of a horizontal layout: its height in percent of the available height, its
// width in percent of the width left over by the other items. NaN: not set.
class HorizontalLayoutData : public LayoutData {
public:
    HorizontalLayoutData(double percentWidth = std::numeric_limits<double>::quiet_NaN(),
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
