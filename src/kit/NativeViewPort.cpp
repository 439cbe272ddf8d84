/*
 * Keeps an id and a size, and asks for a redraw only when one really changes.
 */
#include "NativeViewPort.h"

#include "kit/RenderSupport.h"

namespace kit {

void NativeViewPort::setNativeViewId(std::uint64_t id) {
    if (mNativeViewId != id) {
        mNativeViewId = id;
        setRequiresRedraw();
    }
}

// Stores the unscaled size; width() returns it times scaleX(), so the two differ on a scaled
// object.
void NativeViewPort::setWidth(double width) {
    if (mWidth != width) {
        mWidth = width;
        setRequiresRedraw();
    }
}

void NativeViewPort::setHeight(double height) {
    if (mHeight != height) {
        mHeight = height;
        setRequiresRedraw();
    }
}

void NativeViewPort::renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const {
    support.addNativeView(matrix, alpha, {0, 0, mWidth, mHeight}, mNativeViewId);
}

}  // namespace kit
