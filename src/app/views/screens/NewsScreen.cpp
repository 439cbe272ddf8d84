#include "views/screens/NewsScreen.h"

#include <cmath>

#include "AppTheme.h"
#include "controls/Spinner.h"
#include "kit/VerticalLayout.h"
#include "managers/Environment.h"
#include "managers/ScreenNavigator.h"
#include "managers/ScreenProperty.h"
#include "models/NewsModel.h"
#include "views/renderers/phone/PhoneNewsRenderer.h"
#include "views/renderers/tablet/TabletNewsRenderer.h"

namespace app {

NewsScreen::~NewsScreen() {
    stopListening();
}

void NewsScreen::dispose() {
    stopListening();
    BaseScreen::dispose();
}

void NewsScreen::stopListening() {
    mComplete.disconnect();
    mError.disconnect();
    // Only a request this screen started and still waits for is its own to end: a later
    // screen may have started the model's current one.
    if (mRequest != 0 && NewsModel::hasInstance()) {
        NewsModel::instance().cancel(mRequest);
    }
    mRequest = 0;
}

void NewsScreen::requestEnded() {
    mRequest = 0;
    mComplete.disconnect();
    mError.disconnect();
}

void NewsScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* news = kit::property<NewsList>(properties, ScreenProperty::RESTORED_NEWS)) {
        restoredNews = *news;
    }
    if (const auto* position =
            kit::property<double>(properties, ScreenProperty::RESTORED_SCROLL_POSITION)) {
        restoredScrollPosition = *position;
    }
}

std::optional<kit::Properties> NewsScreen::saveInstanceState() {
    kit::Properties state;
    if (restoredNews) {
        state[ScreenProperty::RESTORED_NEWS] = *restoredNews;
    }
    state[ScreenProperty::RESTORED_SCROLL_POSITION] = mList ? mList->verticalScrollPosition() : 0.0;
    return state;
}

void NewsScreen::initialize() {
    BaseScreen::initialize();
    const bool tablet = Environment::isTablet();
    auto spinner = std::make_unique<Spinner>();
    anchorBelowHeader(*spinner);
    mSpinner = addChild(std::move(spinner));
    mSpinner->start();

    auto list = std::make_unique<kit::List>();
    auto layout = std::make_unique<kit::VerticalLayout>();
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    if (tablet) {
        const double gap = AppTheme::GAP_LARGE();
        layout->setPadding(gap);
        layout->setPaddingTop(gap - 12);
    }
    list->setLayout(std::move(layout));
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    list->setVisible(false);
    if (tablet) {
        list->setItemRendererFactory([] { return std::make_unique<TabletNewsRenderer>(); });
    } else {
        list->setItemRendererFactory([] { return std::make_unique<PhoneNewsRenderer>(); });
    }
    anchorBelowHeader(*list);
    mList = addChild(std::move(list));
    mChange = mList->addEventListener(kit::List::EVENT_CHANGE,
                                      [this](kit::Event&) { onSelectionChange(); });

    if (restoredNews) {
        showNews(*restoredNews);
        return;
    }
    auto& model = NewsModel::instance();
    mComplete = model.onComplete([this](const NewsList& news) {
        NewsList shown = news;
        requestEnded();
        showNews(std::move(shown));
    });
    mError = model.onError([this] {
        requestEnded();
        onError();
    });
    model.load();
    mRequest = model.pendingRequest();
}

void NewsScreen::showNews(NewsList news) {
    restoredNews = news;
    mSpinner->stop();
    mSpinner->setVisible(false);
    std::vector<std::any> items(news.begin(), news.end());
    mList->setDataProvider(std::move(items));
    mList->setVisible(true);
    mScrollPending = !std::isnan(restoredScrollPosition);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void NewsScreen::onError() {
    mSpinner->stop();
    mSpinner->setVisible(false);
    mList->setDataProvider({});
    mList->setVisible(true);
}

void NewsScreen::draw() {
    BaseScreen::draw();
    if (!mScrollPending) {
        return;
    }
    // Once, when the list has its size and rows.
    mScrollPending = false;
    mList->validate();
    mList->scrollToPosition(0, restoredScrollPosition, 0);
    restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();
}

void NewsScreen::onSelectionChange() {
    const std::any* selected = mList->selectedItem();
    const auto* news = selected ? std::any_cast<NewsPtr>(selected) : nullptr;
    if (!news) {
        return;
    }
    kit::Properties data;
    data[ScreenProperty::NEWS] = *news;
    ScreenNavigator::instance().pushScreen(ScreenNavigator::NEWS_DETAIL_SCREEN, std::move(data));
}

}  // namespace app
