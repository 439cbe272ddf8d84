#include "views/screens/YoutubeFeedScreen.h"

#include <cmath>

#include "AppTheme.h"
#include "controls/Spinner.h"
#include "kit/VerticalLayout.h"
#include "managers/Environment.h"
#include "managers/ScreenNavigator.h"
#include "models/MenuModel.h"
#include "models/YoutubeFeedModel.h"
#include "views/renderers/phone/PhoneYoutubeVideoRenderer.h"
#include "views/renderers/tablet/TabletYoutubeVideoRenderer.h"
#include "views/screens/YoutubeVideoScreen.h"

namespace app {

namespace {

std::int64_t millisecondsSinceStart() {
    auto* platform = Environment::platform();
    return platform && platform->clock ? platform->clock->monotonicMs() : 0;
}

}  // namespace

YoutubeFeedScreen::~YoutubeFeedScreen() {
    stopListening();
}

void YoutubeFeedScreen::dispose() {
    stopListening();
    BaseScreen::dispose();
}

void YoutubeFeedScreen::stopListening() {
    mComplete.disconnect();
    mError.disconnect();
    // Only a request this screen started and still waits for is its own to end.
    if (mRequest != 0 && YoutubeFeedModel::hasInstance()) {
        YoutubeFeedModel::instance().cancel(mRequest);
    }
    mRequest = 0;
}

void YoutubeFeedScreen::requestEnded() {
    mRequest = 0;
    mComplete.disconnect();
    mError.disconnect();
}

void YoutubeFeedScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* feed =
            kit::property<YoutubeFeedPtr>(properties, PROPERTY_RESTORED_YOUTUBE_FEED)) {
        restoredYoutubeFeed = *feed;
    }
    if (const auto* position =
            kit::property<double>(properties, PROPERTY_RESTORED_SCROLL_POSITION)) {
        restoredScrollPosition = *position;
    }
}

std::optional<kit::Properties> YoutubeFeedScreen::saveInstanceState() {
    kit::Properties state;
    if (restoredYoutubeFeed) {
        state[PROPERTY_RESTORED_YOUTUBE_FEED] = restoredYoutubeFeed;
    }
    state[PROPERTY_RESTORED_SCROLL_POSITION] = mList ? mList->verticalScrollPosition() : 0.0;
    return state;
}

void YoutubeFeedScreen::initialize() {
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
        layout->setPaddingTop(12);
    }
    list->setLayout(std::move(layout));
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    list->setVisible(false);
    if (tablet) {
        list->setItemRendererFactory([] { return std::make_unique<TabletYoutubeVideoRenderer>(); });
    } else {
        list->setItemRendererFactory([] { return std::make_unique<PhoneYoutubeVideoRenderer>(); });
    }
    anchorBelowHeader(*list);
    mList = addChild(std::move(list));
    mChange = mList->addEventListener(kit::List::EVENT_CHANGE,
                                      [this](kit::Event&) { onSelectionChange(); });

    if (restoredYoutubeFeed) {
        showFeed(restoredYoutubeFeed);
        return;
    }
    load();
}

void YoutubeFeedScreen::load() {
    auto& model = YoutubeFeedModel::instance();
    mComplete = model.onComplete([this](const YoutubeFeedPtr& feed) {
        // Kept: ending the request drops the listener that was handed `feed`.
        YoutubeFeedPtr shown = feed;
        requestEnded();
        showFeed(shown);
    });
    mError = model.onError([this] {
        requestEnded();
        onError();
    });
    model.load(menuItem() ? menuItem()->contentParams : std::string{});
    mRequest = model.pendingRequest();
}

void YoutubeFeedScreen::showFeed(const YoutubeFeedPtr& feed) {
    restoredYoutubeFeed = feed;
    mSpinner->stop();
    mSpinner->setVisible(false);
    std::vector<std::any> items;
    if (feed && feed->videos) {
        items.assign(feed->videos->begin(), feed->videos->end());
    }
    mList->setDataProvider(std::move(items));
    mList->setVisible(true);
    mScrollPending = !std::isnan(restoredScrollPosition);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void YoutubeFeedScreen::onError() {
    mSpinner->stop();
    mSpinner->setVisible(false);
    mList->setDataProvider({});
    mList->setVisible(true);
}

void YoutubeFeedScreen::draw() {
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

void YoutubeFeedScreen::onSelectionChange() {
    const std::any* selected = mList->selectedItem();
    const auto* video = selected ? std::any_cast<YoutubeVideoPtr>(selected) : nullptr;
    if (!video || !*video) {
        return;
    }
    const std::string id = (*video)->id.value_or("");
    auto& navigator = ScreenNavigator::instance();
    if (!Environment::isIos()) {
        mList->setSelectedIndex(-1);
        if (navigator.actions().closeStreams) {
            navigator.actions().closeStreams();
        }
        if (auto* platform = Environment::platform(); platform && platform->links) {
            platform->links->open(YoutubeVideoScreen::watchAddress(id));
        }
        return;
    }
    auto item = std::make_shared<MenuItem>();
    item->id = static_cast<std::int32_t>(millisecondsSinceStart());
    item->title = (*video)->title.value_or("");
    item->contentType = MenuModel::CONTENT_YOUTUBE_VIDEO;
    item->contentVideos = MenuItem::List{id};
    navigator.setMenuItem(item);
}

}  // namespace app
