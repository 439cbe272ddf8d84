#include "Quad.h"

#include "kit/RenderSupport.h"

namespace kit {

Quad::Quad(double width, double height, std::uint32_t color)
    : mWidth(width), mHeight(height), mColor(color) {}

void Quad::setColor(std::uint32_t color) {
    if (mColor != color) {
        mColor = color;
        setRequiresRedraw();
    }
}

void Quad::setWidth(double width) {
    const double unscaled = scaleX() != 0 ? width / scaleX() : width;
    if (mWidth != unscaled) {
        mWidth = unscaled;
        setRequiresRedraw();
    }
}

void Quad::setHeight(double height) {
    const double unscaled = scaleY() != 0 ? height / scaleY() : height;
    if (mHeight != unscaled) {
        mHeight = unscaled;
        setRequiresRedraw();
    }
}

void Quad::renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const {
    support.addQuad(matrix, alpha, {0, 0, mWidth, mHeight}, mColor);
}

}  // namespace kit
