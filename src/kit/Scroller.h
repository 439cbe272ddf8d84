#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "kit/Animatable.h"
#include "kit/Connection.h"
#include "kit/Control.h"
#include "kit/Tween.h"

namespace kit {

class SimpleScrollBar;
class Touch;
class TouchEvent;

// The scrolling every scrolling control shares: a view port (the content) moved under a
// fixed view by touch drags, throws that decay, elastic edges, page snapping and animated
// scrolls. All motion runs on the stage's animation clock, so it pauses with the display and
// tests drive it frame by frame.
//
// Scroll positions run from the minimum (0) to the maximum (content size minus view size);
// while the content is pulled past an edge with elastic edges they lie outside, negative at the
// start. Extra children added with addChild() sit behind the view port, unscrolled (a
// pull-to-refresh button puts itself there).
class Scroller : public Control {
public:
    enum class ScrollPolicy : std::uint8_t { Auto, On, Off };

    static constexpr std::string_view EVENT_SCROLL = "scroll";
    static constexpr std::string_view EVENT_SCROLL_START = "scrollStart";
    static constexpr std::string_view EVENT_SCROLL_COMPLETE = "scrollComplete";
    // Raised on the object a touch began on, bubbling, when the scroller takes that touch for a
    // drag (data: the touch id): whatever that finger pressed inside the content lets go, so
    // lifting the finger opens nothing.
    static constexpr std::string_view EVENT_PRESS_CANCEL = "pressCancel";

    // Points per millisecond: slower throws end; the fraction kept per millisecond of a throw.
    static constexpr double MINIMUM_VELOCITY = 0.02;
    static constexpr double DECELERATION_RATE_NORMAL = 0.998;
    static constexpr double DECELERATION_RATE_FAST = 0.99;
    // A release this fast (points per millisecond) turns the page even when the drag was short.
    static constexpr double MINIMUM_PAGE_THROW_VELOCITY = 0.5;
    // Velocities count over this window before the release (seconds).
    static constexpr double VELOCITY_WINDOW = 0.1;

    using ScrollBarFactory = std::function<std::unique_ptr<SimpleScrollBar>()>;

    Scroller();
    ~Scroller() override;

    void dispose() override;

    // Positions.
    double horizontalScrollPosition() const { return mScrollX; }
    double verticalScrollPosition() const { return mScrollY; }
    void setHorizontalScrollPosition(double position);
    void setVerticalScrollPosition(double position);
    double minHorizontalScrollPosition() const { return mMinScrollX; }
    double minVerticalScrollPosition() const { return mMinScrollY; }
    double maxHorizontalScrollPosition() const { return mMaxScrollX; }
    double maxVerticalScrollPosition() const { return mMaxScrollY; }
    // The view's visible area (the control's size less its padding).
    double viewWidth() const { return mViewWidth; }
    double viewHeight() const { return mViewHeight; }

