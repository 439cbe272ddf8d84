#pragma once

#include "controls/BaseListRenderer.h"
#include "kit/Connection.h"
#include "kit/Juggler.h"

namespace kit {
class List;
class PageIndicator;
}  // namespace kit

namespace app {

// A teaser: one picture, or for a multi-teaser several pages that turn by themselves every
// 5 s (skipping a turn while the user scrolls them), with a page indicator.
class TeaserMenuItemRenderer : public BaseListRenderer {
public:
    static constexpr double PAGING_SECONDS = 5;
    static constexpr double PAGE_SCROLL_SECONDS = 0.5;

    TeaserMenuItemRenderer();
    ~TeaserMenuItemRenderer() override;

    kit::List* pages() const { return mPages; }
    kit::PageIndicator* pageIndicator() const { return mIndicator; }
    bool isAutoPaging() const { return mPagingId != 0; }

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

    kit::List* mPages = nullptr;
    kit::PageIndicator* mIndicator = nullptr;
    bool mWantsPaging = false;
    kit::Juggler* mJuggler = nullptr;
    std::weak_ptr<void> mStageLife;
    kit::Juggler::Id mPagingId = 0;
    kit::ScopedConnection mScrollComplete;
};

}  // namespace app
