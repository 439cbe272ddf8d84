/*
 * Binds the shared sub-menu screen to its tablet flag and tablet row renderer.
 */
#include "views/screens/TabletSubMenuScreen.h"

#include "views/renderers/tablet/TabletSubMenuItemRenderer.h"

namespace app {

TabletSubMenuScreen::TabletSubMenuScreen()
    : SubMenuScreen(true, [] { return std::make_unique<TabletSubMenuItemRenderer>(); }) {}

}  // namespace app
