/*
 * Fills a row from a player and marks her if she is a favourite.
 */
#include "views/renderers/PlayerRenderer.h"

#include "controls/TypedItemRenderer.h"
#include "managers/Favourites.h"

namespace app {

void PlayerRenderer::initialize() {
    SubMenuItemRenderer::initialize();
    // The height serves as width too: 71 by 71 on a phone, leaving the row's height unchanged.
    setPictureSize(shape().pictureHeight, shape().pictureHeight);
}

void PlayerRenderer::commitData() {
    const auto* item = rowAs<PlayerPtr>(&data());
    if (!item || !*item) {
        return;
    }
    const Player& player = **item;
    setPicture(player.imageUrl);
    setTitles(player.surname.value_or("") + ", " + player.forename.value_or(""), player.country);
    setFavourite(Favourites::instance().contains(player));
}

}  // namespace app
