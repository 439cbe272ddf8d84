#include "views/renderers/GalleryThumbRenderer.h"

#include "controls/LocalImageLoader.h"
#include "kit/AnchorLayout.h"
#include "models/vo/GalleryImage.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

void GalleryThumbRenderer::initialize() {
    BaseListRenderer::initialize();
    setLayout(std::make_unique<kit::AnchorLayout>());
    auto picture = std::make_unique<LocalImageLoader>();
    picture->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    setAnchorLayoutData(*picture, 0, 0, 0, 0);
    mPicture = addChild(std::move(picture));
}

void GalleryThumbRenderer::onRecycled() {
    if (mPicture) {
        mPicture->clearSource();
    }
}

void GalleryThumbRenderer::commitData() {
    const auto* image = this->item();
    if (!image || !*image || !(*image)->thumbUrl || (*image)->thumbUrl->empty()) {
        mPicture->clearSource();
        return;
    }
    mPicture->setSource(*(*image)->thumbUrl);
}

}  // namespace app
