/*
 * Fills the inherited row with a video's thumbnail, title and publishing date, the date written by
 * the shared medium-style formatter.
 */
#include "views/renderers/tablet/TabletYoutubeVideoRenderer.h"

#include "controls/TypedItemRenderer.h"

namespace app {

void TabletYoutubeVideoRenderer::commitData() {
    const auto* item = rowAs<YoutubeVideoPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->thumbUrl, false);
    setTitles(
        (*item)->title,
        VideoDateFormatter::shared(VideoDateFormatter::Style::Medium).format((*item)->publishedAt));
}

}  // namespace app
