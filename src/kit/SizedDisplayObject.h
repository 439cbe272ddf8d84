#pragma once

#include "kit/DisplayObject.h"

namespace kit {

// A display object with a size of its own, drawn into the rectangle (0, 0, size). Setting
// width or height changes that size, so the result stays true whatever the scale.
class SizedDisplayObject : public DisplayObject {
public:
    double width() const override { return mWidth * scaleX(); }
    double height() const override { return mHeight * scaleY(); }
    void setWidth(double width) override;
    void setHeight(double height) override;
    Rectangle localBounds() const override { return {0, 0, mWidth, mHeight}; }

protected:
    explicit SizedDisplayObject(double width = 0, double height = 0)
        : mWidth(width), mHeight(height) {}

    double unscaledWidth() const { return mWidth; }
    double unscaledHeight() const { return mHeight; }
    void setUnscaledSize(double width, double height);

private:
    double mWidth;
    double mHeight;
};

}  // namespace kit
