/*
 * Brings a control up to date before a layout measures it.
 */
#include "Layout.h"

#include "kit/Control.h"

namespace kit {

void Layout::validateItem(DisplayObject* item) {
    if (auto* control = dynamic_cast<Control*>(item)) {
        control->validate();
    }
}

}  // namespace kit
