/*
 * Shows a gallery picture's thumbnail as a cropped tile. initialize creates the loader once,
 * commitData points it at the current item's thumbnail, and onRecycled empties it between items,
 * so one tile can serve many pictures in turn.
 */
#include "views/renderers/GalleryThumbRenderer.h"

#include "AppTheme.h"
#include "controls/LocalImageLoader.h"
#include "kit/AnchorLayout.h"
#include "kit/List.h"
#include "kit/Quad.h"
#include "kit/access/AccessibleDescription.h"
#include "models/vo/GalleryImage.h"
#include "tools/AccessibleNames.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

void GalleryThumbRenderer::initialize() {
    BaseListRenderer::initialize();
    setLayout(std::make_unique<kit::AnchorLayout>());
    // The tile's own ground: what shows while the thumbnail loads or when it cannot, and what
    // a finger chooses the picture by whatever the thumbnail does.
    setBackgroundSkin(std::make_unique<kit::Quad>(1, 1, AppTheme::COLOR_SECONDARY));
    auto picture = std::make_unique<LocalImageLoader>();
    picture->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    setAnchorLayoutData(*picture, 0, 0, 0, 0);
    mPicture = addChild(std::move(picture));
}

// Drops the last thumbnail, so that it cannot appear under the next item. Before initialize there
// is no loader to clear.
void GalleryThumbRenderer::onRecycled() {
    if (mPicture) {
        mPicture->clearSource();
    }
}

void GalleryThumbRenderer::commitData() {
    const auto* image = this->item();
    // A missing item, picture or address, or an empty address, clears the loader, leaving just the
    // tile's ground.
    if (!image || !*image || !(*image)->thumbUrl || (*image)->thumbUrl->empty()) {
        mPicture->clearSource();
        return;
    }
    mPicture->setSource(*(*image)->thumbUrl);
}

void GalleryThumbRenderer::describeAccessible(
    kit::access::AccessibleDescription& description) const {
    BaseListRenderer::describeAccessible(description);
    const auto* image = this->item();
    const std::string caption = image && *image ? (*image)->caption.value_or("") : std::string{};
    // Without an owning list the count is 0, and a missing caption is passed as empty text.
    const int count = owner() ? static_cast<int>(owner()->itemCount()) : 0;
    description.name = AccessibleNames::galleryPicture(index(), count, caption);
}

}  // namespace app