    // Policies and physics.
    ScrollPolicy horizontalScrollPolicy() const { return mPolicyX; }
    ScrollPolicy verticalScrollPolicy() const { return mPolicyY; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    void setVerticalScrollPolicy(ScrollPolicy policy);
    bool hasElasticEdges() const { return mHasElasticEdges; }
    void setHasElasticEdges(bool elastic) { mHasElasticEdges = elastic; }
    // How far the content follows a pull past an edge (0 to 1).
    double elasticity() const { return mElasticity; }
    void setElasticity(double elasticity) { mElasticity = elasticity; }
    // The share of a throw's remaining distance that carries past an edge.
    double throwElasticity() const { return mThrowElasticity; }
    void setThrowElasticity(double elasticity) { mThrowElasticity = elasticity; }
    // Seconds for the content to spring back to an edge.
    double elasticSnapDuration() const { return mElasticSnapDuration; }
    void setElasticSnapDuration(double seconds) { mElasticSnapDuration = seconds; }
    double decelerationRate() const { return mDecelerationRate; }
    void setDecelerationRate(double rate) { mDecelerationRate = rate; }
    // Points a finger must move before a drag starts.
    double minimumDragDistance() const { return mMinimumDragDistance; }
    void setMinimumDragDistance(double points) { mMinimumDragDistance = points; }
    Tween::Transition throwEase() const { return mThrowEase; }
    void setThrowEase(Tween::Transition ease) { mThrowEase = ease; }

    // Pages. A page size of NaN (the default) is the view's size.
    bool snapToPages() const { return mSnapToPages; }
    void setSnapToPages(bool snap);
    double pageWidth() const;
    double pageHeight() const;
    void setPageWidth(double width);
    void setPageHeight(double height);
    double pageThrowDuration() const { return mPageThrowDuration; }
    void setPageThrowDuration(double seconds) { mPageThrowDuration = seconds; }
    int horizontalPageIndex() const;
    int verticalPageIndex() const;
    int horizontalPageCount() const;
    int verticalPageCount() const;

    // Padding between the control's edges and the view.
    void setPadding(double padding);
    void setPaddingTop(double value);
    void setPaddingRight(double value);
    void setPaddingBottom(double value);
    void setPaddingLeft(double value);
    double paddingTop() const { return mPaddingTop; }
    double paddingRight() const { return mPaddingRight; }
    double paddingBottom() const { return mPaddingBottom; }
    double paddingLeft() const { return mPaddingLeft; }

    // Clips the view port to the view (on by default).
    bool clipContent() const { return mClipContent; }
    void setClipContent(bool clip);

    // Scroll bars shown over the content while it scrolls; without a factory there are none.
    void setHorizontalScrollBarFactory(ScrollBarFactory factory);
    void setVerticalScrollBarFactory(ScrollBarFactory factory);
    SimpleScrollBar* horizontalScrollBar() const { return mBarX; }
    SimpleScrollBar* verticalScrollBar() const { return mBarY; }

    // State.
    bool isScrolling() const { return mIsScrolling; }
    bool isDragging() const { return mDraggingX || mDraggingY; }

    // Ends any drag (the finger no longer moves the content until it lifts), throw or animated
    // scroll where it stands.
    void stopScrolling();
    // Scrolls to a position, animated with the throw ease over `duration` seconds; 0 jumps.
    void scrollToPosition(double x, double y, double duration = 0);
    // Scrolls to a page (a negative index keeps that axis); the default duration is the page
    // throw duration.
    void scrollToPageIndex(int horizontalIndex, int verticalIndex,
                           double duration = std::numeric_limits<double>::quiet_NaN());

    // Drawn behind everything else, sized to the control; it stays the lowest child.
    DisplayObject* backgroundSkin() const { return mBackground; }
    void setBackgroundSkin(std::unique_ptr<DisplayObject> skin);

    // The view port: the content the scroller moves. Owned as a child of the scroller.
    DisplayObject* viewPort() const { return mViewPort; }

    DisplayObject* hitTest(Point local) override;

protected:
    // Subclasses hand over their view port once, usually in their constructor.
    void setViewPort(std::unique_ptr<DisplayObject> viewPort);
    // Lays the content out for a view of the given size (NaN: not fixed, the content decides)
    // and reports the content's size. Called on validation when anything but the scroll
    // position changed, and on scrolling when layoutOnScroll() says so.
    virtual void layoutViewPort(double viewWidth, double viewHeight, double& contentWidth,
                                double& contentHeight);
    // True when the content must be laid out again whenever the position changes (virtual
    // layouts).
    virtual bool layoutOnScroll() const { return false; }
    // Called after every change of the position (before the scroll event).
    virtual void onScrollPositionChanged() {}
    void draw() override;
    void onChildRemoved(DisplayObject* child) override;
    void onChildLayoutChanged(Control& child) override;
    void onStageChanged(Stage* previous) override;

private:
    struct Motion : Animatable {
        explicit Motion(Scroller& owner) : scroller(owner) {}
        void advanceTime(double seconds) override { scroller.advanceMotion(seconds); }
        Scroller& scroller;
    };
    // One axis's animated movement: a decaying throw or an eased run to a target.
    struct AxisMotion {
        enum class Kind : std::uint8_t { None, Decay, Ease };
        Kind kind = Kind::None;
        double start = 0;
        double target = 0;
        double velocity = 0;  // points per millisecond, for Decay
        double elapsed = 0;   // seconds
        double duration = 0;  // seconds
        bool bounceAfter = false;
    };
    struct Sample {
        double time = 0;
        double x = 0;
        double y = 0;
    };

    void onTouch(Event& event);
    static bool hasTouch(const TouchEvent& event, int id);
    void dropStaleTouch();
    void touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void startDragging();
    void claimTouch(const Touch& touch);
    void cancelPresses(const Touch& touch);
    void releaseTouch(int touchId);
    void addSample(double time, double x, double y);
    double releaseVelocity(bool horizontal) const;
    void throwAxis(bool horizontal, double velocity);
    void throwToPage(bool horizontal, double velocity);
    void startEase(bool horizontal, double target, double duration, bool bounceAfter = false);
    void finishAxis(bool horizontal);
    bool isOutOfBounds(bool horizontal) const;
    void advanceMotion(double seconds);
    bool advanceAxis(AxisMotion& motion, bool horizontal, double seconds);
    void ensureMotionRunning();
    void stopMotion();
    void beginScrollSession();
    void completeScrollSession();
    void setPositionInternal(double x, double y);
    void updateBounds(double contentWidth, double contentHeight);
    void keepEaseInBounds(bool horizontal, double previousMax);
    void clampAtRest();
    void placeViewPort();
    void updateScrollBars();
    void createScrollBar(bool horizontal);
    bool canScroll(bool horizontal) const;
    double elasticPosition(double raw, double min, double max) const;

    DisplayObject* mViewPort = nullptr;
    DisplayObject* mBackground = nullptr;
    SimpleScrollBar* mBarX = nullptr;
    SimpleScrollBar* mBarY = nullptr;
    ScrollBarFactory mBarFactoryX;
    ScrollBarFactory mBarFactoryY;
    ScopedConnection mTouchConnection;

    double mScrollX = 0, mScrollY = 0;
    double mMinScrollX = 0, mMinScrollY = 0;
    double mMaxScrollX = 0, mMaxScrollY = 0;
    double mViewWidth = 0, mViewHeight = 0;
    double mContentWidth = 0, mContentHeight = 0;
    double mPaddingTop = 0, mPaddingRight = 0, mPaddingBottom = 0, mPaddingLeft = 0;

    ScrollPolicy mPolicyX = ScrollPolicy::Auto;
    ScrollPolicy mPolicyY = ScrollPolicy::Auto;
    bool mHasElasticEdges = true;
    double mElasticity = 0.33;
    double mThrowElasticity = 0.05;
    double mElasticSnapDuration = 0.5;
    double mDecelerationRate = DECELERATION_RATE_NORMAL;
    double mMinimumDragDistance = 6;
    Tween::Transition mThrowEase = Tween::Transition::EaseOut;
    bool mSnapToPages = false;
    double mPageWidth = NOT_SET;
    double mPageHeight = NOT_SET;
    double mPageThrowDuration = 0.5;
    bool mClipContent = true;

    // Touch tracking.
    int mTouchId = -1;
    int mIgnoredTouchId = -1;
    bool mDraggingX = false;
    bool mDraggingY = false;
    double mTouchStartX = 0, mTouchStartY = 0;
    double mStartScrollX = 0, mStartScrollY = 0;
    std::array<Sample, 16> mSamples{};
    std::size_t mSampleCount = 0;
    std::size_t mSampleNext = 0;

    // Motion.
    Motion mMotion{*this};
    std::uint64_t mMotionId = 0;
    AxisMotion mMotionX;
    AxisMotion mMotionY;
    bool mIsScrolling = false;
    bool mLayingOut = false;
};

}  // namespace kit
