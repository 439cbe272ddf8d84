/*
 * Builds a scrolling article page as a chain of views, each anchored below the one before it.
 * initialize() makes them once, with the sub-title in the chain and the link button out of it.
 * showSubTitle() and showLinkButton() then hide or show a view and re-anchor the one after it, so
 * they may only be called after initialize(). A link tapped in the body goes to the navigation, a
 * tap on the button to onLinkButton().
 */
#include "views/screens/BaseArticleScreen.h"

#include "AppTheme.h"
#include "controls/LinkTextField.h"
#include "controls/LocalImageLoader.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/Spacer.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

namespace {

constexpr double UNSET = kit::AnchorLayoutData::UNSET;

// The cast is unchecked: the control must already carry anchor layout data, as it does after
// setAnchorLayoutData().
kit::AnchorLayoutData& anchors(kit::Control& control) {
    return *static_cast<kit::AnchorLayoutData*>(control.layoutData());
}

// Below `previous` (from the top when none), `gap` from the left and, unless `left` only,
// from the right.
void stackBelow(kit::Control& control, kit::DisplayObject* previous, double top, double gap,
                bool leftOnly = false) {
    // The sides run top, right, bottom, left, so `leftOnly` unsets the right one and the control
    // is not stretched to it.
    setAnchorLayoutData(control, top, leftOnly ? UNSET : gap, UNSET, gap);
    anchors(control).setTopAnchorDisplayObject(previous);
}

}  // namespace

void BaseArticleScreen::initialize() {
    BaseScreen::initialize();
    const double gap = AppTheme::GAP_LARGE();
    mContainer = addVerticalScrollContainer();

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
        if (const auto* link = event.dataAs<std::string>()) {
            navigation().handleUri(*link);
        }
    });

    auto button = std::make_unique<kit::Button>();
    button->setVisible(false);
    button->setIncludeInLayout(false);
    stackBelow(*button, mBody, VIEW_GAP, gap, true);
    mLinkButton = mContainer->addChild(std::move(button));
    mButtonTriggered = mLinkButton->addEventListener(kit::Button::EVENT_TRIGGERED,
                                                     [this](kit::Event&) { onLinkButton(); });

    auto spacer = std::make_unique<kit::Spacer>();
    spacer->setHeight(gap);
    // Hangs below the body, not the button, because the button starts out of the layout;
    // showLinkButton() moves it.
    stackBelow(*spacer, mBody, 0, 0);
    mSpacer = mContainer->addChild(std::move(spacer));
}

void BaseArticleScreen::showSubTitle(bool show) {
    mSubTitle->setVisible(show);
    mSubTitle->setIncludeInLayout(show);
    // The body has to follow a view that takes part in the layout. Only the anchor changes, so its
    // distance of VIEW_GAP stays the same below either view.
    anchors(*mBody).setTopAnchorDisplayObject(show ? mSubTitle : mTitle);
}

void BaseArticleScreen::showLinkButton(bool show) {
    mLinkButton->setVisible(show);
    mLinkButton->setIncludeInLayout(show);
    anchors(*mSpacer).setTopAnchorDisplayObject(show ? static_cast<kit::DisplayObject*>(mLinkButton)
                                                     : mBody);
}

}  // namespace app
