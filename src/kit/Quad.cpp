/*
 * Draws a rectangle of one colour as a single quad command, in local unscaled coordinates that the
 * matrix places; setting the same colour again requests no redraw.
 */
#include "Quad.h"

#include "kit/RenderSupport.h"

namespace kit {

Quad::Quad(double width, double height, std::uint32_t color)
    : SizedDisplayObject(width, height), mColor(color) {}

void Quad::setColor(std::uint32_t color) {
    if (mColor != color) {
        mColor = color;
        setRequiresRedraw();
    }
}

void Quad::renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const {
    support.addQuad(matrix, alpha, {0, 0, unscaledWidth(), unscaledHeight()}, mColor);
}

}  // namespace kit
