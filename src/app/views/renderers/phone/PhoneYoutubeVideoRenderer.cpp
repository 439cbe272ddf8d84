/*
 * Fills a phone's video row with its thumbnail, title and short publishing date; a row without a
 * video is left untouched.
 */
#include "views/renderers/phone/PhoneYoutubeVideoRenderer.h"

#include "controls/TypedItemRenderer.h"

namespace app {

void PhoneYoutubeVideoRenderer::commitData() {
    const auto* item = rowAs<YoutubeVideoPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->thumbUrl, false);
    setTitles(
        (*item)->title,
        VideoDateFormatter::shared(VideoDateFormatter::Style::Short).format((*item)->publishedAt));
}

}  // namespace app
