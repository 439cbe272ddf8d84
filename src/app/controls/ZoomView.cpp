/*
 * Shows one view inside a clipped area and lets fingers drag, pinch, turn and tap it. setView
 * attaches the view and its listeners, and draw sizes the area and calls reset to fit the view
 * into it. Touches arrive in onViewTouch, which passes them to moveBy, pinch or onTapEnded; the
 * changes they make to the view end in keepInBounds. mTouchId marks a touch that may still become
 * a tap, and mTapCallId a single tap waiting to be reported.
 */
#include "controls/ZoomView.h"

#include <algorithm>
#include <cmath>

#include "kit/ImageLoader.h"
#include "kit/LayoutGroup.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"

namespace app {

namespace {
constexpr double BACKGROUND_SIZE = 8;
}  // namespace

ZoomView::ZoomView() {
    auto wrapper = std::make_unique<kit::LayoutGroup>();
    wrapper->setClipContent(true);
    // Invisible, but it gives the whole area to the wrapper.
    auto background = std::make_unique<kit::Quad>(BACKGROUND_SIZE, BACKGROUND_SIZE, 0xFFFFFF);
    background->setAlpha(0);
    mBackground = background.get();
    wrapper->setBackgroundSkin(std::move(background));
    mWrapper = addChild(std::move(wrapper));
}

ZoomView::~ZoomView() {
    cancelSingleTap();
}

// Hands the old view back to the caller, who then owns it; passing null just removes it. reset
// must run while mView is still set, so that the old view leaves without zoom, pivot or rotation.
std::unique_ptr<kit::DisplayObject> ZoomView::setView(std::unique_ptr<kit::DisplayObject> view) {
    std::unique_ptr<kit::DisplayObject> previous;
    if (mView) {
        reset();
        mViewTouch.disconnect();
        mViewLoaded.disconnect();
        previous = mWrapper->removeChild(mView);
        mView = nullptr;
    }
    if (view) {
        mView = mWrapper->addChild(std::move(view));
        listenToView();
    }
    invalidate(INVALIDATION_FLAG_DATA | INVALIDATION_FLAG_SIZE);
    return previous;
}

void ZoomView::listenToView() {
    mViewTouch = mView->addEventListener(kit::DisplayObject::EVENT_TOUCH,
                                         [this](kit::Event& event) { onViewTouch(event); });
    if (auto* image = dynamic_cast<kit::ImageLoader*>(mView)) {
        // A newly loaded picture has its own proportions: fit it again.
        mViewLoaded =
            image->addEventListener(kit::ImageLoader::EVENT_COMPLETE,
                                    [this](kit::Event&) { invalidate(INVALIDATION_FLAG_SIZE); });
    }
}

// A changed limit refits the view, which drops the current zoom; the same value leaves it alone.
void ZoomView::setMaxZoom(double zoom) {
    if (zoom != mMaxZoom) {
        mMaxZoom = zoom;
        invalidate(INVALIDATION_FLAG_SIZE);
    }
}

void ZoomView::setMinZoom(double zoom) {
    if (zoom != mMinZoom) {
        mMinZoom = zoom;
        invalidate(INVALIDATION_FLAG_SIZE);
    }
}

// A side with no explicit size takes the stage's, or 0 while off the stage.
void ZoomView::measure(bool needsWidth, bool needsHeight) {
    const kit::Stage* shown = stage();
    if (needsWidth) {
        mMeasuredWidth = shown ? shown->stageWidth() : 0;
    }
    if (needsHeight) {
        mMeasuredHeight = shown ? shown->stageHeight() : 0;
    }
}

void ZoomView::draw() {
    if (isInvalid(INVALIDATION_FLAG_DATA)) {
        forgetTouch();
    }
    const bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    // The auto-sizing call stands first so that it runs even when the size is already known to be
    // invalid.
    if (!autoSizeIfNeeded() && !sizeInvalid) {
        return;
    }
    mWrapper->setSize(width(), height());
    mBackground->setSize(width(), height());
    mWrapper->validate();
    reset();
}

// Returns the view to its fitted, unzoomed state and drops any tap in progress. The transform is
// cleared before the view is measured and placed.
void ZoomView::reset() {
    forgetTouch();
    cancelSingleTap();
    if (!mView) {
        return;
    }
    mView->setPivotX(0);
    mView->setPivotY(0);
    mView->setScale(1);
    mView->setRotation(0);
    double aspect = 0;
    if (auto* control = dynamic_cast<kit::Control*>(mView)) {
        // Drops the size given by an earlier fit, so the control reports its own proportions and
        // not those of the last frame.
        control->resetWidth();
        control->resetHeight();
        control->validate();
        if (control->width() != 0 && control->height() != 0) {
            aspect = control->height() / control->width();
        }
    }
    const double areaWidth = width();
    const double areaHeight = height();
    double frameWidth = areaWidth;
    double frameHeight = areaHeight;
    // In a 400 by 600 area, a 200 by 100 view has aspect 0.5 and becomes 400 by 200, placed at y
    // 200. A 100 by 200 view would need a height of 800, so it is limited to 300 by 600 and placed
    // at x 50. With no known aspect the view fills the area.
    if (aspect > 0) {
        frameHeight = areaWidth * aspect;
        if (frameHeight > areaHeight) {
            frameHeight = areaHeight;
            frameWidth = areaHeight / aspect;
        }
    }
    mView->setPosition((areaWidth - frameWidth) / 2, (areaHeight - frameHeight) / 2);
    mView->setSize(frameWidth, frameHeight);
}

void ZoomView::onViewTouch(kit::Event& event) {
    const kit::TouchEvent* touches = kit::TouchEvent::from(event);
    if (!touches || !mView) {
        return;
    }
    // A new press withdraws the waiting single tap, so the second tap of a double tap does not
    // also report the first.
    if (const kit::Touch* began = touches->getTouch(mView, kit::TouchPhase::Began)) {
        cancelSingleTap();
        mTouchId = began->id();
        return;
    }
    touches->getTouches(mView, kit::TouchPhase::Moved, mMoved);
    if (mMoved.size() == 1) {
        moveBy(*mMoved.front());
        return;
    }
    // Two moving fingers can no longer end as a tap. With more than two, the first two are used.
    if (mMoved.size() >= 2) {
        cancelSingleTap();
        forgetTouch();
        if (mIsRotatingEnabled || mIsScalingEnabled) {
            pinch(*mMoved[0], *mMoved[1]);
        }
        return;
    }
    if (mTouchId < 0) {
        return;
    }
    if (const kit::Touch* ended = touches->getTouch(mView, kit::TouchPhase::Ended, mTouchId)) {
        onTapEnded(*ended);
    }
}

void ZoomView::moveBy(const kit::Touch& touch) {
    if (!mIsMovingEnabled) {
        return;
    }
    const kit::Point movement = touch.getMovement(mWrapper);
    const bool beyondSlop = movement.x < -TAP_SLOP || movement.x > TAP_SLOP ||
                            movement.y < -TAP_SLOP || movement.y > TAP_SLOP;
    // Steps within the slop are ignored entirely, so a slightly trembling finger can still end as
    // a tap.
    if (!beyondSlop) {
        return;
    }
    cancelSingleTap();
    forgetTouch();
    // Unzoomed, the finger belongs to whatever holds the zoom view (a paging list).
    if (mView->scaleX() == 1 && mView->scaleY() == 1) {
        return;
    }
    mView->setPosition(mView->x() + movement.x, mView->y() + movement.y);
    keepInBounds();
    dispatchEventWith(EVENT_MOVING);
}

// Puts the pivot on the view's point that was midway between the fingers and moves it to their
// midpoint now, so turning and scaling happen about the content under the fingers.
void ZoomView::pinch(const kit::Touch& a, const kit::Touch& b) {
    const kit::Point currentA = a.getLocation(mWrapper);
    const kit::Point currentB = b.getLocation(mWrapper);
    const kit::Point previousA = a.getPreviousLocation(mWrapper);
    const kit::Point previousB = b.getPreviousLocation(mWrapper);
    const double currentX = currentA.x - currentB.x;
    const double currentY = currentA.y - currentB.y;
    const double previousX = previousA.x - previousB.x;
    const double previousY = previousA.y - previousB.y;
    const double previousLength = std::hypot(previousX, previousY);
    // Both fingers were on one point: there is no distance to scale by and no angle to turn
    // from, so this step changes nothing (the next one has a distance).
    if (!(previousLength > 0) || !std::isfinite(previousLength)) {
        return;
    }

    // Both points are read before the pivot or position changes, because converting into the
    // view's coordinates depends on its current transform.
    const kit::Point pivotA = a.getPreviousLocation(mView);
    const kit::Point pivotB = b.getPreviousLocation(mView);
    mView->setPivotX((pivotA.x + pivotB.x) / 2);
    mView->setPivotY((pivotA.y + pivotB.y) / 2);
    mView->setPosition((currentA.x + currentB.x) / 2, (currentA.y + currentB.y) / 2);

    if (mIsRotatingEnabled) {
        // Fingers that lay along (100, 0) and now lie along (0, 100) turn the view by a quarter.
        // When the angle wraps past pi the difference is off by a full turn, which looks the same.
        const double turn = std::atan2(currentY, currentX) - std::atan2(previousY, previousX);
        mView->setRotation(mView->rotation() + turn);
        dispatchEventWith(EVENT_ROTATING);
    }
    if (mIsScalingEnabled) {
        // Fingers going from 100 to 150 apart give 1.5. The result is clamped to the limits, and
        // std::clamp requires the minimum not to exceed the maximum.
        const double factor = std::hypot(currentX, currentY) / previousLength;
        mView->setScaleX(std::clamp(mView->scaleX() * factor, mMinZoom, mMaxZoom));
        mView->setScaleY(std::clamp(mView->scaleY() * factor, mMinZoom, mMaxZoom));
        dispatchEventWith(EVENT_SCALING);
    }
    keepInBounds();
}

// One tap waits in case a second follows, two zoom at once, and higher counts do nothing.
void ZoomView::onTapEnded(const kit::Touch& touch) {
    cancelSingleTap();
    forgetTouch();
    if (touch.tapCount() == 1) {
        scheduleSingleTap(touch);
    } else if (touch.tapCount() == 2) {
        zoomAbout(touch);
    }
}

void ZoomView::zoomAbout(const kit::Touch& touch) {
    if (!mIsScalingEnabled) {
        return;
    }
    // The position stays: the tapped point is drawn where the pivot was.
    const kit::Point tapped = touch.getLocation(mView);
    mView->setPivotX(tapped.x);
    mView->setPivotY(tapped.y);
    // A view below the maximum on either axis goes to the maximum, otherwise to the minimum, so
    // repeated double taps alternate between the two.
    const bool belowMax = mView->scaleX() < mMaxZoom || mView->scaleY() < mMaxZoom;
    mView->setScale(belowMax ? mMaxZoom : mMinZoom);
    keepInBounds();
    dispatchEventWith(EVENT_DOUBLE_TAP);
}

// Handles each axis alone: a box smaller than the area is centred, and a larger one may not leave
// a gap at an edge. In an area 400 wide, a box 600 wide at -250 ends at 350 and moves right by 50;
// at 30 it moves left by 30.
void ZoomView::keepInBounds() {
    const double areaWidth = mWrapper->width();
    const double areaHeight = mWrapper->height();
    const kit::Rectangle box = mView->bounds(mWrapper);
    if (box.width < areaWidth) {
        // The position is where the pivot is drawn, not the left edge. For an unrotated view with
        // a box 300 wide in an area of 400, the edge belongs at 50; a pivot of 100 at scale 0.5
        // makes x 100.
        mView->setX((areaWidth - box.width) / 2 + mView->pivotX() * mView->scaleX());
    } else if (box.x + box.width < areaWidth && box.x < 0) {
        mView->setX(mView->x() + areaWidth - (box.x + box.width));
    } else if (box.x > 0 && box.x + box.width > areaWidth) {
        mView->setX(mView->x() - box.x);
    }
    if (box.height < areaHeight) {
        mView->setY((areaHeight - box.height) / 2 + mView->pivotY() * mView->scaleY());
    } else if (box.y + box.height < areaHeight && box.y < 0) {
        mView->setY(mView->y() + areaHeight - (box.y + box.height));
    } else if (box.y > 0 && box.y + box.height > areaHeight) {
        mView->setY(mView->y() - box.y);
    }
}

void ZoomView::scheduleSingleTap(const kit::Touch& lift) {
    cancelSingleTap();
    kit::Stage* shown = stage();
    if (!shown) {
        return;
    }
    mJuggler = &shown->juggler();
    // Kept beside the plain pointer so that cancelSingleTap can tell whether the juggler's stage
    // still exists.
    mJugglerLife = shown->lifetime();
    // Touches are handled before the stage's juggler takes this frame's time, and a call added
    // now gets all of it, also the part before the finger lifted: a slow frame would report the
    // tap at once, before a second tap could arrive. Counted from the lift instead (touch times
    // and the juggler's time both run on the stage's running time).
    const double sinceLastFrame = lift.timestamp() - mJuggler->elapsedTime();
    // A lift 0.03 s after the juggler's time adds 0.03 s to the delay. The lower bound of zero
    // keeps an earlier timestamp from shortening it.
    const double delay = SINGLE_TAP_DELAY + std::max(0.0, sinceLastFrame);
    mTapCallId = mJuggler->delayedCall(delay, [this, alive = lifetime()] {
        if (alive.expired()) {
            return;
        }
        // The call is spent, so its id is cleared before the event; a handler that resets the view
        // then has nothing to remove.
        mTapCallId = 0;
        dispatchEventWith(EVENT_TRIGGERED);
    });
}

// May be called at any time: with no waiting call, or with the stage gone, it just clears the id.
void ZoomView::cancelSingleTap() {
    if (mTapCallId != 0 && !mJugglerLife.expired()) {
        mJuggler->removeById(mTapCallId);
    }
    mTapCallId = 0;
}

void ZoomView::forgetTouch() {
    mTouchId = -1;
}

void ZoomView::dispose() {
    // reset comes first because it still needs the view. Clearing the pointer afterwards makes
    // later touches and resets stop at their null checks.
    reset();
    mViewTouch.disconnect();
    mViewLoaded.disconnect();
    mView = nullptr;
    AutoSizingControl::dispose();
}

}  // namespace app
