/*
 * Fills a video's row from its data, taking the medium date style on tablets and the short one
 * elsewhere; without a video the row stays as it was.
 */
#include "views/renderers/YoutubeVideoRenderer.h"

#include "controls/TypedItemRenderer.h"

namespace app {

void YoutubeVideoRenderer::commitData() {
    const auto* item = rowAs<YoutubeVideoPtr>(&data());
    if (!item || !*item) {
        return;
    }
    const auto style =
        shape().tablet ? VideoDateFormatter::Style::Medium : VideoDateFormatter::Style::Short;
    setPicture((*item)->thumbUrl, false);
    setTitles((*item)->title, VideoDateFormatter::shared(style).format((*item)->publishedAt));
}

}  // namespace app
