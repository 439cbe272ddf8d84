/*
 * Fills a news row with its small picture, title and date; without an article nothing changes.
 */
#include "views/renderers/phone/PhoneNewsRenderer.h"

#include "controls/TypedItemRenderer.h"

namespace app {

void PhoneNewsRenderer::commitData() {
    const auto* item = rowAs<NewsPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->smallImageUrl);
    setTitles((*item)->title, (*item)->date);
}

}  // namespace app
