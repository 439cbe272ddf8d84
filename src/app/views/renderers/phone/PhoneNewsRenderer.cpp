/*
 * Fills the row with an article's picture, title and date through the base row's setters.
 */
#include "views/renderers/phone/PhoneNewsRenderer.h"

namespace app {

void PhoneNewsRenderer::commitData() {
    const auto* item = std::any_cast<NewsPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->smallImageUrl);
    setTitles((*item)->title, (*item)->date);
}

}  // namespace app
