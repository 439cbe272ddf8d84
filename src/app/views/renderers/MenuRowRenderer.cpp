/*
 * Builds and lays out the picture, titles, arrow and favourite mark that the row types derived
 * from it fill. Their commitData hands values to setPicture and setTitles, which use the child
 * views unchecked, so initialize must have run first. Anchors place the picture and the titles,
 * while draw positions the arrow and the mark by hand after the layout pass. The picture size is
 * stored as well as applied, because the row's height and the mark's place are worked out from it.
 */
#include "views/renderers/MenuRowRenderer.h"

#include "AppTheme.h"
#include "controls/LocalImageLoader.h"
#include "kit/AnchorLayout.h"
#include "kit/Image.h"
#include "kit/Stage.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/text/Utf8.h"
#include "managers/Assets.h"
#include "managers/Environment.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

MenuRowRenderer::MenuRowRenderer(const Shape& shape)
    : mShape(shape),
      mIsTablet(shape.tablet),
      mPictureWidth(shape.pictureWidth),
      mPictureHeight(shape.pictureHeight) {
    setStyleName(AppTheme::STYLE_MENU_RENDERER);
    setQuickHitAreaEnabled(true);
    setLayout(std::make_unique<kit::AnchorLayout>());
}

void MenuRowRenderer::initialize() {
    auto arrow = std::make_unique<kit::Image>(Assets::getTexture(AppTheme::ASSET_ICON_ARROW_RIGHT));
    arrow->readjustSize();
    arrow->setTouchable(false);
    mArrowView = addChild(std::move(arrow));

    auto image = std::make_unique<LocalImageLoader>();
    image->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    image->setTouchable(false);
    mImageView = addChild(std::move(image));

    auto title = std::make_unique<kit::TextFieldTextRenderer>();
    title->setStyleName(AppTheme::STYLE_MENU_RENDERER_TITLE);
    title->setIsHtmlText(true);
    title->setWordWrap(true);
    title->setTouchable(false);
    mTitleView = addChild(std::move(title));
    setPictureSize(mPictureWidth, mPictureHeight);
}

// Before initialize this just stores the size, which initialize applies as its last step. The
// row's minimum height is the picture's plus a gap above and below: 71 + 2 * 12 = 95 on a phone,
// 134 + 24 = 158 on a tablet.
void MenuRowRenderer::setPictureSize(double width, double height) {
    mPictureWidth = width;
    mPictureHeight = height;
    if (!mImageView) {
        return;
    }
    mImageView->setSize(width, height);
    setAnchorLayoutData(*mImageView, GAP, kit::AnchorLayoutData::UNSET,
                        kit::AnchorLayoutData::UNSET, mIsTablet ? 0 : GAP);
    setMinHeight(height + 2 * GAP);
    const double arrowWidth = mArrowView ? mArrowView->width() : 0;
    setAnchorLayoutData(*mTitleView, kit::AnchorLayoutData::UNSET, GAP + arrowWidth + GAP,
                        kit::AnchorLayoutData::UNSET, GAP, kit::AnchorLayoutData::UNSET, 0);
    // The titles' left gap now counts from the picture, so they move along when its width changes.
    static_cast<kit::AnchorLayoutData*>(mTitleView->layoutData())
        ->setLeftAnchorDisplayObject(mImageView);
}

void MenuRowRenderer::preLayout() {
    if (!mArrowView) {
        return;
    }
    mArrowView->setColor(currentState() == STATE_UP ? ARROW_UP_COLOR : ARROW_ACTIVE_COLOR);
}

// The row's height is its picture's; only a larger-text setting makes it grow to hold its
// titles, once the layout has given them their width (the next pass takes the new height).
void MenuRowRenderer::growWithLargerText() {
    if (!(Environment::textScale() > Environment::MIN_TEXT_SCALE)) {
        return;
    }
    // With a picture 71 high, titles 90 high give 90 + 24 = 114, while titles 60 high leave the
    // usual 95.
    setMinHeight(std::max(mPictureHeight, mTitleView->height()) + 2 * GAP);
}

