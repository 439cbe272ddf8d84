/*
 * Declares the picture tile used in slideshow strips, with its default size and tints; its
 * constructor parameters let the social icons reuse it.
 */
#pragma once

#include "controls/TypedItemRenderer.h"
#include "models/vo/MenuItem.h"

namespace kit {
class TextureCache;
}

namespace app {

class LocalImageLoader;

// A picture tile of a slideshow strip. A photo feed without a feed id shows faded and cannot
// be chosen.
class SlideshowMenuItemInnerRenderer : public TypedItemRenderer<MenuItemPtr> {
public:
    static constexpr double TILE_WIDTH = 140;
    static constexpr double TILE_HEIGHT = 90;
    static constexpr std::uint32_t ACTIVE_TINT = 0xB0B0B2;
    static constexpr double DISABLED_ALPHA = 0.5;

    // Width and height size both the tile and its picture; crop chooses between filling that area
    // and fitting inside it.
    explicit SlideshowMenuItemInnerRenderer(kit::TextureCache* cache = nullptr,
                                            double width = TILE_WIDTH, double height = TILE_HEIGHT,
                                            bool crop = true);

    LocalImageLoader* imageView() const { return mImage; }
    bool isChoosable() const { return mChoosable; }

protected:
    void initialize() override;
    void commitData() override;
    void preLayout() override;
    bool canTriggerSelection(kit::DisplayObject* target) override;

private:
    // A bare pointer that may be null; the tile only hands it on to its image loader.
    kit::TextureCache* mCache;
    double mTileWidth;
    double mTileHeight;
    bool mCrop;
    // Set anew by each commitData that finds an item.
    bool mChoosable = true;
    LocalImageLoader* mImage = nullptr;
};

}  // namespace app
