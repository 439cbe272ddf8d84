/*
 * Fills the tablet home screen with one cropped image and swaps its texture as the stage turns
 * between portrait and landscape.
 */
#include "views/screens/TabletHomeScreen.h"

#include "kit/ImageLoader.h"
#include "kit/Stage.h"
#include "managers/Assets.h"
#include "models/MenuModel.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

TabletHomeScreen::TabletHomeScreen() {
    setMenuItem(MenuModel::instance().tabletHomeMenuItem());
}

void TabletHomeScreen::initialize() {
    BaseScreen::initialize();
    auto image = std::make_unique<kit::ImageLoader>();
    image->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    setAnchorLayoutData(*image, 0, 0, 0, 0);
    mKeyVisual = addChild(std::move(image));
}

void TabletHomeScreen::draw() {
    if (isInvalid(INVALIDATION_FLAG_SIZE) && stage()) {
        const bool landscape = stage()->stageWidth() > stage()->stageHeight();
        std::string name = Assets::keyVisualName(!landscape);
        // Resizing within one orientation gives the same name, so the texture is fetched only on a
        // change: 1024 by 768 takes the landscape one, a square stage the portrait one.
        if (name != mKeyVisualName) {
            mKeyVisualName = name;
            mKeyVisual->setSource(Assets::getTexture(name));
        }
    }
    BaseScreen::draw();
}

}  // namespace app
