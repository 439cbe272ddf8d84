#include "ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/access/AccessibleDescription.h"

namespace kit {

void ProgressBar::setMinimum(double minimum) {
    if (mMinimum != minimum) {
        mMinimum = minimum;
        // The value cut off here is not remembered: with value 3, raising the minimum to 5 makes
        // it 5, and lowering the minimum again leaves it at 5.
        setValue(mValue);
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void ProgressBar::setMaximum(double maximum) {
    if (mMaximum != maximum) {
        mMaximum = maximum;
        setValue(mValue);
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void ProgressBar::setValue(double value) {
    // Sorting the bounds first keeps std::clamp valid while the minimum is above the maximum. With
    // the default maximum of 1, setting 50 stores 1, so the maximum has to be raised first.
    value = std::clamp(value, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
    if (mValue != value) {
        mValue = value;
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void ProgressBar::setDirection(Direction direction) {
    if (mDirection != direction) {
        mDirection = direction;
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void ProgressBar::setPadding(double padding) {
    if (mPadding != padding) {
        mPadding = padding;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void ProgressBar::setBackgroundSkin(std::unique_ptr<DisplayObject> skin) {
    if (mBackground) {
        removeChild(mBackground, true);
        mBackground = nullptr;
    }
    if (skin) {
        // Measured before the move empties the pointer, and before draw() stretches the skin and
        // its natural size is lost.
        mBackgroundSize = {skin->width(), skin->height()};
        mBackground = addChildAt(std::move(skin), 0);
    }
    invalidate(INVALIDATION_FLAG_SKIN);
}

void ProgressBar::setFillSkin(std::unique_ptr<DisplayObject> skin) {
    if (mFill) {
        removeChild(mFill, true);
        mFill = nullptr;
    }
    if (skin) {
        mFillSize = {skin->width(), skin->height()};
        mFill = addChild(std::move(skin));
    }
    invalidate(INVALIDATION_FLAG_SKIN);
}

void ProgressBar::draw() {
    saveMeasurements(std::max(mBackgroundSize.x, mFillSize.x + 2 * mPadding),
                     std::max(mBackgroundSize.y, mFillSize.y + 2 * mPadding));
    if (mBackground) {
        mBackground->setPosition(0, 0);
        mBackground->setSize(width(), height());
    }
    if (!mFill) {
        return;
    }
    const double range = mMaximum - mMinimum;
    // Equal bounds give an empty bar instead of a division by zero. Reversed bounds work too:
    // minimum 10, maximum 0 and value 4 give -6 / -10 = 0.6.
    const double ratio = range != 0 ? (mValue - mMinimum) / range : 0;
    if (mDirection == Direction::Horizontal) {
        const double room = width() - 2 * mPadding;
        mFill->setPosition(mPadding, mPadding);
        // The fill grows from its natural width, not from zero: width 20, room 100 and ratio 0.4
        // give 20 + 0.4 * 80 = 52.
        mFill->setSize(mFillSize.x + ratio * std::max(0.0, room - mFillSize.x),
                       height() - 2 * mPadding);
        mFill->setVisible(ratio > 0 || mFillSize.x > 0);
        return;
    }
    const double room = height() - 2 * mPadding;
    const double fillHeight = mFillSize.y + ratio * std::max(0.0, room - mFillSize.y);
    // A vertical bar fills upwards, so its top edge moves while its bottom edge stays at the
    // padding.
    mFill->setPosition(mPadding, height() - mPadding - fillHeight);
    mFill->setSize(width() - 2 * mPadding, fillHeight);
}

void ProgressBar::describeAccessible(access::AccessibleDescription& description) const {
    description.role = access::AccessibleRole::ProgressBar;
    const double range = mMaximum - mMinimum;
    const double ratio = range > 0 ? (mValue - mMinimum) / range : 0;
    description.value = std::to_string(static_cast<int>(std::lround(ratio * 100))) + "%";
}

}  // namespace kit
