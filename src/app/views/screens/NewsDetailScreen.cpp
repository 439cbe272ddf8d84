#include "views/screens/NewsDetailScreen.h"

#include "AppTheme.h"
#include "controls/LinkTextField.h"
#include "controls/LocalImageLoader.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/Spacer.h"
#include "managers/Locale.h"
#include "managers/ScreenProperty.h"
#include "managers/URI.h"
#include "tools/highlightHyperlinks.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

namespace {

// Below `previous` with the side margins of the article.
void stackBelow(kit::Control& control, kit::DisplayObject* previous, double top, double gap,
                bool rightMargin = true) {
    setAnchorLayoutData(control, top, rightMargin ? gap : kit::AnchorLayoutData::UNSET,
                        kit::AnchorLayoutData::UNSET, gap);
    if (previous) {
        static_cast<kit::AnchorLayoutData*>(control.layoutData())
            ->setTopAnchorDisplayObject(previous);
    }
}

}  // namespace

void NewsDetailScreen::setNews(NewsPtr news) {
    if (news == mNews) {
        return;
    }
    mNews = std::move(news);
    invalidate(INVALIDATION_FLAG_DATA);
}

std::optional<std::string> NewsDetailScreen::getHeaderTitle() const {
    return Locale::getString("label_newsreader");
}

std::optional<kit::Properties> NewsDetailScreen::saveInstanceState() {
    // Another article may be registered under this screen's id by the time it comes back.
    kit::Properties state;
    if (mNews) {
        state[ScreenProperty::NEWS] = mNews;
    }
    return state;
}

void NewsDetailScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* news = kit::property<NewsPtr>(properties, ScreenProperty::NEWS)) {
        setNews(*news);
    }
}

void NewsDetailScreen::initialize() {
    BaseScreen::initialize();
    const double gap = AppTheme::GAP_LARGE();
    mContainer = addVerticalScrollContainer();

    auto picture = std::make_unique<LocalImageLoader>();
    picture->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    stackBelow(*picture, nullptr, gap, gap);
    mPicture = mContainer->addChild(std::move(picture));

    auto label = [&](const char* style, kit::DisplayObject* previous) {
        auto text = std::make_unique<kit::Label>();
        text->setStyleName(style);
        text->setWordWrap(true);
        stackBelow(*text, previous, VIEW_GAP, gap);
        return mContainer->addChild(std::move(text));
    };
    mHeadline = label(AppTheme::STYLE_TEXT_EXTRA_LARGE, mPicture);
    mDate = label(AppTheme::STYLE_TEXT_LARGE, mHeadline);

    auto body = std::make_unique<LinkTextField>();
    body->setStyleName(AppTheme::STYLE_TEXT_MEDIUM);
    body->setWordWrap(true);
    stackBelow(*body, mDate, VIEW_GAP, gap);
    mBody = mContainer->addChild(std::move(body));
    mLinkTriggered = mBody->addEventListener(LinkTextField::EVENT_TRIGGERED, [](kit::Event& event) {
        if (const auto* link = std::any_cast<std::string>(&event.data())) {
            URI::handleUri(*link);
        }
    });

    auto button = std::make_unique<kit::Button>();
    button->setStyleName(AppTheme::STYLE_LINK_BUTTON);
    button->setLabel(Locale::getString("label_further_information"));
    button->setVisible(false);
    button->setIncludeInLayout(false);
    stackBelow(*button, mBody, VIEW_GAP, gap, false);
    mFurtherInformation = mContainer->addChild(std::move(button));
    mFurtherTriggered =
        mFurtherInformation->addEventListener(kit::Button::EVENT_TRIGGERED, [this](kit::Event&) {
            if (mNews) {
                URI::handleUri(mNews->link);
            }
        });

    auto spacer = std::make_unique<kit::Spacer>();
    spacer->setHeight(gap);
    stackBelow(*spacer, mBody, 0, 0);
    mSpacer = mContainer->addChild(std::move(spacer));
}

void NewsDetailScreen::draw() {
    if (isInvalid(INVALIDATION_FLAG_DATA) && mNews) {
        const double gap = AppTheme::GAP_LARGE();
        mPicture->setHeight((width() - 2 * gap) * PICTURE_RATIO);
        if (mNews->largeImageUrl && !mNews->largeImageUrl->empty()) {
            mPicture->setSource(*mNews->largeImageUrl);
        } else {
            mPicture->clearSource();
        }
        mHeadline->setText(mNews->title.value_or(""));
        mDate->setText(mNews->date.value_or(""));
        mBody->setText(
            highlightHyperlinks(mNews->fulltext.value_or(""), AppTheme::COLOR_ACCENT, true)
                .value_or(""));
        mFurtherInformation->setVisible(false);
    }
    BaseScreen::draw();
}

}  // namespace app
