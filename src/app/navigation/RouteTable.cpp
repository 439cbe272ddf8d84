/*
 * Picks the route by one switch over the item's content type, then stamps the requested stack
 * change on the result. The small builders each fill one kind of route and leave the other fields
 * at their defaults, so a route from here holds a screen or an action or neither, not both. The
 * form factor matters only to sub-menus and the operating system only to single YouTube videos.
 */
#include "navigation/RouteTable.h"

#include <string>

#include "models/MenuModel.h"
#include "models/ScheduleModel.h"
#include "tools/ObjField.h"
#include "views/screens/ScreenProperty.h"

namespace app {

namespace {

// Leaves the screen empty, so the navigator carries out the action and pushes nothing.
Route action(RouteAction what) {
    Route route;
    route.action = what;
    return route;
}

// Scores and schedule share one screen word and differ in the MODE property. The item id keeps
// them apart on the stack: item 12 gives "scheduleScreen_12".
Route schedule(int id, const char* mode) {
    Route route;
    route.screen = ScreenKey(ScreenKey::SCHEDULE, id);
    kit::setProperty(route.properties, ScreenProperty::MODE, std::string(mode));
    return route;
}

Route screen(std::string_view word, int id) {
    Route route;
    route.screen = ScreenKey(word, id);
    return route;
}

Route routeOf(const MenuItem& item, FormFactor formFactor, OperatingSystem os) {
    const int id = item.id;
    switch (item.contentType) {
        case MenuModel::CONTENT_SUBNAV:
            return screen(formFactor == FormFactor::Tablet ? ScreenKey::TABLET_SUB_MENU
                                                           : ScreenKey::PHONE_SUB_MENU,
                          id);
        case MenuModel::CONTENT_SCORES:
            return schedule(id, ScheduleModel::SCORES);
        case MenuModel::CONTENT_SCHEDULE:
            return schedule(id, ScheduleModel::SCHEDULE);
        case MenuModel::CONTENT_MUSICPLAYER:
            return screen(ScreenKey::MUSICPLAYER, id);
        case MenuModel::CONTENT_YOUTUBE_VIDEO:
            return os == OperatingSystem::Ios ? screen(ScreenKey::YOUTUBE_VIDEO, id)
                                              : action(RouteAction::OpenVideoOutside);
        case MenuModel::CONTENT_DETAILPAGE:
            return screen(ScreenKey::CONTENT, id);
        case MenuModel::CONTENT_INTERNAL_SHORTCUT: {
            // The target id is read from the item's content link and not looked up here, so the
            // navigator has to cope with an id that no item has.
            Route route = action(RouteAction::FollowShortcut);
            route.shortcutTarget = static_cast<int>(leadingInt(item.contentLink));
            return route;
        }
        case MenuModel::CONTENT_PLAYERS:
            return screen(ScreenKey::PLAYERS, id);
        case MenuModel::CONTENT_NEWS:
            return screen(ScreenKey::NEWS, id);
        case MenuModel::CONTENT_EXTERNAL_SHORTCUT:
            return screen(ScreenKey::WEB_VIEW, id);
        case MenuModel::CONTENT_VIRTUAL_TOUR:
            return action(RouteAction::ShowWebPopUp);
        case MenuModel::CONTENT_SHARE:
            return action(RouteAction::Share);
        case MenuModel::CONTENT_PHOTOS_FEED:
            return screen(ScreenKey::GALLERY, id);
        case MenuModel::CONTENT_YOUTUBE_FEED:
            return screen(ScreenKey::YOUTUBE_FEED, id);
        case MenuModel::CONTENT_SCAN_COMPETITION:
            return screen(ScreenKey::SCAN_COMPETITION, id);
        case MenuModel::CONTENT_TEASER:
        case MenuModel::CONTENT_PHOTOS:
        case MenuModel::CONTENT_TWEET:
        case MenuModel::CONTENT_GOOGLE_MAP:
        case MenuModel::CONTENT_MULTI_TEASER:
            // Known types that open nothing. Unlike the default case they carry no action, so no
            // error is logged for them.
            return {};
        default:
            return action(RouteAction::UnknownContentType);
    }
}

}  // namespace

Route RouteTable::routeFor(const MenuItem& item, FormFactor formFactor, OperatingSystem os,
                           StackChange change) {
    Route route = routeOf(item, formFactor, os);
    // Set on every route but read only when a screen is pushed; a followed shortcut gets the
    // change as a separate argument.
    route.change = change;
    return route;
}

}  // namespace app
