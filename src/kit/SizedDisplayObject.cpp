/*
 * Turns a requested scaled size into the unscaled size it stores and asks for a redraw.
 */
#include "SizedDisplayObject.h"

namespace kit {

void SizedDisplayObject::setWidth(double width) {
    // Width 200 at scale 2 stores 100; at scale 0 the width is stored undivided.
    const double unscaled = scaleX() != 0 ? width / scaleX() : width;
    if (mWidth != unscaled) {
        mWidth = unscaled;
        setRequiresRedraw();
    }
}

void SizedDisplayObject::setHeight(double height) {
    const double unscaled = scaleY() != 0 ? height / scaleY() : height;
    if (mHeight != unscaled) {
        mHeight = unscaled;
        setRequiresRedraw();
    }
}

void SizedDisplayObject::setUnscaledSize(double width, double height) {
    mWidth = width;
    mHeight = height;
    setRequiresRedraw();
}

}  // namespace kit
