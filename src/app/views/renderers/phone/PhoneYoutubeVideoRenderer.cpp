#include "views/renderers/phone/PhoneYoutubeVideoRenderer.h"

namespace app {

void PhoneYoutubeVideoRenderer::commitData() {
    const auto* item = std::any_cast<YoutubeVideoPtr>(&data());
    if (!item || !*item) {
        return;
    }
    setPicture((*item)->thumbUrl, false);
    setTitles((*item)->title, mDates.format((*item)->publishedAt));
}

}  // namespace app
