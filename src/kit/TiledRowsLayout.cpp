/*
 * Lays items out in a grid in three steps: measure the largest item, compute the grid once, then
 * place each item by its index. grid() is pure arithmetic on a tile size and a count and touches
 * no item, and placeItem() needs only an index and that grid, so both also work without the full
 * list. An unset explicit size is NaN, and the grid then derives the view port from its content.
 */
#include "TiledRowsLayout.h"

#include <algorithm>
#include <cmath>

#include "kit/DisplayObject.h"

namespace kit {

void TiledRowsLayout::layout(std::span<DisplayObject* const> items, const ViewPortBounds& bounds,
                             LayoutBoundsResult& result) {
    double tileWidth = 0;
    double tileHeight = 0;
    // Each item is validated before it is measured, so that its width and height are up to date.
    for (DisplayObject* item : items) {
        validateItem(item);
        tileWidth = std::max(tileWidth, item->width());
        tileHeight = std::max(tileHeight, item->height());
    }
    const Grid tiles = grid(tileWidth, tileHeight, items.size(), bounds);
    for (std::size_t i = 0; i < items.size(); ++i) {
        placeItem(*items[i], i, tiles);
    }
    result = tiles.result;
}

TiledRowsLayout::Grid TiledRowsLayout::grid(double tileWidth, double tileHeight, std::size_t count,
                                            const ViewPortBounds& bounds) const {
    if (mUseSquareTiles) {
        tileWidth = tileHeight = std::max(tileWidth, tileHeight);
    }
    const double paddingX = mPaddingLeft + mPaddingRight;
    const double paddingY = mPaddingTop + mPaddingBottom;

    // Without a width to fit into, all items share one row; the minimum of 1 keeps later divisions
    // by the column count valid.
    std::size_t columns = std::max<std::size_t>(1, count);
    double availableWidth = bounds.explicitWidth;
    if (std::isnan(availableWidth) && std::isfinite(bounds.maxWidth)) {
        availableWidth = bounds.maxWidth;
    }
    if (!std::isnan(availableWidth) && tileWidth + mHorizontalGap > 0) {
        // n tiles need n - 1 gaps, so one gap is added to the space before dividing. With width
        // 320, paddings of 10, gap 10 and tiles of 90, (320 - 20 + 10) / 100 = 3.1 gives 3
        // columns. A tile wider than the space still gets one column.
        const double fit =
            (availableWidth - paddingX + mHorizontalGap) / (tileWidth + mHorizontalGap);
        columns = static_cast<std::size_t>(std::max(1.0, std::floor(fit)));
    }
    // With a known width the request is only an upper limit: asking for 4 where 3 fit gives 3.
    // With no width it is taken as it is.
    if (mRequestedColumnCount > 0) {
        columns = std::min(columns, static_cast<std::size_t>(mRequestedColumnCount));
        if (std::isnan(availableWidth)) {
            columns = static_cast<std::size_t>(mRequestedColumnCount);
        }
    }
    if (mDistributeWidths && !std::isnan(availableWidth) && columns > 0) {
        // In the example above, (320 - 20 - 20) / 3 widens the tiles to 93.33. A single tile too
        // wide for the row is narrowed to it.
        tileWidth =
            (availableWidth - paddingX - mHorizontalGap * static_cast<double>(columns - 1)) /
            static_cast<double>(columns);
        if (mUseSquareTiles) {
            tileHeight = tileWidth;
        }
    }
    // Division rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    const std::size_t rows = count == 0 ? 0 : (count + columns - 1) / columns;
    // Two items in a row with room for five are aligned as a block of two. Counting at least one
    // column keeps the unsigned subtraction below from wrapping.
    const std::size_t usedColumns = std::min(columns, std::max<std::size_t>(count, 1));

    const double gridWidth = static_cast<double>(usedColumns) * tileWidth +
                             mHorizontalGap * static_cast<double>(usedColumns - 1);
    const double gridHeight = rows == 0 ? 0
                                        : static_cast<double>(rows) * tileHeight +
                                              mVerticalGap * static_cast<double>(rows - 1);
    double viewPortWidth = bounds.explicitWidth;
    if (std::isnan(viewPortWidth)) {
        // The upper limit is raised to the minimum where needed, because std::clamp requires
        // ordered limits; a minimum above the maximum therefore wins.
        viewPortWidth = std::clamp(gridWidth + paddingX, bounds.minWidth,
                                   std::max(bounds.minWidth, bounds.maxWidth));
    }
    double viewPortHeight = bounds.explicitHeight;
    if (std::isnan(viewPortHeight)) {
        viewPortHeight = std::clamp(gridHeight + paddingY, bounds.minHeight,
                                    std::max(bounds.minHeight, bounds.maxHeight));
    }

    double startX = mPaddingLeft;
    // Only spare room shifts the grid. One larger than the view port starts at the padding, so its
    // first tile is not pushed out of the top left.
    const double freeX = viewPortWidth - paddingX - gridWidth;
    if (freeX > 0 && mHorizontalAlign == HorizontalAlign::Center) {
        startX += freeX / 2;
    } else if (freeX > 0 && mHorizontalAlign == HorizontalAlign::Right) {
        startX += freeX;
    }
    double startY = mPaddingTop;
    const double freeY = viewPortHeight - paddingY - gridHeight;
    if (freeY > 0 && mVerticalAlign == VerticalAlign::Middle) {
        startY += freeY / 2;
    } else if (freeY > 0 && mVerticalAlign == VerticalAlign::Bottom) {
        startY += freeY;
    }

    Grid tiles;
    tiles.columns = columns;
    tiles.rows = rows;
    tiles.tileWidth = tileWidth;
    tiles.tileHeight = tileHeight;
    tiles.startX = bounds.x + startX;
    tiles.startY = bounds.y + startY;
    tiles.result.contentX = bounds.x;
    tiles.result.contentY = bounds.y;
    // Content is never smaller than the view port, and exceeds it when the grid and its padding
    // do.
    tiles.result.contentWidth = std::max(viewPortWidth, gridWidth + paddingX);
    tiles.result.contentHeight = std::max(viewPortHeight, gridHeight + paddingY);
    tiles.result.viewPortWidth = viewPortWidth;
    tiles.result.viewPortHeight = viewPortHeight;
    return tiles;
}

void TiledRowsLayout::placeItem(DisplayObject& item, std::size_t index, const Grid& grid) const {
    // Index 7 with 3 columns lands in column 1 of row 2, both counted from 0.
    const double tileX =
        grid.startX + static_cast<double>(index % grid.columns) * (grid.tileWidth + mHorizontalGap);
    const double tileY = grid.rowTop(index / grid.columns, mVerticalGap);
    if (mTileHorizontalAlign == HorizontalAlign::Justify) {
        item.setWidth(grid.tileWidth);
    }
    if (mTileVerticalAlign == VerticalAlign::Justify) {
        item.setHeight(grid.tileHeight);
    }
    // Validated again after stretching, since a new width may change the height; the alignment
    // below then uses the final size.
    validateItem(&item);
    double x = tileX;
    if (mTileHorizontalAlign == HorizontalAlign::Center) {
        x += (grid.tileWidth - item.width()) / 2;
    } else if (mTileHorizontalAlign == HorizontalAlign::Right) {
        x += grid.tileWidth - item.width();
    }
    double y = tileY;
    if (mTileVerticalAlign == VerticalAlign::Middle) {
        y += (grid.tileHeight - item.height()) / 2;
    } else if (mTileVerticalAlign == VerticalAlign::Bottom) {
        y += grid.tileHeight - item.height();
    }
    item.setPosition(x, y);
}

}  // namespace kit
