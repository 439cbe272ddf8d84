/*
 * Lays items out in a grid of equal tiles in one pass: measure the items, choose the column count,
 * settle the tile size, size the view port, align the grid and place each item. A NaN explicit
 * size in the bounds means that side is worked out from the grid. The order matters, as each step
 * uses the numbers of the one before.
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
    for (DisplayObject* item : items) {
        validateItem(item);
        tileWidth = std::max(tileWidth, item->width());
        tileHeight = std::max(tileHeight, item->height());
    }
    if (mUseSquareTiles) {
        tileWidth = tileHeight = std::max(tileWidth, tileHeight);
    }
    const std::size_t count = items.size();
    const double paddingX = mPaddingLeft + mPaddingRight;
    const double paddingY = mPaddingTop + mPaddingBottom;

    // Without a width limit or a requested count, all items share one row.
    std::size_t columns = std::max<std::size_t>(1, count);
    double availableWidth = bounds.explicitWidth;
    if (std::isnan(availableWidth) && std::isfinite(bounds.maxWidth)) {
        availableWidth = bounds.maxWidth;
    }
    // A row of n tiles has n - 1 gaps, so one gap is added to the width before dividing: width
    // 320, no padding, tile 100 and gap 10 give 330 / 110 = 3 columns. The guard avoids dividing
    // by zero when tiles and gap are both zero. A tile wider than the space still gets one column.
    if (!std::isnan(availableWidth) && tileWidth + mHorizontalGap > 0) {
        const double fit =
            (availableWidth - paddingX + mHorizontalGap) / (tileWidth + mHorizontalGap);
        columns = static_cast<std::size_t>(std::max(1.0, std::floor(fit)));
    }
    // The requested count is an upper limit when the width is known and exact when it is not: with
    // 3 requested and room for 2, the grid has 2 columns.
    if (mRequestedColumnCount > 0) {
        columns = std::min(columns, static_cast<std::size_t>(mRequestedColumnCount));
        if (std::isnan(availableWidth)) {
            columns = static_cast<std::size_t>(mRequestedColumnCount);
        }
    }
    // Replaces the measured tile width by an equal share of the row: width 320, padding 10 on both
    // sides, gap 10 and 2 columns give (320 - 20 - 10) / 2 = 145.
    if (mDistributeWidths && !std::isnan(availableWidth) && columns > 0) {
        tileWidth =
            (availableWidth - paddingX - mHorizontalGap * static_cast<double>(columns - 1)) /
            static_cast<double>(columns);
        if (mUseSquareTiles) {
            tileHeight = tileWidth;
        }
    }
    // Rounds up so that a part-filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const std::size_t rows = count == 0 ? 0 : (count + columns - 1) / columns;
    // Only columns that hold items count towards the grid's width, so two items with room for five
    // are aligned as a grid two tiles wide. The minimum of 1 keeps usedColumns - 1 from wrapping
    // below zero.
    const std::size_t usedColumns = std::min(columns, std::max<std::size_t>(count, 1));

    const double gridWidth = static_cast<double>(usedColumns) * tileWidth +
                             mHorizontalGap * static_cast<double>(usedColumns - 1);
    const double gridHeight = rows == 0 ? 0
                                        : static_cast<double>(rows) * tileHeight +
                                              mVerticalGap * static_cast<double>(rows - 1);
    double viewPortWidth = bounds.explicitWidth;
    if (std::isnan(viewPortWidth)) {
        // std::clamp needs its lower limit not to exceed the upper one, so the maximum is raised
        // to the minimum when they conflict.
        viewPortWidth = std::clamp(gridWidth + paddingX, bounds.minWidth,
                                   std::max(bounds.minWidth, bounds.maxWidth));
    }
    double viewPortHeight = bounds.explicitHeight;
    if (std::isnan(viewPortHeight)) {
        viewPortHeight = std::clamp(gridHeight + paddingY, bounds.minHeight,
                                    std::max(bounds.minHeight, bounds.maxHeight));
    }

    // Alignment only shares out space that is left over; a grid larger than the view port starts
    // at the left and top padding.
    double startX = mPaddingLeft;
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

    for (std::size_t i = 0; i < count; ++i) {
        DisplayObject* item = items[i];
        // The remainder picks the column and the quotient the row: with 3 columns, index 4 lands
        // in column 1 of row 1.
        const double tileX =
            bounds.x + startX + static_cast<double>(i % columns) * (tileWidth + mHorizontalGap);
        const double tileY =
            bounds.y + startY + static_cast<double>(i / columns) * (tileHeight + mVerticalGap);
        if (mTileHorizontalAlign == HorizontalAlign::Justify) {
            item->setWidth(tileWidth);
        }
        if (mTileVerticalAlign == VerticalAlign::Justify) {
            item->setHeight(tileHeight);
        }
        // Validated again after any stretching, before the alignment below reads the item's size.
        validateItem(item);
        double x = tileX;
        if (mTileHorizontalAlign == HorizontalAlign::Center) {
            x += (tileWidth - item->width()) / 2;
        } else if (mTileHorizontalAlign == HorizontalAlign::Right) {
            x += tileWidth - item->width();
        }
        double y = tileY;
        if (mTileVerticalAlign == VerticalAlign::Middle) {
            y += (tileHeight - item->height()) / 2;
        } else if (mTileVerticalAlign == VerticalAlign::Bottom) {
            y += tileHeight - item->height();
        }
        item->setPosition(x, y);
    }

    result.contentX = bounds.x;
    result.contentY = bounds.y;
    // The content is at least as large as the view port and exceeds it when the padded grid does
    // not fit.
    result.contentWidth = std::max(viewPortWidth, gridWidth + paddingX);
    result.contentHeight = std::max(viewPortHeight, gridHeight + paddingY);
    result.viewPortWidth = viewPortWidth;
    result.viewPortHeight = viewPortHeight;
}

}  // namespace kit
