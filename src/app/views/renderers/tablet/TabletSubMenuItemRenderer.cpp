/*
 * Fills a menu row from its menu item; the picture's address is the file base address plus the
 * item's image name.
 */
#include "views/renderers/tablet/TabletSubMenuItemRenderer.h"

#include "controls/TypedItemRenderer.h"

#include "Globals.h"

namespace app {

void TabletSubMenuItemRenderer::commitData() {
    const auto* item = rowAs<MenuItemPtr>(&data());
    if (!item || !*item) {
        return;
    }
    const MenuItem& menuItem = **item;
    // Without this test an empty name would pass the bare base address as a picture.
    setPicture(menuItem.image.empty()
                   ? std::optional<std::string>{}
                   : std::optional<std::string>(Globals::FILE_BASE_URL() + menuItem.image));
    setTitles(menuItem.title, menuItem.subTitle);
}

}  // namespace app
