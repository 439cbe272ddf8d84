#pragma once

#include "kit/LinearLayout.h"

namespace kit {

// Items from top to bottom; horizontalAlign places (or, with Justify, stretches) each item
// across, verticalAlign places the whole column when it is shorter than the view port.
// VerticalLayoutData gives percentages.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

}  // namespace kit
