/*
 * Builds the shared sub-menu screen with a factory for phone item renderers.
 */
#include "views/screens/PhoneSubMenuScreen.h"

#include "views/renderers/phone/PhoneSubMenuItemRenderer.h"

namespace app {

PhoneSubMenuScreen::PhoneSubMenuScreen()
    : SubMenuScreen(false, [] { return std::make_unique<PhoneSubMenuItemRenderer>(); }) {}

}  // namespace app
