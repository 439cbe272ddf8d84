/*
 * Builds the default table from screen words to factories, each of which creates screens of one
 * class. The table is returned by value, so a caller can replace entries in its own copy and leave
 * the defaults alone.
 */
#include "navigation/ScreenClasses.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "navigation/ScreenKey.h"
#include "views/screens/ContentScreen.h"
#include "views/screens/GalleryScreen.h"
#include "views/screens/MenuScreen.h"
#include "views/screens/MusicplayerScreen.h"
#include "views/screens/MyVelantisScreen.h"
#include "views/screens/NewsDetailScreen.h"
#include "views/screens/NewsScreen.h"
#include "views/screens/PhoneSubMenuScreen.h"
#include "views/screens/PlayerScreen.h"
#include "views/screens/PlayersScreen.h"
#include "views/screens/ScanCompetitionScreen.h"
#include "views/screens/ScheduleScreen.h"
#include "views/screens/TabletHomeScreen.h"
#include "views/screens/TabletSubMenuScreen.h"
#include "views/screens/WebViewScreen.h"
#include "views/screens/YoutubeFeedScreen.h"
#include "views/screens/YoutubeVideoScreen.h"

namespace app {

namespace {

// Gives a factory, not a screen: T is constructed only when the factory is called, and each call
// hands a new object to the caller. T needs a default constructor and must derive from
// kit::DisplayObject, or this does not compile.
template <typename T>
ScreenClasses::Factory screen() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace

ScreenClasses::Table ScreenClasses::defaults() {
    using K = ScreenKey;
    // The words are string views but the table's keys are strings, a conversion that is not
    // implicit. The map's range constructor below makes it for each pair, which a plain
    // initializer list could not. A word listed twice would silently keep one entry.
    const std::pair<std::string_view, Factory> classes[] = {
        {K::MENU, screen<MenuScreen>()},
        {K::TABLET_HOME, screen<TabletHomeScreen>()},
        {K::NEWS, screen<NewsScreen>()},
        {K::NEWS_DETAIL, screen<NewsDetailScreen>()},
        {K::PHONE_SUB_MENU, screen<PhoneSubMenuScreen>()},
        {K::TABLET_SUB_MENU, screen<TabletSubMenuScreen>()},
        {K::PLAYER, screen<PlayerScreen>()},
        {K::PLAYERS, screen<PlayersScreen>()},
        {K::SCHEDULE, screen<ScheduleScreen>()},
        {K::MUSICPLAYER, screen<MusicplayerScreen>()},
        {K::YOUTUBE_VIDEO, screen<YoutubeVideoScreen>()},
        {K::YOUTUBE_FEED, screen<YoutubeFeedScreen>()},
        {K::CONTENT, screen<ContentScreen>()},
        {K::WEB_VIEW, screen<WebViewScreen>()},
        {K::GALLERY, screen<GalleryScreen>()},
        {K::SCAN_COMPETITION, screen<ScanCompetitionScreen>()},
        {K::MY_VELANTIS, screen<MyVelantisScreen>()},
    };
    return Table(std::begin(classes), std::end(classes));
}

}  // namespace app
