/*
 * Fills the list with articles, either from the list kept in the screen's state or from a
 * NewsModel request, and opens the detail screen for the chosen one. Both ways go through
 * showNews, which keeps the list for saveInstanceState. applyProperties has to run before
 * initialize for a kept list to spare the request.
 */
#include "views/screens/NewsScreen.h"

#include "controls/TypedItemRenderer.h"

#include "models/NewsModel.h"
#include "views/renderers/NewsRenderer.h"
#include "views/screens/NewsDetailScreen.h"
#include "views/screens/ScreenProperty.h"

namespace app {

NewsScreen::NewsScreen()
    : ContentListScreen([] { return std::make_unique<NewsRenderer>(MenuRowRenderer::PHONE); },
                        [] { return std::make_unique<NewsRenderer>(MenuRowRenderer::TABLET); }) {}

void NewsScreen::dispose() {
    // The request's callbacks use this screen, so it stops before the base is disposed.
    mRequest.stop();
    ContentListScreen::dispose();
}

void NewsScreen::applyProperties(const kit::Properties& properties) {
    ContentListScreen::applyProperties(properties);
    if (const auto* news = kit::property(properties, ScreenProperty::RESTORED_NEWS)) {
        restoredNews = *news;
    }
}

std::optional<kit::Properties> NewsScreen::saveInstanceState() {
    auto state = ContentListScreen::saveInstanceState();
    if (restoredNews) {
        kit::setProperty(*state, ScreenProperty::RESTORED_NEWS, *restoredNews);
    }
    return state;
}

void NewsScreen::initialize() {
    ContentListScreen::initialize();
    if (restoredNews) {
        showNews(*restoredNews);
        return;
    }
    // A failed load shows an empty list but leaves restoredNews unset, so no empty result is saved
    // as if it were the news.
    mRequest.load<NewsModel>([this](const NewsList& news) { showNews(news); },
                             [this] { showItems({}); });
}

void NewsScreen::showNews(NewsList news) {
    restoredNews = news;
    showItems(std::vector<std::any>(news.begin(), news.end()));
}

void NewsScreen::onSelectionChange() {
    const std::any* selected = list()->selectedItem();
    const auto* news = rowAs<NewsPtr>(selected);
    if (!news) {
        return;
    }
    kit::Properties data;
    kit::setProperty(data, ScreenProperty::NEWS, *news);
    navigation().showScreen(NewsDetailScreen::ID, std::move(data));
}

}  // namespace app
