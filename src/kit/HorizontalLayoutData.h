#pragma once

#include "kit/PercentLayoutData.h"

namespace kit {

// A child's share of a horizontal layout: its height in percent of the available height, its
// width in percent of the width left over by the other items. NaN: not set.
class HorizontalLayoutData : public PercentLayoutData {
public:
    using PercentLayoutData::PercentLayoutData;
};

}  // namespace kit
