#pragma once

#include "kit/PercentLayoutData.h"

namespace kit {

// A child's share of a vertical layout: its width in percent of the available width, its
// height in percent of the height left over by the other items. NaN: not set.
class VerticalLayoutData : public PercentLayoutData {
public:
    using PercentLayoutData::PercentLayoutData;
};

}  // namespace kit
