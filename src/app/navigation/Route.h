#pragma once

#include <optional>

#include "kit/Properties.h"
#include "navigation/ScreenKey.h"

namespace app {

enum class FormFactor { Phone, Tablet };
enum class OperatingSystem { Ios, Android };

// How a shown screen changes the stack.
enum class StackChange {
    // Covers the active screen, which gets its saved state back when it returns.
    Push,
    // Takes the active screen's place; the replaced screen is not kept.
    Replace,
    // Drops everything above the root and shows the screen right above it.
    ClearToRoot,
};

// What a menu choice does besides (or instead of) showing a screen.
enum class RouteAction {
    None,
    // Route the item that `shortcutTarget` names instead.
    FollowShortcut,
    // Android: the item's first video opens outside the app.
    OpenVideoOutside,
    ShowWebPopUp,
    Share,
    // A content type this app does not know: logged, nothing opens.
    UnknownContentType,
};

// What opens for one menu item: a screen under its key with the properties the route adds
// (beside `menuItem`, which every routed screen gets), or an action, or nothing.
struct Route {
    std::optional<ScreenKey> screen;
    kit::Properties properties;
    StackChange change = StackChange::Push;
    RouteAction action = RouteAction::None;
    int shortcutTarget = 0;
};

}  // namespace app
