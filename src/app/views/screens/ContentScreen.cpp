/*
 * Fills the article page from the screen's menu item. When the data is invalid, draw() hands the
 * item to showItem(), which sets the picture and texts and takes an empty sub-title or link out of
 * the layout. The link also decides the look of the button, and a tap passes it to the navigation.
 */
#include "views/screens/ContentScreen.h"

#include "AppTheme.h"
#include "Globals.h"
#include "controls/LinkTextField.h"
#include "controls/LocalImageLoader.h"
#include "kit/AnchorLayoutData.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Spacer.h"
#include "managers/Locale.h"
#include "tools/highlightHyperlinks.h"

namespace app {

namespace {

constexpr const char* SCAN_SCHEME = "scan://";
constexpr double UNSET = kit::AnchorLayoutData::UNSET;

kit::AnchorLayoutData& anchors(kit::Control& control) {
    return *static_cast<kit::AnchorLayoutData*>(control.layoutData());
}

}  // namespace

std::optional<std::string> ContentScreen::pictureOf(const MenuItem& item) {
    // Both tests are needed before front(): the list may be absent, or present but empty.
    if (item.contentImages && !item.contentImages->empty()) {
        return Globals::FILE_BASE_URL() + item.contentImages->front();
    }
    if (!item.image.empty()) {
        return Globals::FILE_BASE_URL() + item.image;
    }
    return std::nullopt;
}

bool ContentScreen::isScanLink(const std::string& link) {
    return link.find(SCAN_SCHEME) != std::string::npos;
}

void ContentScreen::initialize() {
    BaseArticleScreen::initialize();
    // An empty trailing gap, the large gap below the last view.
    spacer()->setHeight(0);
    // Changes the distance only; which view the spacer hangs below is still up to
    // showLinkButton().
    anchors(*spacer()).setTop(AppTheme::GAP_LARGE());
}

void ContentScreen::draw() {
    // Comes before the base draw, so that the new texts and anchors are in place by then. Without
    // a menu item the views keep what they have.
    if (isInvalid(INVALIDATION_FLAG_DATA) && menuItem()) {
        showItem(*menuItem());
    }
    BaseArticleScreen::draw();
}

void ContentScreen::showItem(const MenuItem& item) {
    if (auto source = pictureOf(item)) {
        picture()->setSource(*source);
    } else {
        // Otherwise the picture of an item shown earlier would stay.
        picture()->clearSource();
    }
    title()->setText(item.contentTitle);
    subTitle()->setText(item.contentSubTitle);
    showSubTitle(!item.contentSubTitle.empty());
    // The content's HTML body is not shown: the details are the page's text.
    body()->setText(
        highlightHyperlinks(item.contentDetails, AppTheme::COLOR_ACCENT, true).value_or(""));
    showLinkButton(!item.contentLink.empty());
    if (!item.contentLink.empty()) {
        styleLinkButton(item.contentLink);
    }
}

// The two looks use different anchors: a scan button is centred, another link's button sits at the
// large gap from the left. Each branch unsets the other's anchor, because the same button is kept
// when the item, and with it the kind of link, changes.
void ContentScreen::styleLinkButton(const std::string& link) {
    auto* button = linkButton();
    auto& data = anchors(*button);
    if (isScanLink(link)) {
        button->setStyleName(AppTheme::STYLE_DEFAULT_BUTTON);
        button->setLabel(Locale::getString("label_button_scan"));
        data.setLeft(UNSET);
        data.setHorizontalCenter(0);
    } else {
        button->setStyleName(AppTheme::STYLE_LINK_BUTTON);
        button->setLabel(Locale::getString("label_further_information"));
        data.setHorizontalCenter(UNSET);
        data.setLeft(AppTheme::GAP_LARGE());
    }
}

void ContentScreen::onLinkButton() {
    if (menuItem()) {
        navigation().handleUri(menuItem()->contentLink);
    }
}

void ContentScreen::dispose() {
    // Releases the code scanner a scan link may have started (not while the app goes down).
    if (auto* navigation = Navigation::installed()) {
        // The action may be unset, so it is tested before the call.
        if (auto& release = navigation->actions().disposeScanner) {
            release();
        }
    }
    BaseArticleScreen::dispose();
}

}  // namespace app
