#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Which screen: a screen word (the screen class it stands for) and, for a content screen, the
// id of the menu item it shows. The stack navigator's string id is made from a key, never
// read back into one.
struct ScreenKey {
    static constexpr std::string_view MENU = "menuScreen";
    static constexpr std::string_view TABLET_HOME = "tabletHomeScreen";
    static constexpr std::string_view PLAYER = "playerScreen";
    static constexpr std::string_view NEWS_DETAIL = "newsDetailScreen";
    static constexpr std::string_view PHONE_SUB_MENU = "phoneSubMenuScreen";
    static constexpr std::string_view TABLET_SUB_MENU = "tabletSubMenuScreen";
    static constexpr std::string_view SCHEDULE = "scheduleScreen";
    static constexpr std::string_view MUSICPLAYER = "musicplayerScreen";
    static constexpr std::string_view YOUTUBE_VIDEO = "youtubeVideoScreen";
    static constexpr std::string_view CONTENT = "contentScreen";
    static constexpr std::string_view PLAYERS = "playersScreen";
    static constexpr std::string_view NEWS = "newsScreen";
    static constexpr std::string_view WEB_VIEW = "webViewScreen";
    static constexpr std::string_view GALLERY = "galleryScreen";
    static constexpr std::string_view YOUTUBE_FEED = "youtubeFeedScreen";
    static constexpr std::string_view SCAN_COMPETITION = "scanCompetitionScreen";
    static constexpr std::string_view MY_VELANTIS = "myVelantisScreen";

    // A fixed screen ("playerScreen") or, with an item id, a menu item's own screen.
    ScreenKey(std::string_view screenWord, std::optional<int> menuItemId = std::nullopt)  // NOLINT
        : word(screenWord), itemId(menuItemId) {}

    // The stack navigator's id: the word, then "_" and the item id for a content screen.
    std::string id() const;

    bool operator==(const ScreenKey&) const = default;

    std::string word;
    std::optional<int> itemId;
};

}  // namespace app
