/*
 * Fills the inherited row with an article's small picture, title and date; without an article it
 * changes nothing.
 */
#include "views/renderers/tablet/TabletNewsRenderer.h"

#include "controls/TypedItemRenderer.h"

namespace app {

void TabletNewsRenderer::commitData() {
    const auto* item = rowAs<NewsPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->smallImageUrl);
    setTitles((*item)->title, (*item)->date);
}

}  // namespace app
