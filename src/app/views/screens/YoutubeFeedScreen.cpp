/*
 * Fills a content list with the videos of a feed and opens the chosen one. The feed comes either
 * from the restored properties or from a request to the menu item's address, and both ways end in
 * showFeed(). That method keeps the feed in restoredYoutubeFeed, which saveInstanceState() writes
 * out and applyProperties() reads back, so properties must be applied before initialize() for the
 * request to be skipped.
 */
#include "views/screens/YoutubeFeedScreen.h"

#include "controls/TypedItemRenderer.h"

#include "managers/Environment.h"
#include "models/MenuModel.h"
#include "models/YoutubeFeedModel.h"
#include "views/renderers/YoutubeVideoRenderer.h"
#include "views/screens/ScreenProperty.h"
#include "views/screens/YoutubeVideoScreen.h"

namespace app {

namespace {}  // namespace

YoutubeFeedScreen::YoutubeFeedScreen()
    : ContentListScreen(
          [] { return std::make_unique<YoutubeVideoRenderer>(MenuRowRenderer::PHONE); },
          [] { return std::make_unique<YoutubeVideoRenderer>(MenuRowRenderer::TABLET); }) {}

void YoutubeFeedScreen::dispose() {
    // The request's callbacks hold this screen, so it is stopped before the base class is torn
    // down.
    mRequest.stop();
    ContentListScreen::dispose();
}

void YoutubeFeedScreen::applyProperties(const kit::Properties& properties) {
    ContentListScreen::applyProperties(properties);
    if (const auto* feed = kit::property(properties, ScreenProperty::RESTORED_YOUTUBE_FEED)) {
        restoredYoutubeFeed = *feed;
    }
}

std::optional<kit::Properties> YoutubeFeedScreen::saveInstanceState() {
    auto state = ContentListScreen::saveInstanceState();
    if (restoredYoutubeFeed) {
        kit::setProperty(*state, ScreenProperty::RESTORED_YOUTUBE_FEED, restoredYoutubeFeed);
    }
    return state;
}

void YoutubeFeedScreen::initialize() {
    ContentListScreen::initialize();
    if (restoredYoutubeFeed) {
        showFeed(restoredYoutubeFeed);
        return;
    }
    // Without a menu item the address is empty. The last callback shows an empty list in place of
    // a feed.
    mRequest.load<YoutubeFeedModel>(
        menuItem() ? menuItem()->contentParams : std::string{},
        [this](const YoutubeFeedPtr& feed) { showFeed(feed); }, [this] { showItems({}); });
}

void YoutubeFeedScreen::showFeed(const YoutubeFeedPtr& feed) {
    restoredYoutubeFeed = feed;
    std::vector<std::any> items;
    // A null feed, or one without videos, gives an empty list.
    if (feed && feed->videos) {
        items.assign(feed->videos->begin(), feed->videos->end());
    }
    showItems(std::move(items));
}

void YoutubeFeedScreen::onSelectionChange() {
    const std::any* selected = list()->selectedItem();
    const auto* video = rowAs<YoutubeVideoPtr>(selected);
    // Nothing opens when no row is selected, or when the row holds no video.
    if (!video || !*video) {
        return;
    }
    const std::string id = (*video)->id.value_or("");
    auto& navigator = navigation();
    if (!Environment::isIos()) {
        // No screen of the app opens on this path, so the row must not stay selected.
        clearSelection();
        if (navigator.actions().closeStreams) {
            navigator.actions().closeStreams();
        }
        Environment::platform().links->open(YoutubeVideoScreen::watchAddress(id));
        return;
    }
    // The video has no menu item of its own, so one is built here. YoutubeVideoScreen::loadPage()
    // reads the id from the front of contentVideos.
    auto item = std::make_shared<MenuItem>();
    item->id = static_cast<std::int32_t>(Environment::nowMs());
    item->title = (*video)->title.value_or("");
    item->contentType = MenuModel::CONTENT_YOUTUBE_VIDEO;
    item->contentVideos = MenuItem::List{id};
    navigator.openMenuItem(item);
}

}  // namespace app
