/*
 * Gives the player's row a square picture in place of the sub-menu's 106 by 71, and fills it with
 * empty text for a missing surname or forename.
 */
#include "views/renderers/phone/PhonePlayerRenderer.h"

#include "controls/TypedItemRenderer.h"

namespace app {

void PhonePlayerRenderer::initialize() {
    PhoneSubMenuItemRenderer::initialize();
    setPictureSize(71, 71);
}

void PhonePlayerRenderer::commitData() {
    const auto* item = rowAs<PlayerPtr>(&data());
    if (!item || !*item) {
        return;
    }
    const Player& player = **item;
    setPicture(player.imageUrl);
    setTitles(player.surname.value_or("") + ", " + player.forename.value_or(""), player.country);
}

}  // namespace app
