#pragma once

#include "models/vo/YoutubeVideo.h"
#include "views/renderers/SubMenuItemRenderer.h"
#include "views/renderers/VideoDateFormatter.h"

namespace app {

// A playlist video's row: its thumbnail, title and publishing date (short on phones, medium
// on tablets).
class YoutubeVideoRenderer : public SubMenuItemRenderer {
public:
    using SubMenuItemRenderer::SubMenuItemRenderer;

protected:
    void commitData() override;
};

}  // namespace app
