#pragma once

#include "models/vo/YoutubeVideo.h"
#include "views/renderers/VideoDateFormatter.h"
#include "views/renderers/phone/PhoneSubMenuItemRenderer.h"

namespace app {

// A playlist video's row: its thumbnail, title and publishing date.
class PhoneYoutubeVideoRenderer : public PhoneSubMenuItemRenderer {
protected:
    void commitData() override;
};

}  // namespace app
