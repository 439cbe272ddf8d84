/*
 * Fills a row with an article's picture, title and date; a null article changes nothing.
 */
#include "views/renderers/NewsRenderer.h"

#include "controls/TypedItemRenderer.h"

namespace app {

void NewsRenderer::commitData() {
    const auto* item = rowAs<NewsPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->smallImageUrl);
    setTitles((*item)->title, (*item)->date);
}

}  // namespace app
