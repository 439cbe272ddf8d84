/*
 * Draws a texture as one rectangle or, with a nine-slice grid, as up to nine. The setters compare
 * with the stored value and ask for a redraw only on a change. The image's size is kept apart from
 * the texture's, so renderSelf() stretches the picture to whatever size is set.
 */
#include "Image.h"

#include <algorithm>

#include "kit/RenderSupport.h"
#include "kit/access/AccessibleDescription.h"

namespace kit {

Image::Image(std::shared_ptr<const Texture> texture) : mTexture(std::move(texture)) {
    readjustSize();
}

void Image::setTexture(std::shared_ptr<const Texture> texture, bool resize) {
    if (mTexture == texture) {
        return;
    }
    const bool hadTexture = mTexture != nullptr;
    mTexture = std::move(texture);
    // A texture that follows none sets the size even without `resize`; one that replaces another
    // leaves the size alone, so the new picture is stretched to it.
    if (resize || !hadTexture) {
        readjustSize();
    }
    setRequiresRedraw();
}

void Image::readjustSize() {
    setUnscaledSize(mTexture ? mTexture->width() : 0, mTexture ? mTexture->height() : 0);
}

void Image::setColor(std::uint32_t color) {
    if (mColor != color) {
        mColor = color;
        setRequiresRedraw();
    }
}

void Image::setSmoothing(bool smoothing) {
    if (mSmoothing != smoothing) {
        mSmoothing = smoothing;
        setRequiresRedraw();
    }
}

void Image::setScale9Grid(std::optional<Rectangle> grid) {
    if (mScale9Grid != grid) {
        mScale9Grid = grid;
        setRequiresRedraw();
    }
}

void Image::renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const {
    if (!mTexture || mTexture->handle() == 0 || unscaledWidth() <= 0 || unscaledHeight() <= 0) {
        return;
    }
    if (mScale9Grid) {
        drawNineSlice(support, matrix, alpha);
        return;
    }
    support.addImage(matrix, alpha, {0, 0, unscaledWidth(), unscaledHeight()}, mTexture->handle(),
                     mTexture->region(), mColor, mSmoothing);
}

void Image::drawNineSlice(RenderSupport& support, const Matrix& matrix, float alpha) const {
    const Rectangle& grid = *mScale9Grid;
    const double textureWidth = mTexture->width();
    const double textureHeight = mTexture->height();
    const double w = unscaledWidth();
    const double h = unscaledHeight();
    // Fixed edges in points, shrunk proportionally when the image is smaller than them.
    double left = grid.x;
    double right = std::max(0.0, textureWidth - grid.right());
    double top = grid.y;
    double bottom = std::max(0.0, textureHeight - grid.bottom());
    if (left + right > w && left + right > 0) {
        const double ratio = w / (left + right);
        // Edges of 10 and 10 in a width of 10 give a ratio of 0.5: both shrink to 5 and the middle
        // column is 0 wide.
        left *= ratio;
        right *= ratio;
    }
    if (top + bottom > h && top + bottom > 0) {
        const double ratio = h / (top + bottom);
        top *= ratio;
        bottom *= ratio;
    }
    const double columns[4] = {0, left, w - right, w};
    const double rows[4] = {0, top, h - bottom, h};
    const double scale = mTexture->scale();
    const Rectangle& region = mTexture->region();
    // The source cuts keep the grid's full edges even when the target edges were shrunk, so
    // corners are scaled down rather than cropped. They are in the region's units: a grid x of 10
    // at a texture scale of 2 cuts at 20.
    const double sourceColumns[4] = {0, grid.x * scale, grid.right() * scale, region.width};
    const double sourceRows[4] = {0, grid.y * scale, grid.bottom() * scale, region.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rectangle target{columns[column], rows[row],
                                   columns[column + 1] - columns[column],
                                   rows[row + 1] - rows[row]};
            // Empty cells are left out, such as the middle ones when the edges take up the whole
            // size.
            if (target.width <= 0 || target.height <= 0) {
                continue;
            }
            const Rectangle source{region.x + sourceColumns[column], region.y + sourceRows[row],
                                   sourceColumns[column + 1] - sourceColumns[column],
                                   sourceRows[row + 1] - sourceRows[row]};
            support.addImage(matrix, alpha, target, mTexture->handle(), source, mColor, mSmoothing);
        }
    }
}

void Image::describeAccessible(access::AccessibleDescription& description) const {
    // Decorative until the app names the picture (its caption or alt text).
    description.role = access::AccessibleRole::Image;
    description.hidden = true;
}

}  // namespace kit
