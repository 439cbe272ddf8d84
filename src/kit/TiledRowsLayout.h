#pragma once

#include "kit/Align.h"
#include "kit/Layout.h"

namespace kit {

// Items in tiles of one size (the largest item's), row by row from the top left. As many
// columns as fit the width (or requestedColumnCount); tiles are square unless useSquareTiles is
// off. Each item is aligned in its tile (Justify stretches it); the grid is aligned in the view
// port; distributeWidths widens the tiles to fill the row.
class TiledRowsLayout : public Layout {
public:
    double horizontalGap() const { return mHorizontalGap; }
    double verticalGap() const { return mVerticalGap; }
    void setHorizontalGap(double gap) { set(mHorizontalGap, gap); }
    void setVerticalGap(double gap) { set(mVerticalGap, gap); }
    void setGap(double gap) {
        setHorizontalGap(gap);
        setVerticalGap(gap);
    }
    void setPaddingTop(double value) { set(mPaddingTop, value); }
    void setPaddingRight(double value) { set(mPaddingRight, value); }
    void setPaddingBottom(double value) { set(mPaddingBottom, value); }
    void setPaddingLeft(double value) { set(mPaddingLeft, value); }
    void setPadding(double value) {
        setPaddingTop(value);
        setPaddingRight(value);
        setPaddingBottom(value);
        setPaddingLeft(value);
    }
    double paddingTop() const { return mPaddingTop; }
    double paddingRight() const { return mPaddingRight; }
    double paddingBottom() const { return mPaddingBottom; }
    double paddingLeft() const { return mPaddingLeft; }
    int requestedColumnCount() const { return mRequestedColumnCount; }
    void setRequestedColumnCount(int count) { set(mRequestedColumnCount, count); }
    bool useSquareTiles() const { return mUseSquareTiles; }
    void setUseSquareTiles(bool square) { set(mUseSquareTiles, square); }
    bool distributeWidths() const { return mDistributeWidths; }
    void setDistributeWidths(bool distribute) { set(mDistributeWidths, distribute); }
    HorizontalAlign horizontalAlign() const { return mHorizontalAlign; }
    VerticalAlign verticalAlign() const { return mVerticalAlign; }
    void setHorizontalAlign(HorizontalAlign align) { set(mHorizontalAlign, align); }
    void setVerticalAlign(VerticalAlign align) { set(mVerticalAlign, align); }
    HorizontalAlign tileHorizontalAlign() const { return mTileHorizontalAlign; }
    VerticalAlign tileVerticalAlign() const { return mTileVerticalAlign; }
    void setTileHorizontalAlign(HorizontalAlign align) { set(mTileHorizontalAlign, align); }
    void setTileVerticalAlign(VerticalAlign align) { set(mTileVerticalAlign, align); }

    void layout(std::span<DisplayObject* const> items, const ViewPortBounds& bounds,
                LayoutBoundsResult& result) override;

    // Where `count` tiles of the given size (before square tiles and distributed widths) go in
    // `bounds`, so a virtual list can place the tiles it shows without the others.
    struct Grid {
        std::size_t columns = 1;
        std::size_t rows = 0;
        double tileWidth = 0;
        double tileHeight = 0;
        double startX = 0;  // the first tile's corner, bounds' origin included
        double startY = 0;
        LayoutBoundsResult result;

        double rowTop(std::size_t row, double verticalGap) const {
            return startY + static_cast<double>(row) * (tileHeight + verticalGap);
        }
    };
    Grid grid(double tileWidth, double tileHeight, std::size_t count,
              const ViewPortBounds& bounds) const;
    // Sizes (when justified) and places the item of tile `index`.
    void placeItem(DisplayObject& item, std::size_t index, const Grid& grid) const;

private:
    double mHorizontalGap = 0, mVerticalGap = 0;
    double mPaddingTop = 0, mPaddingRight = 0, mPaddingBottom = 0, mPaddingLeft = 0;
    int mRequestedColumnCount = 0;
    bool mUseSquareTiles = true;
    bool mDistributeWidths = false;
    HorizontalAlign mHorizontalAlign = HorizontalAlign::Center;
    VerticalAlign mVerticalAlign = VerticalAlign::Top;
    HorizontalAlign mTileHorizontalAlign = HorizontalAlign::Center;
    VerticalAlign mTileVerticalAlign = VerticalAlign::Middle;
};

}  // namespace kit
