#pragma once

#include "models/vo/YoutubeVideo.h"
#include "views/renderers/VideoDateFormatter.h"
#include "views/renderers/tablet/TabletSubMenuItemRenderer.h"

namespace app {

// A playlist video's row: its thumbnail, title and publishing date.
class TabletYoutubeVideoRenderer : public TabletSubMenuItemRenderer {
protected:
    void commitData() override;
};

}  // namespace app
