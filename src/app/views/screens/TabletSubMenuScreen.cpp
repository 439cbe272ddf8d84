/*
 * Sets up the shared sub-menu screen for tablets, with a factory that makes a new tablet-style row
 * renderer on each call.
 */
#include "views/screens/TabletSubMenuScreen.h"

#include "views/renderers/SubMenuItemRenderer.h"

namespace app {

TabletSubMenuScreen::TabletSubMenuScreen()
    : SubMenuScreen(
          true, [] { return std::make_unique<SubMenuItemRenderer>(MenuRowRenderer::TABLET); }) {}

}  // namespace app
