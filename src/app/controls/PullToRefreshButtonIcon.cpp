/*
 * Shows one tinted picture that turns in step with a ratio set from outside. Setting the ratio
 * just records it and marks the state invalid; the next draw applies the turn, and the same draw
 * fits the picture to the control when its size has changed.
 */
#include "controls/PullToRefreshButtonIcon.h"

namespace app {

PullToRefreshButtonIcon::PullToRefreshButtonIcon(std::shared_ptr<const kit::Texture> texture,
                                                 std::uint32_t tint)
    : mTexture(std::move(texture)), mTint(tint) {
    setTouchable(false);
}

void PullToRefreshButtonIcon::setRatio(double ratio) {
    if (ratio == mRatio) {
        return;
    }
    mRatio = ratio;
    invalidate(INVALIDATION_FLAG_STATE);
}

// The size is read from the fresh image before draw can resize it, because measure reports it
// later as the natural size.
void PullToRefreshButtonIcon::initialize() {
    auto image = std::make_unique<kit::Image>(mTexture);
    image->setColor(mTint);
    mNaturalWidth = image->width();
    mNaturalHeight = image->height();
    image->setPivotX(mNaturalWidth / 2);
    image->setPivotY(mNaturalHeight / 2);
    mImage = addChild(std::move(image));
}

void PullToRefreshButtonIcon::measure(bool needsWidth, bool needsHeight) {
    mMeasuredWidth = needsWidth ? mNaturalWidth : width();
    mMeasuredHeight = needsHeight ? mNaturalHeight : height();
}

void PullToRefreshButtonIcon::draw() {
    const bool resized = autoSizeIfNeeded();
    if (isInvalid(INVALIDATION_FLAG_STATE)) {
        // The ratio is not clamped: 0.5 gives half a turn, 1.5 one and a half.
        mImage->setRotation(mRatio * MAX_ROTATION);
    }
    if (resized || isInvalid(INVALIDATION_FLAG_SIZE)) {
        // Rotation leaves the image's own size alone, so resizing it keeps the turn.
        mImage->setWidth(width());
        mImage->setHeight(height());
        mImage->setPivotX(width() / 2);
        mImage->setPivotY(height() / 2);
        mImage->setPosition(width() / 2, height() / 2);
    }
}

}  // namespace app
