#pragma once

#include "models/vo/MenuItem.h"
#include "navigation/Route.h"

namespace app {

// What a menu item opens, by its content type, on a form factor and an operating system: a
// pure function of its inputs (no navigator, no model, no platform), so the whole table is
// tested at once. ScreenNavigator carries the result out.
class RouteTable {
public:
    // `change` passes through to the route of a screen.
    static Route routeFor(const MenuItem& item, FormFactor formFactor, OperatingSystem os,
                          StackChange change = StackChange::Push);
};

}  // namespace app