void MenuRowRenderer::draw() {
    BaseListRenderer::draw();
    growWithLargerText();
    // Placed after the layout pass: only then is the row's own height known.
    if (mArrowView) {
        mArrowView->setPosition(width() - GAP - mArrowView->width(),
                                std::floor((height() - mArrowView->height()) / 2));
    }
    if (mFavouriteMark && mImageView) {
        // Puts the mark's right edge 3 inside the picture's: at 12 + 106 - 3 = 115 on a phone.
        mFavouriteMark->setPosition(
            mImageView->x() + mPictureWidth - mFavouriteMark->width() - FAVOURITE_MARK_INSET,
            mImageView->y() + FAVOURITE_MARK_INSET);
    }
}

// The mark is made for the first favourite and afterwards only shown or hidden, so a reused row
// keeps one. The layout is invalidated because draw is what places it.
void MenuRowRenderer::setFavourite(bool favourite) {
    if (!favourite && !mFavouriteMark) {
        return;
    }
    if (!mFavouriteMark) {
        auto mark = std::make_unique<kit::Image>(Assets::getTexture(FAVOURITE_MARK));
        mark->readjustSize();
        mark->setTouchable(false);
        mFavouriteMark = addChild(std::move(mark));
    }
    mFavouriteMark->setVisible(favourite);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

// Counts decoded characters but remembers a byte position, so a multi-byte character is never
// split. With a limit of 50 the cut is noted after 47 characters: a title of 50 is returned whole,
// one of 51 becomes 47 plus "...". A limit below 3 never sets a cut and returns the title
// unchanged.
std::string MenuRowRenderer::shortenTitle(const std::string& title, int limit) {
    std::size_t pos = 0;
    int count = 0;
    std::size_t cut = std::string::npos;
    while (pos < title.size()) {
        if (count == limit - 3) {
            cut = pos;
        }
        kit::utf8::decode(title, pos);
        ++count;
    }
    if (count <= limit || cut == std::string::npos) {
        return title;
    }
    return title.substr(0, cut) + "...";
}

void MenuRowRenderer::onStageChanged(kit::Stage* previous) {
    BaseListRenderer::onStageChanged(previous);
    // Data is committed again so that setTitles can choose the limit by the real width; clearing
    // the flag first keeps this to once.
    if (stage() && mTitlesWithoutStage) {
        mTitlesWithoutStage = false;
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void MenuRowRenderer::setTitles(const std::optional<std::string>& title,
                                const std::optional<std::string>& subTitle) {
    std::string text;
    if (title && !title->empty()) {
        std::string shown = *title;
        if (!mIsTablet) {
            mTitlesWithoutStage = !stage();
            // Without a stage the width counts as 0, which selects the short limit of 50 for now.
            const double stageWidth = stage() ? stage()->stageWidth() : 0;
            shown = shortenTitle(
                shown, stageWidth <= NARROW_STAGE_WIDTH ? SHORT_TITLE_LIMIT : LONG_TITLE_LIMIT);
        }
        // The tags are added after shortening, so they neither count towards the limit nor get
        // cut.
        text += "<b>" + shown + "</b>";
    }
    if (subTitle && !subTitle->empty()) {
        text += "<br/><font weight=\"normal\" size=\"14\" color=\"0\">" + *subTitle + "</font>";
    }
    mTitleView->setText(text);
}

void MenuRowRenderer::setPicture(const std::optional<std::string>& url, bool hideWhenEmpty) {
    if (!url || url->empty()) {
        mImageView->clearSource();
        mImageView->setVisible(!hideWhenEmpty);
        return;
    }
    // A reused row may have been hidden by an earlier empty address.
    mImageView->setVisible(true);
    mImageView->setSource(*url);
}

}  // namespace app
