#include "views/renderers/menu/TeaserMenuItemRenderer.h"

#include <algorithm>
#include <cmath>

#include "AppTheme.h"
#include "kit/HorizontalLayout.h"
#include "kit/List.h"
#include "kit/PageIndicator.h"
#include "kit/Stage.h"
#include "kit/UnstyledProvider.h"
#include "kit/access/Accessible.h"
#include "managers/Environment.h"
#include "models/MenuModel.h"
#include "views/renderers/menu/TeaserMenuItemInnerRenderer.h"

namespace app {

TeaserMenuItemRenderer::TeaserMenuItemRenderer() {
    setStyleName(AppTheme::STYLE_MENU_RENDERER);
    setPageHeight();
}

TeaserMenuItemRenderer::~TeaserMenuItemRenderer() = default;

void TeaserMenuItemRenderer::setPageHeight() {
    const double width = TeaserMenuItemInnerRenderer::pageWidth(stage());
    setHeight(std::floor(width * TeaserMenuItemInnerRenderer::ASPECT));
}

void TeaserMenuItemRenderer::dispose() {
    mWantsPaging = false;
    stopPaging();
    mScrollComplete.disconnect();
    BaseListRenderer::dispose();
}

void TeaserMenuItemRenderer::initialize() {
    auto pages = std::make_unique<kit::List>();
    pages->setStyleProvider(&kit::UnstyledProvider::instance());
    pages->setLayout(std::make_unique<kit::HorizontalLayout>());
    pages->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    pages->setHasElasticEdges(Environment::isIos());
    pages->setClipContent(false);
    pages->setSnapToPages(true);
    // A teaser has a handful of pages: each keeps its own renderer and picture, so a turn only
    // moves them. Reused renderers would load the next page's picture at every turn. Pages
    // out of reach leave their pictures for later (showPicturesInReach), so that start-up
    // decodes only what it shows.
    pages->setUseVirtualLayout(false);
    pages->setIsSelectable(false);
    pages->setItemRendererFactory([this] {
        return std::make_unique<TeaserMenuItemInnerRenderer>(
            TeaserMenuItemInnerRenderer::pageWidth(stage()));
    });
    mPages = addChild(std::move(pages));
    mScrollComplete = mPages->addEventListener(
        kit::Scroller::EVENT_SCROLL_COMPLETE,
        [this](kit::Event&) { mIndicator->setSelectedIndex(mPages->horizontalPageIndex()); });
    mScroll = mPages->addEventListener(kit::Scroller::EVENT_SCROLL,
                                       [this](kit::Event&) { showPicturesInReach(); });
    auto indicator = std::make_unique<kit::PageIndicator>();
    indicator->setVisible(false);
    indicator->setTouchable(false);
    mIndicator = addChild(std::move(indicator));
}

void TeaserMenuItemRenderer::commitData() {
    stopPaging();
    mWantsPaging = false;
    const auto* item = this->item();
    if (!item || !*item) {
        return;
    }
    const MenuItem& teaser = **item;
    accessible().setName(teaser.title);
    std::vector<std::any> pages;
    const bool multi = teaser.contentType == MenuModel::CONTENT_MULTI_TEASER &&
                       teaser.contentImagesThumbs && !teaser.contentImagesThumbs->empty();
    if (multi && teaser.contentImages) {
        pages.assign(teaser.contentImages->begin(), teaser.contentImages->end());
    } else if (!multi) {
        pages.emplace_back(teaser.image);
    }
    const int count = static_cast<int>(pages.size());
    mPages->setDataProvider(std::move(pages));
    mIndicator->setPageCount(count);
    mIndicator->setSelectedIndex(0);
    mIndicator->setVisible(multi && count > 1);
    if (multi && count > 1) {
        mWantsPaging = true;
        startPaging();
    }
}

void TeaserMenuItemRenderer::preLayout() {
    mPages->setSize(width(), height());
    mIndicator->validate();
    mIndicator->setPosition(std::floor((width() - mIndicator->width()) / 2),
                            height() - mIndicator->height());
    mPages->validate();
    showPicturesInReach();
}

// The pages in view and the one after them, which the next turn brings in; the page before is
// one the user has seen already. Runs in every scrolled frame, so it makes nothing.
void TeaserMenuItemRenderer::showPicturesInReach() {
    const double pageWidth = mPages->pageWidth();
    const int count = static_cast<int>(mPages->dataProvider().size());
    if (pageWidth <= 0 || count == 0) {
        return;
    }
    const double at = mPages->horizontalScrollPosition() / pageWidth;
    const int first = std::clamp(static_cast<int>(std::floor(at)), 0, count - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(at)) + 1, 0, count - 1);
    for (int index = first; index <= last; ++index) {
        if (auto* page =
                dynamic_cast<TeaserMenuItemInnerRenderer*>(mPages->itemToItemRenderer(index))) {
            page->showPicture();
        }
    }
}

void TeaserMenuItemRenderer::onStageChanged(kit::Stage* previous) {
    if (!stage()) {
        stopPaging();
    }
    BaseListRenderer::onStageChanged(previous);
    if (stage() && !mSizedOnStage) {
        // The phone's page is as wide as the stage, known once the renderer is on one.
        mSizedOnStage = true;
        setPageHeight();
    }
    if (stage() && mWantsPaging) {
        startPaging();
    }
}

void TeaserMenuItemRenderer::startPaging() {
    if (mPaging.active() || !stage()) {
        return;
    }
    mPaging.repeatCall(*this, PAGING_SECONDS, [this] { turnPage(); });
}

void TeaserMenuItemRenderer::stopPaging() {
    mPaging.withdraw();
}

void TeaserMenuItemRenderer::turnPage() {
    if (mPages->isDragging() || mPages->isScrolling()) {
        return;
    }
    const int count = mPages->horizontalPageCount();
    const int next = mPages->horizontalPageIndex() + 1;
    mPages->scrollToPageIndex(next >= count ? 0 : next, -1, PAGE_SCROLL_SECONDS);
}

}  // namespace app
