/*
 * Shows one page of a teaser, whose picture is held back until showPicture is called. Both
 * showPicture and commitData end in applySource, so the picture appears whichever comes first, the
 * item or the permission to load.
 */
#include "views/renderers/menu/TeaserMenuItemInnerRenderer.h"

#include <cmath>

#include "Globals.h"
#include "controls/LocalImageLoader.h"
#include "kit/Stage.h"
#include "managers/Environment.h"

namespace app {

TeaserMenuItemInnerRenderer::TeaserMenuItemInnerRenderer(double width) {
    setTouchable(true);
    // A width of 375 gives 375 * 0.5625 = 210.9, rounded down to 210.
    setSize(width, std::floor(width * ASPECT));
}

double TeaserMenuItemInnerRenderer::pageWidth(const kit::Stage* stage) {
    if (Environment::isTablet()) {
        return TABLET_WIDTH;
    }
    return stage ? std::floor(stage->stageWidth()) : TABLET_WIDTH;
}

void TeaserMenuItemInnerRenderer::initialize() {
    auto image = std::make_unique<LocalImageLoader>();
    image->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    image->setSize(width(), height());
    image->setTouchable(false);
    mImage = addChild(std::move(image));
}

void TeaserMenuItemInnerRenderer::showPicture() {
    if (mShowsPicture) {
        return;
    }
    // Never reset, so items that arrive later load at once.
    mShowsPicture = true;
    applySource();
}

void TeaserMenuItemInnerRenderer::commitData() {
    applySource();
}

void TeaserMenuItemInnerRenderer::applySource() {
    // showPicture may be called before initialize has made the image; commitData then applies the
    // source.
    if (!mImage) {
        return;
    }
    const auto* source = this->item();
    if (!source || source->empty() || !mShowsPicture) {
        mImage->clearSource();
        return;
    }
    mImage->setSource(Globals::FILE_BASE_URL() + *source);
}

}  // namespace app
