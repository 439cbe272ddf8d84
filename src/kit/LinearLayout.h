#pragma once

#include "kit/Align.h"
#include "kit/Layout.h"

namespace kit {

// Items one after another along one axis (vertical: top to bottom), each of its own size,
// with a gap between them and padding around them. Along the other axis each item is aligned
// (or stretched by Justify); percentages in the items' layout data share out the space.
class LinearLayout : public Layout {
public:
    double gap() const { return mGap; }
    void setGap(double gap) { set(mGap, gap); }
    double paddingTop() const { return mPaddingTop; }
    double paddingRight() const { return mPaddingRight; }
    double paddingBottom() const { return mPaddingBottom; }
    double paddingLeft() const { return mPaddingLeft; }
    void setPaddingTop(double value) { set(mPaddingTop, value); }
    void setPaddingRight(double value) { set(mPaddingRight, value); }
    void setPaddingBottom(double value) { set(mPaddingBottom, value); }
    void setPaddingLeft(double value) { set(mPaddingLeft, value); }
    void setPadding(double value);
    HorizontalAlign horizontalAlign() const { return mHorizontalAlign; }
    VerticalAlign verticalAlign() const { return mVerticalAlign; }
    void setHorizontalAlign(HorizontalAlign align) { set(mHorizontalAlign, align); }
    void setVerticalAlign(VerticalAlign align) { set(mVerticalAlign, align); }

    void layout(std::span<DisplayObject* const> items, const ViewPortBounds& bounds,
                LayoutBoundsResult& result) override;

protected:
    explicit LinearLayout(bool vertical) : mVertical(vertical) {}

private:
    double itemPercent(DisplayObject* item, bool primary) const;

    bool mVertical;
    double mGap = 0;
    double mPaddingTop = 0, mPaddingRight = 0, mPaddingBottom = 0, mPaddingLeft = 0;
    HorizontalAlign mHorizontalAlign = HorizontalAlign::Left;
    VerticalAlign mVerticalAlign = VerticalAlign::Top;
};

}  // namespace kit
