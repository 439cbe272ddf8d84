#include "views/renderers/schedule/ScheduleDayRenderer.h"

#include <cmath>

#include "AppTheme.h"
#include "controls/PullToRefreshButton.h"
#include "controls/SectionHeaderRenderer.h"
#include "kit/GroupedList.h"
#include "kit/List.h"
#include "kit/VerticalLayout.h"
#include "kit/access/Accessible.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "views/renderers/schedule/MatchDoubleRenderer.h"
#include "views/renderers/schedule/MatchSingleRenderer.h"

namespace app {

ScheduleDayRenderer::ScheduleDayRenderer(bool includeScores) : mIncludeScores(includeScores) {
    // A day page is no element itself: its courts' matches are.
    accessible().setRole(kit::access::AccessibleRole::None);
    accessible().setReadAsOne(false);
}

ScheduleDayRenderer::~ScheduleDayRenderer() = default;

void ScheduleDayRenderer::dispose() {
    // The refresh listener captures this, so it is cut before the base class takes the renderer
    // down.
    mRefresh.disconnect();
    BaseListRenderer::dispose();
}

void ScheduleDayRenderer::initialize() {
    BaseListRenderer::initialize();
    auto list = std::make_unique<kit::GroupedList>();
    kit::VerticalLayout& layout = list->layout();
    layout.setHorizontalAlign(kit::HorizontalAlign::Justify);
    if (Environment::isTablet()) {
        layout.setPaddingLeft(AppTheme::GAP_LARGE());
        layout.setPaddingRight(AppTheme::GAP_LARGE());
    }
    list->setIsStickyHeader(true);
    list->setClipContent(false);
    list->setIsSelectable(false);
    list->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::On);
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    list->setHeaderRendererFactory([] { return std::make_unique<SectionHeaderRenderer>(); });
    const bool scores = mIncludeScores;
    list->setItemRendererFactory(
        [scores] { return std::make_unique<MatchSingleRenderer>(scores); });
    list->setItemRendererFactory(
        FACTORY_DOUBLE, [scores] { return std::make_unique<MatchDoubleRenderer>(scores); });
    list->setFactoryIDFunction([](const std::any& item, int, int) -> std::string {
        const auto* match = rowAs<MatchPtr>(&item);
        return match && *match && (*match)->players.size() > 2 ? FACTORY_DOUBLE : FACTORY_SINGLE;
    });
    mList = addChild(std::move(list));

    auto pull = std::make_unique<PullToRefreshButton>();
    pull->setLabel(Locale::getString("label_match_pull_to_refresh"));
    pull->setDirection(PullToRefreshButton::DIRECTION_VERTICAL);
    pull->setIncludeInLayout(false);
    mPull = addChild(std::move(pull));
    mPull->setScroller(mList);
    mRefresh = mPull->addEventListener(PullToRefreshButton::EVENT_REFRESH, [this](kit::Event&) {
        if (owner()) {
            owner()->dispatchEventWith(EVENT_REFRESH);
        }
    });
}

void ScheduleDayRenderer::commitData() {
    const auto* day = this->item();
    ScheduleDayPtr shown = day ? *day : nullptr;
    if (shown == mShownDay && shown) {
        return;
    }
    // The day list lets go of its items before it hands out the new ones: the rows keep
    // their own references until then, and the page its place.
    if (!shown && mShownDay && owner()) {
        return;
    }
    // A reload of the same day updates the rows where the reader is; another day starts at
    // its top.
    const bool sameDay = shown && mShownDay && shown->sequence && mShownDay->sequence &&
                         shown->sequence->id == mShownDay->sequence->id;
    mShownDay = shown;
    std::vector<kit::ListGroup> groups;
    if (shown) {
        groups.reserve(shown->courts.size());
        for (const auto& court : shown->courts) {
            if (!court) {
                continue;
            }
            kit::ListGroup group;
            // The court stays with the shown day; a pointer keeps the sticky header from copying
            // the name each time a court scrolls past.
            group.header = court->name.c_str();
            group.items.reserve(court->matches.size());
            for (const auto& match : court->matches) {
                group.items.emplace_back(match);
            }
            groups.push_back(std::move(group));
        }
    }
    const double readerAt = mList->verticalScrollPosition();
    mList->setDataProvider(std::move(groups));
    if (!sameDay) {
        mList->scrollToPosition(0, 0, 0);
        return;
    }
    // New rows are measured first, so the place is kept even where the day grew shorter.
    mList->validate();
    mList->scrollToPosition(0, readerAt, 0);
}

void ScheduleDayRenderer::preLayout() {
    if (kit::List* days = owner()) {
        // A page is exactly as wide as the day list's pages, and as high as its view.
        if (!std::isnan(days->pageWidth())) {
            setWidth(days->pageWidth());
        }
    }
    mList->setSize(width(), height());
}

void ScheduleDayRenderer::onOwnerScrollStart() {
    BaseListRenderer::onOwnerScrollStart();
    // A swipe to the next day must not leave a half-pulled page behind.
    mList->stopScrolling();
}

bool ScheduleDayRenderer::canTriggerSelection(kit::DisplayObject* target) {
    (void)target;
    return false;
}

}  // namespace app
