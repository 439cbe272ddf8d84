/*
 * Writes six anchor constraints to a control, updating its anchor layout data in place or giving
 * it a new object.
 */
#include "tools/setAnchorLayoutData.h"

#include <memory>

namespace app {

void setAnchorLayoutData(kit::Control& control, double top, double right, double bottom,
                         double left, double horizontalCenter, double verticalCenter) {
    auto* data = dynamic_cast<kit::AnchorLayoutData*>(control.layoutData());
    // Layout data of another type fails the cast just as missing data does, and is replaced.
    if (!data) {
        control.setLayoutData(std::make_unique<kit::AnchorLayoutData>(
            top, right, bottom, left, horizontalCenter, verticalCenter));
        return;
    }
    data->setTop(top);
    data->setRight(right);
    data->setBottom(bottom);
    data->setLeft(left);
    data->setHorizontalCenter(horizontalCenter);
    data->setVerticalCenter(verticalCenter);
}

}  // namespace app
