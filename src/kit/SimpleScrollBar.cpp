/*
 * Turns a scroll range and a view size into the length and place of a thumb. The setters store
 * their values and invalidate, while draw() does all the geometry from what is stored. Swapping
 * the skin is the exception: it changes the child at once and measures the new thumb's thickness.
 */
#include "SimpleScrollBar.h"

#include <algorithm>
#include <cmath>

#include "kit/Quad.h"

namespace kit {

SimpleScrollBar::SimpleScrollBar() {
    setTouchable(false);
    setThumbSkin(std::make_unique<Quad>(4, 4, 0x999999));
}

void SimpleScrollBar::setDirection(Direction direction) {
    if (mDirection == direction) {
        return;
    }
    mDirection = direction;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void SimpleScrollBar::setThumbSkin(std::unique_ptr<DisplayObject> skin) {
    if (mThumb) {
        DisplayObject* old = mThumb;
        mThumb = nullptr;
        removeChild(old, true);
    }
    if (!skin) {
        return;
    }
    mThumb = addChild(std::move(skin));
    mThumbThickness = mDirection == Direction::Vertical ? mThumb->width() : mThumb->height();
    // A skin with no extent across the bar would leave the thumb invisible.
    if (mThumbThickness <= 0) {
        mThumbThickness = 4;
    }
    invalidate(INVALIDATION_FLAG_SKIN);
}

void SimpleScrollBar::setThickness(double thickness) {
    mThickness = thickness;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void SimpleScrollBar::setMinimumThumbLength(double length) {
    mMinimumThumbLength = length;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void SimpleScrollBar::setValues(double minimum, double maximum, double value, double page) {
    if (minimum == mMinimum && maximum == mMaximum && value == mValue && page == mPage) {
        return;
    }
    mMinimum = minimum;
    mMaximum = maximum;
    mValue = value;
    mPage = page;
    invalidate(INVALIDATION_FLAG_DATA);
}

void SimpleScrollBar::draw() {
    const double thickness = std::isnan(mThickness) ? mThumbThickness : mThickness;
    const bool vertical = mDirection == Direction::Vertical;
    // Comes before the thumb check, so a bar without a thumb still gets its size.
    saveMeasurements(vertical ? thickness : mPage, vertical ? mPage : thickness);
    if (!mThumb) {
        return;
    }
    const double track = vertical ? height() : width();
    const double range = mMaximum - mMinimum;
    const double content = range + mPage;
    // With a track of 100, a page of 100 and a range of 300, the length is 100 * 100 / 400 = 25.
    double length = content > 0 ? track * mPage / content : track;
    // Pulled past an edge, the thumb shrinks by the overshoot.
    const double overshoot = mValue < mMinimum   ? mMinimum - mValue
                             : mValue > mMaximum ? mValue - mMaximum
                                                 : 0;
    // The minimum is capped at the track, so the thumb fits even a very short bar.
    length = std::max(std::min(mMinimumThumbLength, track), length - overshoot);
    // Clamping keeps a shrinking thumb against its end: in the example, a value of 310 gives
    // length 15 and offset 85.
    const double ratio = range > 0 ? std::clamp((mValue - mMinimum) / range, 0.0, 1.0) : 0;
    const double offset = (track - length) * ratio;
    if (vertical) {
        mThumb->setSize(thickness, length);
        mThumb->setPosition(0, offset);
    } else {
        mThumb->setSize(length, thickness);
        mThumb->setPosition(offset, 0);
    }
}

}  // namespace kit
