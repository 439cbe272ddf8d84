#pragma once

#include <string_view>

#include "kit/Button.h"
#include "kit/Connection.h"
#include "kit/Scroller.h"

namespace app {

// A button that sits behind a scroller's content and, when the content is pulled past its
// start by `offset` units, raises "refresh" and lets the content spring back. It fades in
// with the pull and never takes touches.
class PullToRefreshButton : public kit::Button {
public:
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view EVENT_REFRESH = "refresh";
    static constexpr double SPRING_BACK_SECONDS = 0.25;

    PullToRefreshButton();
    ~PullToRefreshButton() override;

    kit::Scroller* scroller() const { return mScroller; }
    // Moves the button into `scroller` as its first child (behind the content); the button
    // must belong to a container (or already to a scroller) so that it can hand itself over.
    void setScroller(kit::Scroller* scroller);
    std::string_view direction() const { return mDirection; }
    void setDirection(std::string_view direction) {
        mDirection = direction == DIRECTION_HORIZONTAL ? DIRECTION_HORIZONTAL : DIRECTION_VERTICAL;
    }
    double offset() const { return mOffset; }
    void setOffset(double offset) { mOffset = offset; }

    void dispose() override;

    static kit::StyleNameFunctionStyleProvider& globalStyleProvider() {
        return kit::StyleNameFunctionStyleProvider::forKind("PullToRefreshButton");
    }

protected:
    kit::StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    bool isVertical() const { return mDirection == DIRECTION_VERTICAL; }
    void onScroll();
    void onScrollerResize();
    void dropScroller();

    kit::Scroller* mScroller = nullptr;
    std::string_view mDirection = DIRECTION_VERTICAL;
    double mOffset = 150;
    kit::ScopedConnection mScrollConnection;
    kit::ScopedConnection mResizeConnection;
};

}  // namespace app
