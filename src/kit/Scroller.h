#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "kit/Animatable.h"
#include "kit/Connection.h"
#include "kit/Control.h"
#include "kit/JugglerRegistration.h"
#include "kit/ScrollAxis.h"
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
    using ScrollPolicy = kit::ScrollPolicy;

    static constexpr std::string_view EVENT_SCROLL = "scroll";
    static constexpr std::string_view EVENT_SCROLL_START = "scrollStart";
    static constexpr std::string_view EVENT_SCROLL_COMPLETE = "scrollComplete";
    // Raised on the object a touch began on, bubbling, when the scroller takes that touch for a
    // drag (data: the touch id): whatever that finger pressed inside the content lets go, so
    // lifting the finger opens nothing.
    static constexpr std::string_view EVENT_PRESS_CANCEL = "pressCancel";

    static constexpr double MINIMUM_VELOCITY = ScrollPhysics::MINIMUM_VELOCITY;
    static constexpr double DECELERATION_RATE_NORMAL = ScrollPhysics::DECELERATION_RATE_NORMAL;
    static constexpr double DECELERATION_RATE_FAST = ScrollPhysics::DECELERATION_RATE_FAST;
    static constexpr double MINIMUM_PAGE_THROW_VELOCITY =
        ScrollPhysics::MINIMUM_PAGE_THROW_VELOCITY;
    static constexpr double VELOCITY_WINDOW = ScrollPhysics::VELOCITY_WINDOW;

    using ScrollBarFactory = std::function<std::unique_ptr<SimpleScrollBar>()>;

    Scroller();
    ~Scroller() override;

    void dispose() override;

    // Positions.
    double horizontalScrollPosition() const { return mX.position; }
    double verticalScrollPosition() const { return mY.position; }
    void setHorizontalScrollPosition(double position);
    void setVerticalScrollPosition(double position);
    double minHorizontalScrollPosition() const { return mX.min; }
    double minVerticalScrollPosition() const { return mY.min; }
    double maxHorizontalScrollPosition() const { return mX.max; }
    double maxVerticalScrollPosition() const { return mY.max; }
    // The view's visible area (the control's size less its padding).
    double viewWidth() const { return mX.view; }
    double viewHeight() const { return mY.view; }

    // Policies and physics.
    ScrollPolicy horizontalScrollPolicy() const { return mX.policy; }
    ScrollPolicy verticalScrollPolicy() const { return mY.policy; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    void setVerticalScrollPolicy(ScrollPolicy policy);
    bool hasElasticEdges() const { return mPhysics.hasElasticEdges; }
    void setHasElasticEdges(bool elastic) { mPhysics.hasElasticEdges = elastic; }
    // How far the content follows a pull past an edge (0 to 1).
    double elasticity() const { return mPhysics.elasticity; }
    void setElasticity(double elasticity) { mPhysics.elasticity = elasticity; }
    // The share of a throw's remaining distance that carries past an edge.
    double throwElasticity() const { return mPhysics.throwElasticity; }
    void setThrowElasticity(double elasticity) { mPhysics.throwElasticity = elasticity; }
    // Seconds for the content to spring back to an edge.
    double elasticSnapDuration() const { return mPhysics.elasticSnapDuration; }
    void setElasticSnapDuration(double seconds) { mPhysics.elasticSnapDuration = seconds; }
    double decelerationRate() const { return mPhysics.decelerationRate; }
    void setDecelerationRate(double rate) { mPhysics.decelerationRate = rate; }
    // Points a finger must move before a drag starts.
    double minimumDragDistance() const { return mPhysics.minimumDragDistance; }
    void setMinimumDragDistance(double points) { mPhysics.minimumDragDistance = points; }
    Tween::Transition throwEase() const { return mPhysics.throwEase; }
    void setThrowEase(Tween::Transition ease) { mPhysics.throwEase = ease; }

    // Pages. A page size of NaN (the default) is the view's size.
    bool snapToPages() const { return mSnapToPages; }
    void setSnapToPages(bool snap);
    double pageWidth() const;
    double pageHeight() const;
    void setPageWidth(double width);
    void setPageHeight(double height);
    double pageThrowDuration() const { return mPhysics.pageThrowDuration; }
    void setPageThrowDuration(double seconds) { mPhysics.pageThrowDuration = seconds; }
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
    bool isDragging() const { return mX.dragging || mY.dragging; }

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
    void addSample(double time, Point location);
    void releaseAxis(ScrollAxis& axis);
    void settleAxis(ScrollAxis& axis);
    void advanceMotion(double seconds);
    bool advanceAxis(ScrollAxis& axis, double seconds);
    void ensureMotionRunning();
    void stopMotion();
    void beginScrollSession();
    void completeScrollSession();
    void setPositionInternal(double x, double y);
    void updateBounds(double contentWidth, double contentHeight);
    void clampAtRest();
    void placeViewPort();
    void updateScrollBars();
    void createScrollBar(bool horizontal);

    DisplayObject* mViewPort = nullptr;
    DisplayObject* mBackground = nullptr;
    SimpleScrollBar* mBarX = nullptr;
    SimpleScrollBar* mBarY = nullptr;
    ScrollBarFactory mBarFactoryX;
    ScrollBarFactory mBarFactoryY;
    ScopedConnection mTouchConnection;

    ScrollAxis mX;
    ScrollAxis mY;
    ScrollPhysics mPhysics;
    double mContentWidth = 0, mContentHeight = 0;
    double mPaddingTop = 0, mPaddingRight = 0, mPaddingBottom = 0, mPaddingLeft = 0;

    bool mSnapToPages = false;
    bool mClipContent = true;

    // Touch tracking.
    int mTouchId = -1;
    int mIgnoredTouchId = -1;

    // Motion.
    Motion mMotion{*this};
    JugglerRegistration mClock;
    bool mIsScrolling = false;
    bool mLayingOut = false;
};

}  // namespace kit
