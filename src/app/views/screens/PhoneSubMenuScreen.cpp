/*
 * Builds the sub-menu with the phone variant of its row renderer.
 */
#include "views/screens/PhoneSubMenuScreen.h"

#include "views/renderers/SubMenuItemRenderer.h"

namespace app {

PhoneSubMenuScreen::PhoneSubMenuScreen()
    : SubMenuScreen(false,
                    [] { return std::make_unique<SubMenuItemRenderer>(MenuRowRenderer::PHONE); }) {}

}  // namespace app
