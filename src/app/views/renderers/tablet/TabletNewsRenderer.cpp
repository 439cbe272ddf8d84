/*
 * Fills a tablet row from a NewsPtr; without an article the row keeps its earlier picture and
 * titles.
 */
#include "views/renderers/tablet/TabletNewsRenderer.h"

namespace app {

void TabletNewsRenderer::commitData() {
    const auto* item = std::any_cast<NewsPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->smallImageUrl);
    setTitles((*item)->title, (*item)->date);
}

}  // namespace app
