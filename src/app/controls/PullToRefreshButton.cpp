/*
 * Follows a scroller's position and turns a pull past its start into the button's size, opacity
 * and icon ratio, raising the refresh event at full distance. setScroller moves the button into
 * the scroller and connects the scroll and resize handlers; dropScroller undoes the connections
 * and clears the pointer both handlers read.
 */
#include "controls/PullToRefreshButton.h"

#include <algorithm>
#include <cmath>

#include "Log.h"
#include "controls/PullToRefreshButtonIcon.h"

namespace app {

PullToRefreshButton::PullToRefreshButton() {
    setAlpha(0);
    setTouchable(false);
}

PullToRefreshButton::~PullToRefreshButton() = default;

void PullToRefreshButton::dropScroller() {
    mScrollConnection.disconnect();
    mResizeConnection.disconnect();
    mScroller = nullptr;
}

void PullToRefreshButton::setScroller(kit::Scroller* scroller) {
    if (scroller == mScroller) {
        return;
    }
    dropScroller();
    if (!scroller) {
        return;
    }
    if (!parent()) {
        Log::error("A pull-to-refresh button needs an owner before it joins a scroller", this);
        return;
    }
    mScroller = scroller;
    mScrollConnection = scroller->addEventListener(kit::Scroller::EVENT_SCROLL,
                                                   [this](kit::Event&) { onScroll(); });
    // Removed without disposal, and the returned ownership passes to the scroller. Index 0 puts
    // the button beneath the scroller's other children.
    auto self = removeFromParent(false);
    scroller->addChildAt(std::move(self), 0);
    setPosition(0, 0);
    mResizeConnection = scroller->addEventListener(kit::Control::EVENT_RESIZE,
                                                   [this](kit::Event&) { onScrollerResize(); });
    onScrollerResize();
}

void PullToRefreshButton::dispose() {
    dropScroller();
    kit::Button::dispose();
}

void PullToRefreshButton::onScroll() {
    const double position =
        isVertical() ? mScroller->verticalScrollPosition() : mScroller->horizontalScrollPosition();
    // Positions above zero are ordinary scrolling and hide the button; a pull past the start gives
    // negative ones.
    if (std::isnan(position) || position > 0) {
        setAlpha(0);
        return;
    }
    if (isVertical()) {
        setHeight(std::max(minHeight(), -position));
    } else {
        setWidth(std::max(minWidth(), -position));
    }
    // With an offset of 150, a position of -75 gives 0.5, so half opacity and half the icon's
    // turn; -150 or beyond is capped at 1 and refreshes. An offset of zero or less counts as a
    // full pull.
    double ratio = mOffset > 0 ? -position / mOffset : 1;
    if (ratio >= 1) {
        ratio = 1;
        mScroller->stopScrolling();
        mScroller->scrollToPosition(0, 0, SPRING_BACK_SECONDS);
        // A refresh may go back to a new root screen, ending this button and its scroller.
        const auto alive = lifetime();
        dispatchEventWith(EVENT_REFRESH);
        if (alive.expired()) {
            return;
        }
    }
    ratio = std::max(ratio, 0.0);
    setAlpha(ratio);
    if (auto* icon = dynamic_cast<PullToRefreshButtonIcon*>(currentIcon())) {
        icon->setRatio(ratio);
    }
}

void PullToRefreshButton::onScrollerResize() {
    if (!mScroller) {
        return;
    }
    if (isVertical()) {
        setWidth(mScroller->width());
    } else {
        setHeight(mScroller->height());
    }
}

}  // namespace app
