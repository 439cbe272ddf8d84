#include "views/renderers/tablet/TabletYoutubeVideoRenderer.h"

namespace app {

void TabletYoutubeVideoRenderer::commitData() {
    const auto* item = std::any_cast<YoutubeVideoPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->thumbUrl, false);
    setTitles((*item)->title, mDates.format((*item)->publishedAt));
}

}  // namespace app
