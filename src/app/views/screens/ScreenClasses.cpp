/*
 * Builds the table that maps a screen's key word to a factory for that screen. Two helpers make
 * the factories: one creates a given screen class, the other a placeholder that is told the word
 * it stands for. No screen is created while the table is built, only when a factory is called.
 */
#include "views/screens/ScreenClasses.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "managers/ScreenKey.h"
#include "views/screens/ContentScreen.h"
#include "views/screens/GalleryScreen.h"
#include "views/screens/MenuScreen.h"
#include "views/screens/MusicplayerScreen.h"
#include "views/screens/NewsDetailScreen.h"
#include "views/screens/NewsScreen.h"
#include "views/screens/PhoneSubMenuScreen.h"
#include "views/screens/PlaceholderScreen.h"
#include "views/screens/PlayerScreen.h"
#include "views/screens/PlayersScreen.h"
#include "views/screens/ScheduleScreen.h"
#include "views/screens/TabletHomeScreen.h"
#include "views/screens/TabletSubMenuScreen.h"
#include "views/screens/WebViewScreen.h"
#include "views/screens/YoutubeFeedScreen.h"
#include "views/screens/YoutubeVideoScreen.h"

namespace app {

namespace {

// Each call of the factory makes a new screen and passes its ownership to the caller. T needs a
// constructor that takes no arguments.
template <typename T>
ScreenClasses::Factory screen() {
    return [] { return std::make_unique<T>(); };
}

// Stands in until the word's screen is built; shows the item's title.
ScreenClasses::Factory placeholder(std::string_view word) {
    // The factory keeps only a view of the word, so the word's text must outlive it. The copy into
    // a string is made when the screen is created.
    return [word] { return std::make_unique<PlaceholderScreen>(std::string(word)); };
}

}  // namespace

// Returns a new table by value on every call, so a caller may change its own without affecting
// others.
ScreenClasses::Table ScreenClasses::defaults() {
    using K = ScreenKey;
    const std::pair<std::string_view, Factory> classes[] = {
        {K::MENU, screen<MenuScreen>()},
        {K::TABLET_HOME, screen<TabletHomeScreen>()},
        {K::NEWS, screen<NewsScreen>()},
        {K::NEWS_DETAIL, screen<NewsDetailScreen>()},
        {K::PHONE_SUB_MENU, screen<PhoneSubMenuScreen>()},
        {K::TABLET_SUB_MENU, screen<TabletSubMenuScreen>()},
        // One line a screen still to come (kept apart, so that each can change alone):
        {K::PLAYER, screen<PlayerScreen>()},
        {K::PLAYERS, screen<PlayersScreen>()},
        {K::SCHEDULE, screen<ScheduleScreen>()},
        {K::MUSICPLAYER, screen<MusicplayerScreen>()},
        // YoutubeVideoScreen
        {K::YOUTUBE_VIDEO, screen<YoutubeVideoScreen>()},
        // YoutubeFeedScreen
        {K::YOUTUBE_FEED, screen<YoutubeFeedScreen>()},
        // ContentScreen
        {K::CONTENT, screen<ContentScreen>()},
        // WebViewScreen
        {K::WEB_VIEW, screen<WebViewScreen>()},
        {K::GALLERY, screen<GalleryScreen>()},
        // ScanCompetitionScreen
        {K::SCAN_COMPETITION, placeholder(K::SCAN_COMPETITION)},
    };
    return Table(std::begin(classes), std::end(classes));
}

}  // namespace app
