#pragma once

#include "views/renderers/menu/SlideshowMenuItemInnerRenderer.h"

namespace app {

// A social link's icon in the socials strip: fitted inside, not cropped.
class SlideshowMenuItemSocialsInnerRenderer : public SlideshowMenuItemInnerRenderer {
public:
    static constexpr double ICON_SIZE = 35;

    explicit SlideshowMenuItemSocialsInnerRenderer(kit::TextureCache* cache = nullptr)
        : SlideshowMenuItemInnerRenderer(cache, ICON_SIZE, ICON_SIZE, false) {}
};

}  // namespace app
