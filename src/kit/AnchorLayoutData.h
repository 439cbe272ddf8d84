#pragma once

#include <limits>

#include "kit/LayoutData.h"

namespace kit {

class DisplayObject;

// Where a child sits in an anchor layout: distances from the container's edges and centres,
// or from the edges of another child (the anchor objects). NaN leaves a constraint unset.
// With both left and right set the child is stretched between them (top and bottom alike).
class AnchorLayoutData : public LayoutData {
public:
    static constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();

    AnchorLayoutData(double top = UNSET, double right = UNSET, double bottom = UNSET,
                     double left = UNSET, double horizontalCenter = UNSET,
                     double verticalCenter = UNSET)
        : mTop(top),
          mRight(right),
          mBottom(bottom),
          mLeft(left),
          mHorizontalCenter(horizontalCenter),
          mVerticalCenter(verticalCenter) {}

    double top() const { return mTop; }
    double right() const { return mRight; }
    double bottom() const { return mBottom; }
    double left() const { return mLeft; }
    double horizontalCenter() const { return mHorizontalCenter; }
    double verticalCenter() const { return mVerticalCenter; }
    double percentWidth() const { return mPercentWidth; }
    double percentHeight() const { return mPercentHeight; }
    void setTop(double value) { update(mTop, value); }
    void setRight(double value) { update(mRight, value); }
    void setBottom(double value) { update(mBottom, value); }
    void setLeft(double value) { update(mLeft, value); }
    void setHorizontalCenter(double value) { update(mHorizontalCenter, value); }
    void setVerticalCenter(double value) { update(mVerticalCenter, value); }
    void setPercentWidth(double value) { update(mPercentWidth, value); }
    void setPercentHeight(double value) { update(mPercentHeight, value); }

    // The edge is measured from the far side of another child of the same container: top
    // from the anchor's bottom, left from its right, right from its left, bottom from its top;
    // the centres from the anchor's centre.
    DisplayObject* topAnchorDisplayObject() const { return mTopAnchor; }
    DisplayObject* rightAnchorDisplayObject() const { return mRightAnchor; }
    DisplayObject* bottomAnchorDisplayObject() const { return mBottomAnchor; }
    DisplayObject* leftAnchorDisplayObject() const { return mLeftAnchor; }
    DisplayObject* horizontalCenterAnchorDisplayObject() const { return mHorizontalCenterAnchor; }
    DisplayObject* verticalCenterAnchorDisplayObject() const { return mVerticalCenterAnchor; }
    void setTopAnchorDisplayObject(DisplayObject* anchor) { updateAnchor(mTopAnchor, anchor); }
    void setRightAnchorDisplayObject(DisplayObject* anchor) { updateAnchor(mRightAnchor, anchor); }
    void setBottomAnchorDisplayObject(DisplayObject* anchor) {
        updateAnchor(mBottomAnchor, anchor);
    }
    void setLeftAnchorDisplayObject(DisplayObject* anchor) { updateAnchor(mLeftAnchor, anchor); }
    void setHorizontalCenterAnchorDisplayObject(DisplayObject* anchor) {
        updateAnchor(mHorizontalCenterAnchor, anchor);
    }
    void setVerticalCenterAnchorDisplayObject(DisplayObject* anchor) {
        updateAnchor(mVerticalCenterAnchor, anchor);
    }

private:
    void update(double& field, double value) {
        if (field == value || (field != field && value != value)) {
            return;
        }
        field = value;
        changed();
    }
    void updateAnchor(DisplayObject*& field, DisplayObject* anchor) {
        if (field != anchor) {
            field = anchor;
            changed();
        }
    }

    double mTop, mRight, mBottom, mLeft, mHorizontalCenter, mVerticalCenter;
    double mPercentWidth = UNSET;
    double mPercentHeight = UNSET;
    DisplayObject* mTopAnchor = nullptr;
    DisplayObject* mRightAnchor = nullptr;
    DisplayObject* mBottomAnchor = nullptr;
    DisplayObject* mLeftAnchor = nullptr;
    DisplayObject* mHorizontalCenterAnchor = nullptr;
    DisplayObject* mVerticalCenterAnchor = nullptr;
};

}  // namespace kit
