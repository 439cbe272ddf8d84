/*
 * Builds a menu row's arrow, picture and title once, fills them from the menu item in commitData
 * and places them from right to left in preLayout. A change of the fan switches marks the data
 * invalid, so that the picture is judged again against the spoiler setting. The title's wrapped
 * height feeds back into the row's minimum height, so layout has to measure the text before it can
 * settle the row.
 */
#include "views/renderers/menu/MainMenuItemRenderer.h"

#include <cmath>

#include "AppTheme.h"
#include "Globals.h"
#include "controls/LocalImageLoader.h"
#include "kit/Image.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/access/Accessible.h"
#include "managers/Assets.h"
#include "managers/FanSwitches.h"
#include "models/MenuModel.h"
#include "models/vo/MenuItem.h"

namespace app {

MainMenuItemRenderer::MainMenuItemRenderer() {
    setStyleName(AppTheme::STYLE_MENU_RENDERER);
    setQuickHitAreaEnabled(true);
    // Room for the picture with a gap above and below: 36 + 2 * 12 = 60.
    setMinHeight(IMAGE_SIZE + 2 * GAP);
    // A row of the menu opens what it names: a button, read by its title.
    accessible().setRole(kit::access::AccessibleRole::Button);
}

void MainMenuItemRenderer::initialize() {
    auto arrow = std::make_unique<kit::Image>(Assets::getTexture(AppTheme::ASSET_ICON_ARROW_RIGHT));
    arrow->readjustSize();
    arrow->setTouchable(false);
    mArrow = addChild(std::move(arrow));
    auto image = std::make_unique<LocalImageLoader>();
    image->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    image->setSize(IMAGE_SIZE, IMAGE_SIZE);
    image->setTouchable(false);
    mImage = addChild(std::move(image));
    auto title = std::make_unique<kit::TextFieldTextRenderer>();
    title->setStyleName(AppTheme::STYLE_MENU_RENDERER_TITLE);
    title->setIsHtmlText(true);
    title->setWordWrap(true);
    title->setTouchable(false);
    mTitle = addChild(std::move(title));
    // The listener captures this row, so its connection is kept in a member beside the views it
    // refreshes.
    mSwitchesChange = FanSwitches::instance().addEventListener(
        FanSwitches::EVENT_CHANGE, [this](kit::Event&) { invalidate(INVALIDATION_FLAG_DATA); });
}

void MainMenuItemRenderer::commitData() {
    const auto* item = this->item();
    if (!item || !*item) {
        return;
    }
    const MenuItem& menuItem = **item;
    // The live scores' picture is a score: hidden while the fan keeps results hidden.
    const bool spoiler =
        menuItem.contentType == MenuModel::CONTENT_SCORES && FanSwitches::instance().spoilerSafe();
    if (menuItem.image.empty() || spoiler) {
        // The source is dropped as well as hidden, so a row that is given another item does not
        // keep the former picture.
        mImage->clearSource();
        mImage->setVisible(false);
    } else {
        mImage->setVisible(true);
        mImage->setSource(Globals::FILE_BASE_URL() + menuItem.image);
    }
    std::string text;
    if (!menuItem.title.empty()) {
        text += "<b>" + menuItem.title + "</b>";
    }
    if (!menuItem.subTitle.empty()) {
        text +=
            "<br/><font weight=\"normal\" size=\"14\" color=\"0\">" + menuItem.subTitle + "</font>";
    }
    mTitle->setText(text);
    // Assistive technology gets the plain strings, without the markup built for the title view.
    accessible().setName(menuItem.title);
    accessible().setDescription(menuItem.subTitle);
}

void MainMenuItemRenderer::preLayout() {
    // Every state other than up takes the active colour.
    mArrow->setColor(currentState() == STATE_UP ? ARROW_UP_COLOR : ARROW_ACTIVE_COLOR);
    // With a width of 320 and an arrow 10 wide, the arrow stands at 298, the picture at 250 and
    // the title gets 226.
    const double arrowX = width() - GAP - mArrow->width();
    mArrow->setPosition(arrowX, std::floor((height() - mArrow->height()) / 2));
    const double imageX = arrowX - GAP - IMAGE_SIZE;
    mImage->setPosition(imageX, std::floor((height() - IMAGE_SIZE) / 2));
    // The picture's column stays reserved even when the picture is hidden, so the title's width
    // does not depend on it; a very narrow row gives 0, not a negative width.
    mTitle->setWidth(std::max(0.0, imageX - GAP - GAP));
    // The title must be laid out at its new width before its height is read below.
    mTitle->validate();
    mTitle->setPosition(GAP, std::floor((height() - mTitle->height()) / 2));
    // The row grows with a title that wraps.
    setMinHeight(std::max(IMAGE_SIZE + 2 * GAP, mTitle->height() + 2 * GAP));
}

}  // namespace app
