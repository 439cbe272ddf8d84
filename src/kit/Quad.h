#pragma once

#include <cstdint>

#include "kit/DisplayObject.h"

namespace kit {

// A filled rectangle of one colour. Setting its width or height resizes it (no scaling).
class Quad : public DisplayObject {
public:
    Quad(double width = 0, double height = 0, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color);

    double width() const override { return mWidth * scaleX(); }
    double height() const override { return mHeight * scaleY(); }
    void setWidth(double width) override;
    void setHeight(double height) override;
    Rectangle localBounds() const override { return {0, 0, mWidth, mHeight}; }

protected:
    void renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const override;

private:
    double mWidth;
    double mHeight;
    std::uint32_t mColor;
};

}  // namespace kit
