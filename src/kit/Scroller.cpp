#include "Scroller.h"

#include <algorithm>
#include <cmath>

#include "kit/SimpleScrollBar.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"

namespace kit {

namespace {
double clampTo(double value, double min, double max) {
    return std::max(min, std::min(value, max));
}
}  // namespace

Scroller::Scroller() {
    setQuickHitAreaEnabled(true);
    mTouchConnection =
        addEventListener(DisplayObject::EVENT_TOUCH, [this](Event& event) { onTouch(event); });
}

Scroller::~Scroller() {
    stopMotion();
}

void Scroller::dispose() {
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
    if (std::isnan(position)) {
        return;
    }
    setPositionInternal(position, mScrollY);
}

void Scroller::setVerticalScrollPosition(double position) {
    if (std::isnan(position)) {
        return;
    }
    setPositionInternal(mScrollX, position);
}

void Scroller::setPositionInternal(double x, double y) {
    if (x == mScrollX && y == mScrollY) {
        return;
    }
    mScrollX = x;
    mScrollY = y;
    placeViewPort();
    updateScrollBars();
    onScrollPositionChanged();
    invalidate(INVALIDATION_FLAG_SCROLL);
    dispatchEventWith(EVENT_SCROLL);
}

void Scroller::placeViewPort() {
    if (mViewPort) {
        mViewPort->setPosition(mPaddingLeft - mScrollX, mPaddingTop - mScrollY);
    }
}

void Scroller::updateBounds(double contentWidth, double contentHeight) {
    const double previousMaxX = mMaxScrollX;
    const double previousMaxY = mMaxScrollY;
    mContentWidth = contentWidth;
    mContentHeight = contentHeight;
    mMinScrollX = 0;
    mMinScrollY = 0;
    mMaxScrollX = std::max(0.0, contentWidth - mViewWidth);
    mMaxScrollY = std::max(0.0, contentHeight - mViewHeight);
    keepEaseInBounds(true, previousMaxX);
    keepEaseInBounds(false, previousMaxY);
}

// Content that shrinks under an animated scroll (new data while a page turns) must not leave
// the scroll heading for a place past the new end, where nothing would show.
void Scroller::keepEaseInBounds(bool horizontal, double previousMax) {
    const AxisMotion& motion = horizontal ? mMotionX : mMotionY;
    const double max = horizontal ? mMaxScrollX : mMaxScrollY;
    if (motion.kind != AxisMotion::Kind::Ease || max >= previousMax || motion.target <= max ||
        motion.target > previousMax) {
        return;
    }
    startEase(horizontal, max, std::max(0.0, motion.duration - motion.elapsed),
              motion.bounceAfter);
}

void Scroller::clampAtRest() {
    if (isDragging() || mTouchId >= 0 || mMotionId != 0) {
        return;
    }
    setPositionInternal(clampTo(mScrollX, mMinScrollX, mMaxScrollX),
                        clampTo(mScrollY, mMinScrollY, mMaxScrollY));
}

bool Scroller::isOutOfBounds(bool horizontal) const {
    const double position = horizontal ? mScrollX : mScrollY;
    const double min = horizontal ? mMinScrollX : mMinScrollY;
    const double max = horizontal ? mMaxScrollX : mMaxScrollY;
    return position < min || position > max;
}

// --- settings ----------------------------------------------------------------------------

void Scroller::setHorizontalScrollPolicy(ScrollPolicy policy) {
    mPolicyX = policy;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setVerticalScrollPolicy(ScrollPolicy policy) {
    mPolicyY = policy;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setSnapToPages(bool snap) {
    mSnapToPages = snap;
}

double Scroller::pageWidth() const {
    return std::isnan(mPageWidth) ? mViewWidth : mPageWidth;
}

double Scroller::pageHeight() const {
    return std::isnan(mPageHeight) ? mViewHeight : mPageHeight;
}

void Scroller::setPageWidth(double width) {
    mPageWidth = width;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Scroller::setPageHeight(double height) {
    mPageHeight = height;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

namespace {
int pageCount(double min, double max, double page) {
    if (page <= 0 || max <= min) {
        return 1;
    }
    return static_cast<int>(std::ceil((max - min) / page - 1e-9)) + 1;
}
int pageIndex(double position, double min, double max, double page) {
    if (page <= 0) {
        return 0;
    }
    if (position >= max && max > min) {
        return pageCount(min, max, page) - 1;
    }
    const int index = static_cast<int>(std::lround((position - min) / page));
    return std::clamp(index, 0, pageCount(min, max, page) - 1);
}
}  // namespace

int Scroller::horizontalPageIndex() const {
    return pageIndex(mScrollX, mMinScrollX, mMaxScrollX, pageWidth());
}

int Scroller::verticalPageIndex() const {
    return pageIndex(mScrollY, mMinScrollY, mMaxScrollY, pageHeight());
}

int Scroller::horizontalPageCount() const {
    return pageCount(mMinScrollX, mMaxScrollX, pageWidth());
}

int Scroller::verticalPageCount() const {
    return pageCount(mMinScrollY, mMaxScrollY, pageHeight());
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
    SimpleScrollBar*& bar = horizontal ? mBarX : mBarY;
    if (bar) {
        SimpleScrollBar* old = bar;
        bar = nullptr;
        removeChild(old, true);
    }
    const ScrollBarFactory& factory = horizontal ? mBarFactoryX : mBarFactoryY;
    if (!factory) {
        return;
    }
    auto created = factory();
    if (!created) {
        return;
    }
    created->setDirection(horizontal ? SimpleScrollBar::Direction::Horizontal
                                     : SimpleScrollBar::Direction::Vertical);
    created->setTouchable(false);
    created->setVisible(false);
    bar = addChild(std::move(created));
    invalidate(INVALIDATION_FLAG_SIZE);
}

bool Scroller::canScroll(bool horizontal) const {
    const ScrollPolicy policy = horizontal ? mPolicyX : mPolicyY;
    if (policy == ScrollPolicy::Off) {
        return false;
    }
    if (policy == ScrollPolicy::On) {
        return true;
    }
    return horizontal ? mMaxScrollX > mMinScrollX : mMaxScrollY > mMinScrollY;
}

double Scroller::elasticPosition(double raw, double min, double max) const {
    if (raw < min) {
        return mHasElasticEdges ? min - (min - raw) * mElasticity : min;
    }
    if (raw > max) {
        return mHasElasticEdges ? max + (raw - max) * mElasticity : max;
    }
    return raw;
}

// --- validation --------------------------------------------------------------------------

void Scroller::draw() {
    const bool layoutInvalid = isInvalid(INVALIDATION_FLAG_ALL & ~INVALIDATION_FLAG_SCROLL);
    const bool scrollInvalid = isInvalid(INVALIDATION_FLAG_SCROLL);
    if (layoutInvalid || (scrollInvalid && layoutOnScroll())) {
        const double padX = mPaddingLeft + mPaddingRight;
        const double padY = mPaddingTop + mPaddingBottom;
        const double viewW = std::isnan(explicitWidth()) ? NOT_SET : explicitWidth() - padX;
        const double viewH = std::isnan(explicitHeight()) ? NOT_SET : explicitHeight() - padY;
        mViewWidth = std::isnan(viewW) ? mViewWidth : std::max(0.0, viewW);
        mViewHeight = std::isnan(viewH) ? mViewHeight : std::max(0.0, viewH);
        double contentW = 0;
        double contentH = 0;
        mLayingOut = true;
        layoutViewPort(viewW, viewH, contentW, contentH);
        mLayingOut = false;
        saveMeasurements(contentW + padX, contentH + padY);
        mViewWidth = std::max(0.0, width() - padX);
        mViewHeight = std::max(0.0, height() - padY);
        updateBounds(contentW, contentH);
        if (layoutInvalid) {
            clampAtRest();
        }
    }
    placeViewPort();
    if (mBackground) {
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
        mTouchId = -1;
        mIgnoredTouchId = -1;
        mDraggingX = mDraggingY = false;
        mIsScrolling = false;
    }
}

void Scroller::updateScrollBars() {
    if (mBarX) {
        mBarX->setValues(mMinScrollX, mMaxScrollX, mScrollX, mViewWidth);
        mBarX->setWidth(mViewWidth);
        mBarX->validate();
        mBarX->setPosition(mPaddingLeft, height() - mPaddingBottom - mBarX->height());
        mBarX->setVisible(mIsScrolling && mMaxScrollX > mMinScrollX);
    }
    if (mBarY) {
        mBarY->setValues(mMinScrollY, mMaxScrollY, mScrollY, mViewHeight);
        mBarY->setHeight(mViewHeight);
        mBarY->validate();
        mBarY->setPosition(width() - mPaddingRight - mBarY->width(), mPaddingTop);
        mBarY->setVisible(mIsScrolling && mMaxScrollY > mMinScrollY);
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

void Scroller::dropStaleTouch() {
    mTouchId = -1;
    const bool wasDragging = isDragging();
    mDraggingX = mDraggingY = false;
    if (!wasDragging) {
        return;
    }
    finishAxis(true);
    finishAxis(false);
    if (mMotionId == 0) {
        completeScrollSession();
    }
}

void Scroller::touchBegan(const Touch& touch) {
    const Point location = touch.getLocation(this);
    mTouchId = touch.id();
    mTouchStartX = location.x;
    mTouchStartY = location.y;
    mStartScrollX = mScrollX;
    mStartScrollY = mScrollY;
    mSampleCount = 0;
    mSampleNext = 0;
    addSample(touch.timestamp(), location.x, location.y);
    if (mMotionId == 0) {
        return;
    }
    // A finger on moving content catches it: the motion stops and the finger drags on.
    const bool wasX = mMotionX.kind != AxisMotion::Kind::None;
    const bool wasY = mMotionY.kind != AxisMotion::Kind::None;
    stopMotion();
    completeScrollSession();
    mDraggingX = wasX && canScroll(true);
    mDraggingY = wasY && canScroll(false);
    if (isDragging()) {
        claimTouch(touch);
        cancelPresses(touch);
        beginScrollSession();
    }
}

void Scroller::touchMoved(const Touch& touch) {
    const Point location = touch.getLocation(this);
    addSample(touch.timestamp(), location.x, location.y);
    if (!isDragging()) {
        const bool startX =
            canScroll(true) && std::abs(location.x - mTouchStartX) >= mMinimumDragDistance;
        const bool startY =
            canScroll(false) && std::abs(location.y - mTouchStartY) >= mMinimumDragDistance;
        if (!startX && !startY) {
            return;
        }
        mDraggingX = startX;
        mDraggingY = startY;
        // The drag starts here, so the content does not jump by the drag distance.
        mTouchStartX = location.x;
        mTouchStartY = location.y;
        mStartScrollX = mScrollX;
        mStartScrollY = mScrollY;
        claimTouch(touch);
        if (mTouchId < 0) {
            return;  // a listener stopped us
        }
        cancelPresses(touch);
        if (mTouchId < 0) {
            return;
        }
        beginScrollSession();
        return;
    }
    if (!mDraggingX && canScroll(true) &&
        std::abs(location.x - mTouchStartX) >= mMinimumDragDistance) {
        mDraggingX = true;
    }
    if (!mDraggingY && canScroll(false) &&
        std::abs(location.y - mTouchStartY) >= mMinimumDragDistance) {
        mDraggingY = true;
    }
    const double x = mDraggingX ? elasticPosition(mStartScrollX - (location.x - mTouchStartX),
                                                  mMinScrollX, mMaxScrollX)
                                : mScrollX;
    const double y = mDraggingY ? elasticPosition(mStartScrollY - (location.y - mTouchStartY),
                                                  mMinScrollY, mMaxScrollY)
                                : mScrollY;
    setPositionInternal(x, y);
}

void Scroller::touchEnded(const Touch& touch) {
    const Point location = touch.getLocation(this);
    addSample(touch.timestamp(), location.x, location.y);
    mTouchId = -1;
    const bool wasX = mDraggingX;
    const bool wasY = mDraggingY;
    mDraggingX = mDraggingY = false;
    if (!wasX && !wasY) {
        return;
    }
    for (const bool horizontal : {true, false}) {
        if (!(horizontal ? wasX : wasY)) {
            continue;
        }
        const double velocity = -releaseVelocity(horizontal);
        if (isOutOfBounds(horizontal)) {
            finishAxis(horizontal);
        } else if (mSnapToPages) {
            throwToPage(horizontal, velocity);
        } else {
            throwAxis(horizontal, velocity);
        }
    }
    if (mMotionX.kind == AxisMotion::Kind::None && mMotionY.kind == AxisMotion::Kind::None) {
        completeScrollSession();
    }
}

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
    target->dispatchEventWith(EVENT_PRESS_CANCEL, touch.id(), true);
}

void Scroller::releaseTouch(int touchId) {
    if (mTouchId != touchId) {
        return;
    }
    mIgnoredTouchId = touchId;
    dropStaleTouch();
}

void Scroller::addSample(double time, double x, double y) {
    mSamples[mSampleNext] = {time, x, y};
    mSampleNext = (mSampleNext + 1) % mSamples.size();
    mSampleCount = std::min(mSampleCount + 1, mSamples.size());
}

double Scroller::releaseVelocity(bool horizontal) const {
    if (mSampleCount < 2) {
        return 0;
    }
    const std::size_t size = mSamples.size();
    const Sample& last = mSamples[(mSampleNext + size - 1) % size];
    const Sample* oldest = &last;
    for (std::size_t i = 2; i <= mSampleCount; ++i) {
        const Sample& sample = mSamples[(mSampleNext + size - i) % size];
        if (last.time - sample.time > VELOCITY_WINDOW + 1e-9) {
            break;
        }
        oldest = &sample;
    }
    const double elapsedMs = (last.time - oldest->time) * 1000;
    if (elapsedMs <= 0) {
        return 0;
    }
    const double distance = horizontal ? last.x - oldest->x : last.y - oldest->y;
    return distance / elapsedMs;
}

// --- motion ------------------------------------------------------------------------------

void Scroller::throwAxis(bool horizontal, double velocity) {
    if (std::abs(velocity) < MINIMUM_VELOCITY) {
        return;
    }
    AxisMotion& motion = horizontal ? mMotionX : mMotionY;
    motion = {};
    motion.kind = AxisMotion::Kind::Decay;
    motion.start = horizontal ? mScrollX : mScrollY;
    motion.velocity = velocity;
    ensureMotionRunning();
}

void Scroller::throwToPage(bool horizontal, double velocity) {
    const double page = horizontal ? pageWidth() : pageHeight();
    const double position = horizontal ? mScrollX : mScrollY;
    const double min = horizontal ? mMinScrollX : mMinScrollY;
    const double max = horizontal ? mMaxScrollX : mMaxScrollY;
    if (page <= 0) {
        return;
    }
    const double ratio = (position - min) / page;
    int index = static_cast<int>(std::lround(ratio));
    if (velocity >= MINIMUM_PAGE_THROW_VELOCITY) {
        index = static_cast<int>(std::ceil(ratio - 1e-9));
    } else if (velocity <= -MINIMUM_PAGE_THROW_VELOCITY) {
        index = static_cast<int>(std::floor(ratio + 1e-9));
    }
    index = std::clamp(index, 0, pageCount(min, max, page) - 1);
    const double target = std::min(max, min + index * page);
    if (target != position) {
        startEase(horizontal, target, mPageThrowDuration);
    }
}

void Scroller::startEase(bool horizontal, double target, double duration, bool bounceAfter) {
    AxisMotion& motion = horizontal ? mMotionX : mMotionY;
    motion = {};
    motion.kind = AxisMotion::Kind::Ease;
    motion.start = horizontal ? mScrollX : mScrollY;
    motion.target = target;
    motion.duration = duration;
    motion.bounceAfter = bounceAfter;
    ensureMotionRunning();
}

void Scroller::finishAxis(bool horizontal) {
    if (!isOutOfBounds(horizontal)) {
        return;
    }
    const double position = horizontal ? mScrollX : mScrollY;
    const double min = horizontal ? mMinScrollX : mMinScrollY;
    const double max = horizontal ? mMaxScrollX : mMaxScrollY;
    startEase(horizontal, clampTo(position, min, max), mElasticSnapDuration);
}

void Scroller::ensureMotionRunning() {
    if (mMotionId != 0) {
        return;
    }
    Stage* s = stage();
    if (!s) {
        // No clock off the stage: every motion lands at once.
        for (const bool horizontal : {true, false}) {
            AxisMotion& motion = horizontal ? mMotionX : mMotionY;
            while (motion.kind != AxisMotion::Kind::None) {
                advanceAxis(motion, horizontal, 3600);
            }
        }
        return;
    }
    mMotionId = s->juggler().add(mMotion, lifetime());
}

void Scroller::stopMotion() {
    mMotionX = {};
    mMotionY = {};
    if (mMotionId == 0) {
        return;
    }
    if (Stage* s = stage()) {
        s->juggler().removeById(mMotionId);
    }
    mMotionId = 0;
}

void Scroller::advanceMotion(double seconds) {
    const bool doneX = advanceAxis(mMotionX, true, seconds);
    const bool doneY = advanceAxis(mMotionY, false, seconds);
    if (!doneX || !doneY || mMotionId == 0) {
        return;
    }
    stopMotion();
    completeScrollSession();
}

// Moves one axis; true when it has no motion left.
bool Scroller::advanceAxis(AxisMotion& motion, bool horizontal, double seconds) {
    if (motion.kind == AxisMotion::Kind::None) {
        return true;
    }
    motion.elapsed += seconds;
    const double min = horizontal ? mMinScrollX : mMinScrollY;
    const double max = horizontal ? mMaxScrollX : mMaxScrollY;
    auto setAxis = [&](double value) {
        horizontal ? setPositionInternal(value, mScrollY) : setPositionInternal(mScrollX, value);
    };
    if (motion.kind == AxisMotion::Kind::Ease) {
        const double ratio =
            motion.duration <= 0 ? 1 : std::min(1.0, motion.elapsed / motion.duration);
        setAxis(motion.start + (motion.target - motion.start) * Tween::ease(mThrowEase, ratio));
        if (ratio < 1) {
            return false;
        }
        const bool bounce = motion.bounceAfter;
        motion = {};
        if (bounce) {
            finishAxis(horizontal);
            return motion.kind == AxisMotion::Kind::None;
        }
        return true;
    }
    // A throw: v(t) = v0 * rate^t and its integral, t in milliseconds.
    const double k = -std::log(mDecelerationRate);
    const double t = motion.elapsed * 1000;
    const double decay = std::pow(mDecelerationRate, t);
    const double velocity = motion.velocity * decay;
    double position = motion.start + motion.velocity * (1 - decay) / k;
    if (position < min || position > max) {
        const double bound = position < min ? min : max;
        const double overshoot = mHasElasticEdges ? (velocity / k) * mThrowElasticity : 0;
        setAxis(bound);
        motion = {};
        if (std::abs(overshoot) >= 1) {
            startEase(horizontal, bound + overshoot, mElasticSnapDuration / 2, true);
            return false;
        }
        return true;
    }
    setAxis(position);
    if (std::abs(velocity) >= MINIMUM_VELOCITY) {
        return false;
    }
    motion = {};
    return true;
}

void Scroller::beginScrollSession() {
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
    mIsScrolling = false;
    updateScrollBars();
    dispatchEventWith(EVENT_SCROLL_COMPLETE);
}

// --- commands ----------------------------------------------------------------------------

void Scroller::stopScrolling() {
    if (mTouchId >= 0) {
        mIgnoredTouchId = mTouchId;
        mTouchId = -1;
    }
    mDraggingX = mDraggingY = false;
    stopMotion();
    completeScrollSession();
}

void Scroller::scrollToPosition(double x, double y, double duration) {
    if (std::isnan(x)) {
        x = mScrollX;
    }
    if (std::isnan(y)) {
        y = mScrollY;
    }
    if (mTouchId >= 0) {
        mIgnoredTouchId = mTouchId;
        mTouchId = -1;
    }
    mDraggingX = mDraggingY = false;
    stopMotion();
    if (duration <= 0 || (x == mScrollX && y == mScrollY)) {
        setPositionInternal(x, y);
        completeScrollSession();
        return;
    }
    beginScrollSession();
    if (x != mScrollX) {
        startEase(true, x, duration);
    }
    if (y != mScrollY) {
        startEase(false, y, duration);
    }
}

void Scroller::scrollToPageIndex(int horizontalIndex, int verticalIndex, double duration) {
    if (std::isnan(duration)) {
        duration = mPageThrowDuration;
    }
    if (isInvalid()) {
        validate();  // the pages must be known
    }
    double x = mScrollX;
    double y = mScrollY;
    if (horizontalIndex >= 0) {
        x = std::min(mMaxScrollX, mMinScrollX + horizontalIndex * pageWidth());
    }
    if (verticalIndex >= 0) {
        y = std::min(mMaxScrollY, mMinScrollY + verticalIndex * pageHeight());
    }
    scrollToPosition(x, y, duration);
}

}  // namespace kit
