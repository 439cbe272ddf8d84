#include "Scroller.h"

#include <algorithm>
#include <cmath>

#include "kit/SimpleScrollBar.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"

namespace kit {

Scroller::Scroller() {
    setQuickHitAreaEnabled(true);
    mTouchConnection =
        addEventListener(DisplayObject::EVENT_TOUCH, [this](Event& event) { onTouch(event); });
}

Scroller::~Scroller() = default;

void Scroller::dispose() {
    // Motion and touch handling end before the base class is disposed, so neither can act on a
    // scroller that is being taken apart.
    stopMotion();
    mTouchConnection.disconnect();
    Control::dispose();
}

void Scroller::setViewPort(std::unique_ptr<DisplayObject> viewPort) {
    if (mViewPort) {
        DisplayObject* old = mViewPort;
        mViewPort = nullptr;
        removeChild(old, true);
    }
    if (viewPort) {
        // A long content costs what shows of it through the view.
        if (DisplayObjectContainer* content = viewPort->asContainer()) {
            content->setCullsChildren(true);
        }
        mViewPort = addChild(std::move(viewPort));
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setBackgroundSkin(std::unique_ptr<DisplayObject> skin) {
    if (mBackground) {
        DisplayObject* old = mBackground;
        mBackground = nullptr;
        removeChild(old, true);
    }
    if (skin) {
        mBackground = addChildAt(std::move(skin), 0);
    }
    invalidate(INVALIDATION_FLAG_SKIN);
}

// The members are plain pointers into the child list. Clearing them here keeps draw() and the
// scroll bar code off an object that was removed by some other route than the setters.
void Scroller::onChildRemoved(DisplayObject* child) {
    if (child == mBackground) {
        mBackground = nullptr;
    } else if (child == mViewPort) {
        mViewPort = nullptr;
    } else if (child == mBarX) {
        mBarX = nullptr;
    } else if (child == mBarY) {
        mBarY = nullptr;
    }
}

// By default the content decides its own size and the view is ignored. A control is validated
// first so that its width and height are current; without a view port both sizes are 0.
void Scroller::layoutViewPort(double viewWidth, double viewHeight, double& contentWidth,
                              double& contentHeight) {
    (void)viewWidth;
    (void)viewHeight;
    contentWidth = 0;
    contentHeight = 0;
    if (!mViewPort) {
        return;
    }
    if (auto* control = dynamic_cast<Control*>(mViewPort)) {
        control->validate();
    }
    contentWidth = mViewPort->width();
    contentHeight = mViewPort->height();
}

// --- positions ---------------------------------------------------------------------------

void Scroller::setHorizontalScrollPosition(double position) {
    // NaN means no change. Other values are not clamped here; clampAtRest() does that in the next
    // layout pass.
    if (std::isnan(position)) {
        return;
    }
    setPositionInternal(position, mY.position);
}

void Scroller::setVerticalScrollPosition(double position) {
    if (std::isnan(position)) {
        return;
    }
    setPositionInternal(mX.position, position);
}

// Both coordinates are stored and the view port and bars are moved before the hook and the event,
// so a listener sees a consistent state. The event goes last because a listener may scroll again
// or stop the scroller. An unchanged position raises nothing.
void Scroller::setPositionInternal(double x, double y) {
    if (x == mX.position && y == mY.position) {
        return;
    }
    mX.position = x;
    mY.position = y;
    placeViewPort();
    updateScrollBars();
    onScrollPositionChanged();
    invalidate(INVALIDATION_FLAG_SCROLL);
    dispatchEventWith(EVENT_SCROLL);
}

void Scroller::placeViewPort() {
    if (mViewPort) {
        // The content moves against the position: with padding 10 and position 120 its left edge
        // is at -110.
        mViewPort->setPosition(mPaddingLeft - mX.position, mPaddingTop - mY.position);
    }
}

void Scroller::updateBounds(double contentWidth, double contentHeight) {
    // Kept from before the update, since a running ease is corrected by comparing the old end with
    // the new one.
    const double previousMaxX = mX.max;
    const double previousMaxY = mY.max;
    mContentWidth = contentWidth;
    mContentHeight = contentHeight;
    mX.min = 0;
    mY.min = 0;
    // Needs the final view lengths, which draw() sets just before. Content of 900 in a view of 300
    // gives a maximum of 600; content that fits gives 0.
    mX.max = std::max(0.0, contentWidth - mX.view);
    mY.max = std::max(0.0, contentHeight - mY.view);
    mX.keepEaseInBounds(previousMaxX);
    mY.keepEaseInBounds(previousMaxY);
}

void Scroller::clampAtRest() {
    // A held finger or a running motion may put the content past an edge on purpose, and clamping
    // then would cut off the pull or the bounce.
    if (isDragging() || mTouchId >= 0 || mClock.wanted()) {
        return;
    }
    setPositionInternal(mX.clamped(mX.position), mY.clamped(mY.position));
}

// --- settings ----------------------------------------------------------------------------

void Scroller::setHorizontalScrollPolicy(ScrollPolicy policy) {
    mX.policy = policy;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setVerticalScrollPolicy(ScrollPolicy policy) {
    mY.policy = policy;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setSnapToPages(bool snap) {
    // Read when a drag is released, so no new layout is needed.
    mSnapToPages = snap;
}

double Scroller::pageWidth() const {
    return mX.page();
}

double Scroller::pageHeight() const {
    return mY.page();
}

void Scroller::setPageWidth(double width) {
    // NaN goes back to pages as wide as the view.
    mX.explicitPage = width;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setPageHeight(double height) {
    mY.explicitPage = height;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

int Scroller::horizontalPageIndex() const {
    return mX.pageIndex();
}

int Scroller::verticalPageIndex() const {
    return mY.pageIndex();
}

int Scroller::horizontalPageCount() const {
    return mX.pageCount();
}

int Scroller::verticalPageCount() const {
    return mY.pageCount();
}

void Scroller::setPadding(double padding) {
    setPaddingTop(padding);
    setPaddingRight(padding);
    setPaddingBottom(padding);
    setPaddingLeft(padding);
}

void Scroller::setPaddingTop(double value) {
    mPaddingTop = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setPaddingRight(double value) {
    mPaddingRight = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setPaddingBottom(double value) {
    mPaddingBottom = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setPaddingLeft(double value) {
    mPaddingLeft = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setClipContent(bool clip) {
    if (mClipContent == clip) {
        return;
    }
    mClipContent = clip;
    if (!clip) {
        // draw() sets the clip rectangle only while clipping is on, so the old one has to be
        // removed here.
        setClipRect(std::nullopt);
    }
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Scroller::setHorizontalScrollBarFactory(ScrollBarFactory factory) {
    mBarFactoryX = std::move(factory);
    createScrollBar(true);
}

void Scroller::setVerticalScrollBarFactory(ScrollBarFactory factory) {
    mBarFactoryY = std::move(factory);
    createScrollBar(false);
}

void Scroller::createScrollBar(bool horizontal) {
    // A reference to the member pointer, so the same code replaces either bar.
    SimpleScrollBar*& bar = horizontal ? mBarX : mBarY;
    if (bar) {
        SimpleScrollBar* old = bar;
        bar = nullptr;
        removeChild(old, true);
    }
    const ScrollBarFactory& factory = horizontal ? mBarFactoryX : mBarFactoryY;
    // An empty factory is the way to have no bar on this axis, as the old one is already gone.
    if (!factory) {
        return;
    }
    auto created = factory();
    if (!created) {
        return;
    }
    created->setDirection(horizontal ? SimpleScrollBar::Direction::Horizontal
                                     : SimpleScrollBar::Direction::Vertical);
    // The bar only indicates the position and takes no touches. It stays hidden until
    // updateScrollBars() finds a session running and something to scroll.
    created->setTouchable(false);
    created->setVisible(false);
    bar = addChild(std::move(created));
    invalidate(INVALIDATION_FLAG_SIZE);
}

// --- validation --------------------------------------------------------------------------

void Scroller::draw() {
    // A change of position alone skips the costly layout unless layoutOnScroll() asks for it; any
    // other flag brings a full pass.
    const bool layoutInvalid = isInvalid(INVALIDATION_FLAG_ALL & ~INVALIDATION_FLAG_SCROLL);
    const bool scrollInvalid = isInvalid(INVALIDATION_FLAG_SCROLL);
    if (layoutInvalid || (scrollInvalid && layoutOnScroll())) {
        const double padX = mPaddingLeft + mPaddingRight;
        const double padY = mPaddingTop + mPaddingBottom;
        const double viewW = std::isnan(explicitWidth()) ? NOT_SET : explicitWidth() - padX;
        const double viewH = std::isnan(explicitHeight()) ? NOT_SET : explicitHeight() - padY;
        // A provisional view length for use during the layout: an axis without an explicit size
        // keeps its last one. The final length follows once the scroller's own size is measured.
        mX.view = std::isnan(viewW) ? mX.view : std::max(0.0, viewW);
        mY.view = std::isnan(viewH) ? mY.view : std::max(0.0, viewH);
        double contentW = 0;
        double contentH = 0;
        // Laying out the content can report a layout change of the view port itself. The flag
        // makes onChildLayoutChanged() drop that report, which would otherwise invalidate the
        // scroller on its own pass.
        mLayingOut = true;
        layoutViewPort(viewW, viewH, contentW, contentH);
        mLayingOut = false;
        saveMeasurements(contentW + padX, contentH + padY);
        mX.view = std::max(0.0, width() - padX);
        mY.view = std::max(0.0, height() - padY);
        updateBounds(contentW, contentH);
        // A pass caused by scrolling alone leaves the position as it was set.
        if (layoutInvalid) {
            clampAtRest();
        }
    }
    placeViewPort();
    if (mBackground) {
        // Another child may have been inserted at index 0 since, which would put the background in
        // front of it.
        if (getChildIndex(mBackground) != 0) {
            setChildIndex(mBackground, 0);
        }
        mBackground->setPosition(0, 0);
        mBackground->setSize(width(), height());
    }
    if (mClipContent) {
        setClipRect(Rectangle{0, 0, width(), height()});
    }
    updateScrollBars();
}

void Scroller::onChildLayoutChanged(Control& child) {
    // Only the content's size matters; other children (bars, a pull-to-refresh button that
    // resizes on every scroll) must not cost a new layout.
    if (mLayingOut || static_cast<DisplayObject*>(&child) != mViewPort) {
        return;
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::onStageChanged(Stage* previous) {
    Control::onStageChanged(previous);
    if (!stage()) {
        // The animation clock belongs to the stage left behind: end where we stand.
        stopMotion();
        // Off the stage the end of these touches cannot be counted on, so both ids are forgotten.
        // The session is closed without a complete event.
        mTouchId = -1;
        mIgnoredTouchId = -1;
        mX.dragging = mY.dragging = false;
        mIsScrolling = false;
    }
    mClock.follow(*this);
}

void Scroller::updateScrollBars() {
    if (mBarX) {
        mBarX->setValues(mX.min, mX.max, mX.position, mX.view);
        mBarX->setWidth(mX.view);
        // The bar is validated before it is placed, because its position along the far edge
        // depends on its own thickness.
        mBarX->validate();
        mBarX->setPosition(mPaddingLeft, height() - mPaddingBottom - mBarX->height());
        mBarX->setVisible(mIsScrolling && mX.max > mX.min);
    }
    if (mBarY) {
        mBarY->setValues(mY.min, mY.max, mY.position, mY.view);
        mBarY->setHeight(mY.view);
        mBarY->validate();
        mBarY->setPosition(width() - mPaddingRight - mBarY->width(), mPaddingTop);
        mBarY->setVisible(mIsScrolling && mY.max > mY.min);
    }
}

DisplayObject* Scroller::hitTest(Point local) {
    return Control::hitTest(local);
}

// --- touches -----------------------------------------------------------------------------

void Scroller::onTouch(Event& event) {
    const TouchEvent* touchEvent = TouchEvent::from(event);
    if (!touchEvent || !isEnabled()) {
        return;
    }
    if (mIgnoredTouchId >= 0) {
        const Touch* ignored = touchEvent->getTouch(this, std::nullopt, mIgnoredTouchId);
        if (ignored && ignored->phase() == TouchPhase::Ended) {
            mIgnoredTouchId = -1;
        }
    }
    if (mTouchId >= 0 && !hasTouch(*touchEvent, mTouchId)) {
        dropStaleTouch();  // the stage cancelled it (the display was stopped)
    }
    if (mTouchId < 0) {
        const Touch* began = touchEvent->getTouch(this, TouchPhase::Began);
        // A finger that was taken away from this scroller cannot start a new drag until it has
        // been lifted.
        if (began && began->id() != mIgnoredTouchId) {
            touchBegan(*began);
        }
        return;
    }
    const Touch* touch = touchEvent->getTouch(this, std::nullopt, mTouchId);
    if (!touch) {
        return;
    }
    if (touch->phase() == TouchPhase::Began) {
        // The same finger id again: the earlier touch was cancelled without an end.
        dropStaleTouch();
        touchBegan(*touch);
    } else if (touch->phase() == TouchPhase::Moved) {
        touchMoved(*touch);
    } else if (touch->phase() == TouchPhase::Ended) {
        touchEnded(*touch);
    }
}

bool Scroller::hasTouch(const TouchEvent& event, int id) {
    for (const Touch& touch : event.touches()) {
        if (touch.id() == id) {
            return true;
        }
    }
    return false;
}

// Ends a touch without a throw, since no proper release came. The axes only spring back if they
// stand past an edge, and if that needs no running clock the session completes at once.
void Scroller::dropStaleTouch() {
    mTouchId = -1;
    // Read before the flags are cleared, because a touch that never dragged has nothing to settle.
    const bool wasDragging = isDragging();
    mX.dragging = mY.dragging = false;
    if (!wasDragging) {
        return;
    }
    settleAxis(mX);
    settleAxis(mY);
    if (!mClock.wanted()) {
        completeScrollSession();
    }
}

void Scroller::touchBegan(const Touch& touch) {
    const Point location = touch.getLocation(this);
    mTouchId = touch.id();
    mX.beginTouch(location.x);
    mY.beginTouch(location.y);
    // Samples of an earlier touch would falsify the velocity at release.
    mX.clearSamples();
    mY.clearSamples();
    addSample(touch.timestamp(), location);
    if (!mClock.wanted()) {
        return;
    }
    // A finger on moving content catches it: the motion stops and the finger drags on.
    const bool wasX = mX.isMoving();
    const bool wasY = mY.isMoving();
    stopMotion();
    // Catching moving content ends the old session and opens a new one below, so listeners get a
    // complete event followed by a start event.
    completeScrollSession();
    // An axis that was moving is dragged at once, without the minimum distance; one at rest still
    // has to pass it.
    mX.dragging = wasX && mX.canScroll();
    mY.dragging = wasY && mY.canScroll();
    if (isDragging()) {
        claimTouch(touch);
        cancelPresses(touch);
        beginScrollSession();
    }
}

void Scroller::touchMoved(const Touch& touch) {
    const Point location = touch.getLocation(this);
    addSample(touch.timestamp(), location);
    if (!isDragging()) {
        const bool startX = mX.passesDragDistance(location.x, mPhysics);
        const bool startY = mY.passesDragDistance(location.y, mPhysics);
        if (!startX && !startY) {
            return;
        }
        mX.dragging = startX;
        mY.dragging = startY;
        // The drag starts here, so the content does not jump by the drag distance.
        mX.beginTouch(location.x);
        // Both axes take the new starting point, including the one that is not dragging yet.
        mY.beginTouch(location.y);
        claimTouch(touch);
        if (mTouchId < 0) {
            return;  // a listener stopped us
        }
        cancelPresses(touch);
        if (mTouchId < 0) {
            return;
        }
        // The first move over the threshold only opens the session. The content starts to follow
        // with the next move.
        beginScrollSession();
        return;
    }
    // The second axis can join a drag later, once the finger has gone the minimum distance along
    // it from where the drag began.
    mX.dragging = mX.dragging || mX.passesDragDistance(location.x, mPhysics);
    mY.dragging = mY.dragging || mY.passesDragDistance(location.y, mPhysics);
    setPositionInternal(mX.dragPosition(location.x, mPhysics),
                        mY.dragPosition(location.y, mPhysics));
}

void Scroller::touchEnded(const Touch& touch) {
    const Point location = touch.getLocation(this);
    // The release point counts towards the velocity, so it is added before the axes are released.
    addSample(touch.timestamp(), location);
    mTouchId = -1;
    const bool wasX = mX.dragging;
    const bool wasY = mY.dragging;
    // The drag is over before the axes are released, so whatever the release sets off sees a
    // scroller without a finger.
    mX.dragging = mY.dragging = false;
    if (wasX) {
        releaseAxis(mX);
    }
    if (wasY) {
        releaseAxis(mY);
    }
    if (!wasX && !wasY) {
        return;
    }
    // If an axis is still moving, the session stays open and advanceMotion() completes it when the
    // motion ends.
    if (!mX.isMoving() && !mY.isMoving()) {
        completeScrollSession();
    }
}

void Scroller::settleAxis(ScrollAxis& axis) {
    axis.settle(mPhysics);
    ensureMotionRunning();
}

void Scroller::releaseAxis(ScrollAxis& axis) {
    // The sign turns because content runs against the finger: 40 points to the left in 80 ms is
    // -0.5 for the finger and 0.5 for the position.
    const double velocity = -axis.releaseVelocity();
    // Being past an edge comes first: such an axis springs back however fast the release was. Only
    // inside the bounds do page turns or free throws apply.
    if (axis.isOutOfBounds()) {
        axis.settle(mPhysics);
    } else if (mSnapToPages) {
        axis.throwToPage(velocity, mPhysics);
    } else {
        axis.throwWith(velocity);
    }
    ensureMotionRunning();
}

// Settles who scrolls when scrollers are nested. Walking from the touched object up to the root,
// it makes the other scrollers on that path give up this finger, so just one of them moves with
// it.
void Scroller::claimTouch(const Touch& touch) {
    for (DisplayObject* object = touch.target(); object; object = object->parent()) {
        auto* other = dynamic_cast<Scroller*>(object);
        if (other && other != this) {
            other->releaseTouch(touch.id());
        }
    }
}

void Scroller::cancelPresses(const Touch& touch) {
    DisplayObject* target = touch.target();
    if (!target || target == this || !isAncestorOf(target)) {
        return;
    }
    // Sent from the touched object with the finger's id, so that a press on something inside the
    // content can be called off now that the finger is scrolling.
    target->dispatchEventWith(EVENT_PRESS_CANCEL, touch.id(), true);
}

void Scroller::releaseTouch(int touchId) {
    if (mTouchId != touchId) {
        return;
    }
    // Remembered until the finger lifts; its further moves would otherwise be open to being taken
    // up again.
    mIgnoredTouchId = touchId;
    dropStaleTouch();
}

void Scroller::addSample(double time, Point location) {
    mX.addSample(time, location.x);
    mY.addSample(time, location.y);
}

// --- motion ------------------------------------------------------------------------------

void Scroller::ensureMotionRunning() {
    if (mClock.wanted() || (!mX.isMoving() && !mY.isMoving())) {
        return;
    }
    if (!stage()) {
        // No clock off the stage: every motion lands at once.
        const auto alive = lifetime();
        for (ScrollAxis* axis : {&mX, &mY}) {
            while (!alive.expired() && axis->isMoving()) {
                advanceAxis(*axis, 3600);
            }
        }
        return;
    }
    mClock.add(mMotion, *this);
}

// Leaves the content where it stands, even past an edge, and sends no event; callers complete the
// session themselves where needed.
void Scroller::stopMotion() {
    mX.stop();
    mY.stop();
    mClock.withdraw();
}

void Scroller::advanceMotion(double seconds) {
    // A scroll listener may end this scroller (a pull that refreshes a screen away).
    const auto alive = lifetime();
    const bool doneX = advanceAxis(mX, seconds);
    if (alive.expired()) {
        return;
    }
    const bool doneY = advanceAxis(mY, seconds);
    if (alive.expired() || !doneX || !doneY || !mClock.wanted()) {
        return;
    }
    stopMotion();
    completeScrollSession();
}

// Moves one axis; true when it has no motion left.
bool Scroller::advanceAxis(ScrollAxis& axis, double seconds) {
    const bool horizontal = &axis == &mX;
    const auto alive = lifetime();
    // One reference captured, so the function keeps it in place: a frame of a throw allocates
    // nothing.
    const struct {
        Scroller* self;
        bool horizontal;
        const std::weak_ptr<void>& alive;
    } move{this, horizontal, alive};
    const bool done = axis.advance(seconds, mPhysics, [&move](double value) {
        move.horizontal ? move.self->setPositionInternal(value, move.self->mY.position)
                        : move.self->setPositionInternal(move.self->mX.position, value);
        return !move.alive.expired();
    });
    if (alive.expired()) {
        return true;
    }
    ensureMotionRunning();
    return done;
}

void Scroller::beginScrollSession() {
    // A scroll that takes over from another one keeps the open session, so the start event is not
    // sent twice.
    if (mIsScrolling) {
        return;
    }
    mIsScrolling = true;
    updateScrollBars();
    dispatchEventWith(EVENT_SCROLL_START);
}

void Scroller::completeScrollSession() {
    if (!mIsScrolling) {
        return;
    }
    // Cleared before the event, so a listener that scrolls on from here opens a session of its
    // own.
    mIsScrolling = false;
    updateScrollBars();
    dispatchEventWith(EVENT_SCROLL_COMPLETE);
}

// --- commands ----------------------------------------------------------------------------

void Scroller::stopScrolling() {
    if (mTouchId >= 0) {
        // The finger may still be down. Ignoring it until it lifts keeps its next move from
        // starting the drag again.
        mIgnoredTouchId = mTouchId;
        mTouchId = -1;
    }
    mX.dragging = mY.dragging = false;
    stopMotion();
    completeScrollSession();
}

void Scroller::scrollToPosition(double x, double y, double duration) {
    // NaN leaves that axis where it is, which allows scrolling along one axis alone.
    if (std::isnan(x)) {
        x = mX.position;
    }
    if (std::isnan(y)) {
        y = mY.position;
    }
    if (mTouchId >= 0) {
        // A scroll by command overrides the finger, which is ignored until it lifts.
        mIgnoredTouchId = mTouchId;
        mTouchId = -1;
    }
    mX.dragging = mY.dragging = false;
    stopMotion();
    // With no time to fill or no way to go, the position is set directly, and a session left open
    // by an interrupted scroll is completed.
    if (duration <= 0 || (x == mX.position && y == mY.position)) {
        setPositionInternal(x, y);
        completeScrollSession();
        return;
    }
    beginScrollSession();
    // Only an axis that has to travel gets a motion. The session was opened first, so the start
    // event comes before any scroll event of this run.
    if (x != mX.position) {
        mX.easeTo(x, duration);
        ensureMotionRunning();
    }
    if (y != mY.position) {
        mY.easeTo(y, duration);
        ensureMotionRunning();
    }
}

// A negative index leaves its axis alone, and a NaN duration stands for the usual page turn time.
void Scroller::scrollToPageIndex(int horizontalIndex, int verticalIndex, double duration) {
    if (std::isnan(duration)) {
        duration = mPhysics.pageThrowDuration;
    }
    if (isInvalid()) {
        validate();  // the pages must be known
    }
    double x = mX.position;
    double y = mY.position;
    if (horizontalIndex >= 0) {
        // The last page may be short: with pages of 300 and a maximum of 610, index 3 goes to 610
        // instead of 900.
        x = std::min(mX.max, mX.min + horizontalIndex * pageWidth());
    }
    if (verticalIndex >= 0) {
        y = std::min(mY.max, mY.min + verticalIndex * pageHeight());
    }
    scrollToPosition(x, y, duration);
}

}  // namespace kit
