/*
 * Shows one article: setNews stores it and flags the data as invalid, and the next draw copies its
 * fields into the controls of the base article screen. The article arrives through applyProperties
 * under ScreenProperty::NEWS, and saveInstanceState writes it under the same key, so a screen that
 * comes back gets the same article.
 */
#include "views/screens/NewsDetailScreen.h"

#include "AppTheme.h"
#include "controls/LinkTextField.h"
#include "controls/LocalImageLoader.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "managers/Locale.h"
#include "tools/highlightHyperlinks.h"
#include "views/screens/ScreenProperty.h"

namespace app {

void NewsDetailScreen::setNews(NewsPtr news) {
    // Setting the article already held costs no redraw.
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
        kit::setProperty(state, ScreenProperty::NEWS, mNews);
    }
    return state;
}

void NewsDetailScreen::applyProperties(const kit::Properties& properties) {
    BaseArticleScreen::applyProperties(properties);
    if (const auto* news = kit::property(properties, ScreenProperty::NEWS)) {
        setNews(*news);
    }
}

void NewsDetailScreen::initialize() {
    BaseArticleScreen::initialize();
    picture()->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    linkButton()->setStyleName(AppTheme::STYLE_LINK_BUTTON);
    linkButton()->setLabel(Locale::getString("label_further_information"));
}

void NewsDetailScreen::onLinkButton() {
    if (mNews) {
        navigation().handleUri(mNews->link);
    }
}

void NewsDetailScreen::draw() {
    if (isInvalid(INVALIDATION_FLAG_DATA) && mNews) {
        const double gap = AppTheme::GAP_LARGE();
        // The height follows from the width left between the side gaps: with a width of 340 and a
        // gap of 20, 300 * 0.67 gives 201.
        picture()->setHeight((width() - 2 * gap) * PICTURE_RATIO);
        if (mNews->largeImageUrl && !mNews->largeImageUrl->empty()) {
            picture()->setSource(*mNews->largeImageUrl);
        } else {
            // Otherwise the picture of the article shown before would remain.
            picture()->clearSource();
        }
        headline()->setText(mNews->title.value_or(""));
        date()->setText(mNews->date.value_or(""));
        body()->setText(
            highlightHyperlinks(mNews->fulltext.value_or(""), AppTheme::COLOR_ACCENT, true)
                .value_or(""));
        linkButton()->setVisible(false);
    }
    // The base draws last, once the new texts and the picture height are in place.
    BaseArticleScreen::draw();
}

}  // namespace app
