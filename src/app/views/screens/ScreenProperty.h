#pragma once

namespace app {

// The names of the screen data (kit::Properties) that travel with a screen: set by the
// navigator and the screens that push others, applied by the screens that know them.
struct ScreenProperty {
    static constexpr const char* MENU_ITEM = "menuItem";
    // The mode word of a schedule screen: ScheduleModel::SCHEDULE or ScheduleModel::SCORES.
    static constexpr const char* MODE = "mode";
    static constexpr const char* NEWS = "news";
    static constexpr const char* PLAYER = "player";
    static constexpr const char* RESTORED_NEWS = "restoredNews";
    // The pictures a gallery screen showed (std::optional<std::vector<GalleryImagePtr>>).
    static constexpr const char* RESTORED_IMAGES = "restoredImages";
    static constexpr const char* RESTORED_PLAYERS = "restoredPlayers";
    static constexpr const char* RESTORED_SCROLL_POSITION = "restoredScrollPosition";
    static constexpr const char* RESTORED_YOUTUBE_FEED = "restoredYoutubeFeed";
};

}  // namespace app
