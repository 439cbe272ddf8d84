#include "views/screens/ContentScreen.h"

#include "AppTheme.h"
#include "Globals.h"
#include "controls/LinkTextField.h"
#include "controls/LocalImageLoader.h"
#include "kit/AnchorLayout.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/Spacer.h"
#include "managers/Locale.h"
#include "managers/ScreenNavigator.h"
#include "managers/URI.h"
#include "tools/highlightHyperlinks.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

namespace {

constexpr const char* SCAN_SCHEME = "scan://";
constexpr double UNSET = kit::AnchorLayoutData::UNSET;

kit::AnchorLayoutData& anchors(kit::Control& control) {
    return *static_cast<kit::AnchorLayoutData*>(control.layoutData());
}

// Below `previous` (from the top when none) with the page's side margins.
void stackBelow(kit::Control& control, kit::DisplayObject* previous, double top, double gap) {
    setAnchorLayoutData(control, top, gap, UNSET, gap);
    anchors(control).setTopAnchorDisplayObject(previous);
}

}  // namespace

std::optional<std::string> ContentScreen::pictureOf(const MenuItem& item) {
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
    BaseScreen::initialize();
    const double gap = AppTheme::GAP_LARGE();
    auto container = std::make_unique<kit::ScrollContainer>();
    container->setLayout(std::make_unique<kit::AnchorLayout>());
    container->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    anchorBelowHeader(*container);
    mContainer = addChild(std::move(container));

    auto picture = std::make_unique<LocalImageLoader>();
    stackBelow(*picture, nullptr, gap, gap);
    mPicture = mContainer->addChild(std::move(picture));

    auto label = [&](const char* style, kit::DisplayObject* previous) {
        auto text = std::make_unique<kit::Label>();
        text->setStyleName(style);
        text->setWordWrap(true);
        stackBelow(*text, previous, VIEW_GAP, gap);
        return mContainer->addChild(std::move(text));
    };
    mTitle = label(AppTheme::STYLE_TEXT_EXTRA_LARGE, mPicture);
    mSubTitle = label(AppTheme::STYLE_TEXT_LARGE, mTitle);

    auto body = std::make_unique<LinkTextField>();
    body->setStyleName(AppTheme::STYLE_TEXT_MEDIUM);
    body->setWordWrap(true);
    stackBelow(*body, mSubTitle, VIEW_GAP, gap);
    mBody = mContainer->addChild(std::move(body));
    mLinkTriggered = mBody->addEventListener(LinkTextField::EVENT_TRIGGERED, [](kit::Event& event) {
        if (const auto* link = std::any_cast<std::string>(&event.data())) {
            URI::handleUri(*link);
        }
    });

    auto button = std::make_unique<kit::Button>();
    button->setVisible(false);
    button->setIncludeInLayout(false);
    setAnchorLayoutData(*button, VIEW_GAP);
    anchors(*button).setTopAnchorDisplayObject(mBody);
    mLinkButton = mContainer->addChild(std::move(button));
    mButtonTriggered =
        mLinkButton->addEventListener(kit::Button::EVENT_TRIGGERED, [this](kit::Event&) {
            if (menuItem()) {
                URI::handleUri(menuItem()->contentLink);
            }
        });

    auto spacer = std::make_unique<kit::Spacer>();
    spacer->setHeight(gap);
    stackBelow(*spacer, mBody, 0, 0);
    mSpacer = mContainer->addChild(std::move(spacer));
}

void ContentScreen::draw() {
    if (isInvalid(INVALIDATION_FLAG_DATA) && menuItem()) {
        showItem(*menuItem());
    }
    BaseScreen::draw();
}

void ContentScreen::showItem(const MenuItem& item) {
    if (auto source = pictureOf(item)) {
        mPicture->setSource(*source);
    } else {
        mPicture->clearSource();
    }
    mTitle->setText(item.contentTitle);
    const bool hasSubTitle = !item.contentSubTitle.empty();
    mSubTitle->setText(item.contentSubTitle);
    mSubTitle->setVisible(hasSubTitle);
    mSubTitle->setIncludeInLayout(hasSubTitle);
    anchors(*mBody).setTopAnchorDisplayObject(hasSubTitle ? mSubTitle : mTitle);
    // The content's HTML body is not shown: the details are the page's text.
    mBody->setText(
        highlightHyperlinks(item.contentDetails, AppTheme::COLOR_ACCENT, true).value_or(""));
    showLinkButton(item.contentLink);
}

void ContentScreen::showLinkButton(const std::string& link) {
    const bool hasLink = !link.empty();
    mLinkButton->setVisible(hasLink);
    mLinkButton->setIncludeInLayout(hasLink);
    anchors(*mSpacer).setTopAnchorDisplayObject(
        hasLink ? static_cast<kit::DisplayObject*>(mLinkButton) : mBody);
    anchors(*mSpacer).setTop(hasLink ? AppTheme::GAP_LARGE() : 0);
    if (!hasLink) {
        return;
    }
    auto& data = anchors(*mLinkButton);
    if (isScanLink(link)) {
        mLinkButton->setStyleName(AppTheme::STYLE_DEFAULT_BUTTON);
        mLinkButton->setLabel(Locale::getString("label_button_scan"));
        data.setLeft(UNSET);
        data.setHorizontalCenter(0);
    } else {
        mLinkButton->setStyleName(AppTheme::STYLE_LINK_BUTTON);
        mLinkButton->setLabel(Locale::getString("label_further_information"));
        data.setHorizontalCenter(UNSET);
        data.setLeft(AppTheme::GAP_LARGE());
    }
}

void ContentScreen::dispose() {
    // Releases the code scanner a scan link may have started (not while the app goes down).
    if (ScreenNavigator::hasInstance()) {
        if (auto& release = ScreenNavigator::instance().actions().disposeScanner) {
            release();
        }
    }
    BaseScreen::dispose();
}

}  // namespace app
