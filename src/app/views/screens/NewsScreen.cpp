#include "views/screens/NewsScreen.h"

#include "managers/ScreenNavigator.h"
#include "managers/ScreenProperty.h"
#include "models/NewsModel.h"
#include "views/renderers/phone/PhoneNewsRenderer.h"
#include "views/renderers/tablet/TabletNewsRenderer.h"

namespace app {

void NewsScreen::applyProperties(const kit::Properties& properties) {
    BaseListScreen::applyProperties(properties);
    if (const auto* news = kit::property<NewsList>(properties, ScreenProperty::RESTORED_NEWS)) {
        restoredNews = *news;
    }
}

std::optional<kit::Properties> NewsScreen::saveInstanceState() {
    auto state = BaseListScreen::saveInstanceState();
    if (restoredNews) {
        (*state)[ScreenProperty::RESTORED_NEWS] = *restoredNews;
    }
    return state;
}

kit::List::Factory NewsScreen::rowFactory(bool tablet) const {
    if (tablet) {
        return [] { return std::make_unique<TabletNewsRenderer>(); };
    }
    return [] { return std::make_unique<PhoneNewsRenderer>(); };
}

void NewsScreen::initialize() {
    BaseListScreen::initialize();
    if (restoredNews) {
        showNews(*restoredNews);
        return;
    }
    auto& model = NewsModel::instance();
    auto complete = model.onComplete([this](const NewsList& news) {
        NewsList shown = news;
        requestEnded();
        showNews(std::move(shown));
    });
    auto error = model.onError([this] {
        requestEnded();
        showEmpty();
    });
    model.load();
    waitFor<NewsModel>(std::move(complete), std::move(error));
}

void NewsScreen::showNews(NewsList news) {
    restoredNews = news;
    showItems(std::vector<std::any>(news.begin(), news.end()));
}

void NewsScreen::onSelectionChange() {
    const std::any* selected = list()->selectedItem();
    const auto* news = selected ? std::any_cast<NewsPtr>(selected) : nullptr;
    if (!news) {
        return;
    }
    kit::Properties data;
    data[ScreenProperty::NEWS] = *news;
    ScreenNavigator::instance().pushScreen(ScreenNavigator::NEWS_DETAIL_SCREEN, std::move(data));
}

}  // namespace app
