#pragma once

#include <cstdint>

#include "kit/DisplayObject.h"

namespace kit {

// Marks where a native view (a web view) must sit over the display tree; the renderer places
// the native view with this id at the drawn rectangle.
class NativeViewPort : public DisplayObject {
public:
    explicit NativeViewPort(std::uint64_t nativeViewId = 0) : mNativeViewId(nativeViewId) {}

    std::uint64_t nativeViewId() const { return mNativeViewId; }
    void setNativeViewId(std::uint64_t id);
    double width() const override { return mWidth * scaleX(); }
    double height() const override { return mHeight * scaleY(); }
    void setWidth(double width) override;
    void setHeight(double height) override;
    Rectangle localBounds() const override { return {0, 0, mWidth, mHeight}; }

protected:
    void renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const override;

private:
    std::uint64_t mNativeViewId;
    double mWidth = 0;
    double mHeight = 0;
};

}  // namespace kit
