#pragma once

#include <vector>

#include "kit/Layout.h"

namespace kit {

// Places each item by the constraints of its AnchorLayoutData (items without one stay where
// they are). Items anchored to other items are placed after those. Without an explicit size
// the view port is measured to hold every item with its margins.
class AnchorLayout : public Layout {
public:
    void layout(std::span<DisplayObject* const> items, const ViewPortBounds& bounds,
                LayoutBoundsResult& result) override;

private:
    std::vector<DisplayObject*> mPending;
    std::vector<DisplayObject*> mDone;
};

}  // namespace kit
