/*
 * Draws one tile of a slideshow strip: a picture of fixed size, set up in initialize and given its
 * source in commitData. The data also decides whether the tile may be chosen, and
 * canTriggerSelection answers from that stored result. Tile size, cropping and texture cache are
 * fixed by the constructor, which lets a subclass vary them without overriding anything.
 */
#include "views/renderers/menu/SlideshowMenuItemInnerRenderer.h"

#include "Globals.h"
#include "controls/LocalImageLoader.h"
#include "kit/access/Accessible.h"
#include "models/MenuModel.h"

namespace app {

SlideshowMenuItemInnerRenderer::SlideshowMenuItemInnerRenderer(kit::TextureCache* cache,
                                                               double width, double height,
                                                               bool crop)
    : mCache(cache), mTileWidth(width), mTileHeight(height), mCrop(crop) {
    setQuickHitAreaEnabled(true);
    setSize(width, height);
}

void SlideshowMenuItemInnerRenderer::initialize() {
    auto image = std::make_unique<LocalImageLoader>();
    image->setScaleMode(mCrop ? kit::ImageLoader::ScaleMode::FillAndCrop
                              : kit::ImageLoader::ScaleMode::FitInside);
    image->setSize(mTileWidth, mTileHeight);
    image->setTextureCache(mCache);
    image->setTouchable(false);
    mImage = addChild(std::move(image));
}

void SlideshowMenuItemInnerRenderer::commitData() {
    const auto* item = this->item();
    if (!item || !*item) {
        return;
    }
    const MenuItem& child = **item;
    accessible().setName(child.title);
    // Only a photo feed with empty parameters is barred; other content types stay choosable
    // whatever their parameters.
    mChoosable =
        !(child.contentType == MenuModel::CONTENT_PHOTOS_FEED && child.contentParams.empty());
    setAlpha(mChoosable ? 1.0 : DISABLED_ALPHA);
    if (child.image.empty()) {
        mImage->clearSource();
    } else {
        mImage->setSource(Globals::FILE_BASE_URL() + child.image);
    }
}

void SlideshowMenuItemInnerRenderer::preLayout() {
    // Up shows the plain white tint; every other state shows ACTIVE_TINT.
    mImage->setColor(currentState() == STATE_UP ? 0xFFFFFF : ACTIVE_TINT);
}

bool SlideshowMenuItemInnerRenderer::canTriggerSelection(kit::DisplayObject*) {
    return mChoosable;
}

}  // namespace app
