#pragma once

#include "controls/TypedItemRenderer.h"
#include "models/vo/MenuItem.h"

#include "kit/Connection.h"
#include "kit/JugglerRegistration.h"

namespace kit {
class List;
class PageIndicator;
}  // namespace kit

namespace app {

// A teaser: one picture, or for a multi-teaser several pages that turn by themselves every
// 5 s (skipping a turn while the user scrolls them), with a page indicator. A page's picture
// is loaded once the page is in view or is the one the next turn brings, and then kept.
class TeaserMenuItemRenderer : public TypedItemRenderer<MenuItemPtr> {
public:
    static constexpr double PAGING_SECONDS = 5;
    static constexpr double PAGE_SCROLL_SECONDS = 0.5;

    TeaserMenuItemRenderer();
    ~TeaserMenuItemRenderer() override;

    kit::List* pages() const { return mPages; }
    kit::PageIndicator* pageIndicator() const { return mIndicator; }
    bool isAutoPaging() const { return mPaging.active(); }

    void dispose() override;

protected:
    void initialize() override;
    void commitData() override;
    void preLayout() override;
    bool canTriggerSelection(kit::DisplayObject*) override { return false; }
    void onStageChanged(kit::Stage* previous) override;

private:
    void startPaging();
    void stopPaging();
    void turnPage();
    void setPageHeight();
    void showPicturesInReach();

    kit::List* mPages = nullptr;
    kit::PageIndicator* mIndicator = nullptr;
    bool mWantsPaging = false;
    bool mSizedOnStage = false;
    kit::JugglerRegistration mPaging;
    kit::ScopedConnection mScrollComplete;
    kit::ScopedConnection mScroll;
};

}  // namespace app
