#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/Properties.h"
#include "models/vo/GalleryImage.h"
#include "models/vo/MenuItem.h"
#include "models/vo/News.h"
#include "models/vo/Player.h"
#include "models/vo/YoutubeFeed.h"

namespace app {

// The screen data (kit::Properties) that travel with a screen, each with the type of its
// value: set by the navigator and the screens that push others, applied by the screens that
// know them (kit::property and kit::setProperty).
struct ScreenProperty {
    static constexpr kit::PropertyKey<MenuItemPtr> MENU_ITEM{"menuItem"};
    // The mode word of a schedule screen: ScheduleModel::SCHEDULE or ScheduleModel::SCORES.
    static constexpr kit::PropertyKey<std::string> MODE{"mode"};
    // The day of play (a sequence id) a schedule screen opens on instead of today.
    static constexpr kit::PropertyKey<std::string> DAY{"day"};
    static constexpr kit::PropertyKey<NewsPtr> NEWS{"news"};
    static constexpr kit::PropertyKey<PlayerPtr> PLAYER{"player"};
    static constexpr kit::PropertyKey<NewsList> RESTORED_NEWS{"restoredNews"};
    // The pictures a gallery screen showed.
    static constexpr kit::PropertyKey<std::optional<std::vector<GalleryImagePtr>>> RESTORED_IMAGES{
        "restoredImages"};
    static constexpr kit::PropertyKey<PlayerList> RESTORED_PLAYERS{"restoredPlayers"};
    static constexpr kit::PropertyKey<double> RESTORED_SCROLL_POSITION{"restoredScrollPosition"};
    static constexpr kit::PropertyKey<YoutubeFeedPtr> RESTORED_YOUTUBE_FEED{"restoredYoutubeFeed"};
};

}  // namespace app
