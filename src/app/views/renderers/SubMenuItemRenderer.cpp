/*
 * Fills a row from a menu item, completing its image path with the file base.
 */
#include "views/renderers/SubMenuItemRenderer.h"

#include "Globals.h"
#include "controls/TypedItemRenderer.h"

namespace app {

void SubMenuItemRenderer::commitData() {
    const auto* item = rowAs<MenuItemPtr>(&data());
    if (!item || !*item) {
        return;
    }
    const MenuItem& menuItem = **item;
    // An empty image stays without an address; the base alone would pass as one.
    setPicture(menuItem.image.empty()
                   ? std::optional<std::string>{}
                   : std::optional<std::string>(Globals::FILE_BASE_URL() + menuItem.image));
    setTitles(menuItem.title, menuItem.subTitle);
}

}  // namespace app
