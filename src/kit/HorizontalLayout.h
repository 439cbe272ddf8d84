#pragma once

#include "kit/LinearLayout.h"

namespace kit {

// Items from left to right; verticalAlign places (or, with Justify, stretches) each item,
// horizontalAlign places the whole row when it is narrower than the view port.
// HorizontalLayoutData gives percentages.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

}  // namespace kit
