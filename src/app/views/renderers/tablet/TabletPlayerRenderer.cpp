/*
 * Fills the inherited row with a player's portrait, name and country, and makes the picture
 * square.
 */
#include "views/renderers/tablet/TabletPlayerRenderer.h"

#include "controls/TypedItemRenderer.h"

namespace app {

void TabletPlayerRenderer::initialize() {
    TabletSubMenuItemRenderer::initialize();
    setPictureSize(134, 134);
}

void TabletPlayerRenderer::commitData() {
    const auto* item = rowAs<PlayerPtr>(&data());
    if (!item || !*item) {
        return;
    }
    const Player& player = **item;
    setPicture(player.imageUrl);
    // The comma is added either way: surname "Smith" without a forename gives "Smith, ".
    setTitles(player.surname.value_or("") + ", " + player.forename.value_or(""), player.country);
}

}  // namespace app
