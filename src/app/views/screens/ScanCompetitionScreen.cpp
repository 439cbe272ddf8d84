/*
 * Builds a scrolling page with a logo, three texts and a button that starts the scanner, and gives
 * the scanner up when the screen goes. initialize() hangs each child under the one made before it,
 * so the order of creation is the order on the page. draw() sets the logo's height again whenever
 * the size changes. The scanner is one shared instance; mDisposed keeps dispose() and the
 * destructor from both releasing it for the same screen.
 */
#include "views/screens/ScanCompetitionScreen.h"

#include "AppTheme.h"
#include "kit/AnchorLayout.h"
#include "kit/Button.h"
#include "kit/ImageLoader.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/Spacer.h"
#include "managers/Assets.h"
#include "managers/Locale.h"
#include "navigation/Scan.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

namespace {

constexpr double UNSET = kit::AnchorLayoutData::UNSET;

// Call this after setAnchorLayoutData() on the same control: the cast is unchecked and counts on
// anchor layout data being there.
void below(kit::Control& control, kit::DisplayObject* previous) {
    static_cast<kit::AnchorLayoutData*>(control.layoutData())->setTopAnchorDisplayObject(previous);
}

}  // namespace

ScanCompetitionScreen::~ScanCompetitionScreen() {
    // A screen dropped without dispose() still lets go of the camera.
    if (!mDisposed && Scan::hasInstance()) {
        Scan::instance().dispose();
    }
}

void ScanCompetitionScreen::dispose() {
    // A second call skips the scanner, which another screen may be using by then, but still
    // reaches the base class.
    if (!mDisposed) {
        mDisposed = true;
        mScanTriggered.disconnect();
        Scan::instance().dispose();
    }
    BaseScreen::dispose();
}

void ScanCompetitionScreen::initialize() {
    BaseScreen::initialize();
    const double gap = AppTheme::GAP_LARGE();
    auto container = std::make_unique<kit::ScrollContainer>();
    container->setLayout(std::make_unique<kit::AnchorLayout>());
    container->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    anchorBelowHeader(*container);
    mContainer = addChild(std::move(container));

    auto logo = std::make_unique<kit::ImageLoader>();
    logo->setScaleMode(kit::ImageLoader::ScaleMode::FillAndCrop);
    logo->setSource(Assets::getTexture(AppTheme::ASSET_ICON_LOGO()));
    setAnchorLayoutData(*logo, gap, gap, UNSET, gap);
    mLogo = mContainer->addChild(std::move(logo));

    // Each text takes the full width between the side gaps and hangs VIEW_GAP under the control
    // passed as previous. The returned pointer becomes the previous of the next call, so these
    // calls cannot be reordered without changing the page.
    auto label = [&](const char* style, const char* key, kit::DisplayObject* previous) {
        auto text = std::make_unique<kit::Label>();
        text->setStyleName(style);
        text->setWordWrap(true);
        text->setText(Locale::getString(key));
        setAnchorLayoutData(*text, VIEW_GAP, gap, UNSET, gap);
        below(*text, previous);
        return mContainer->addChild(std::move(text));
    };
    mHeadline = label(AppTheme::STYLE_TEXT_EXTRA_LARGE, "text_scan_competition_headline", mLogo);
    mSubline = label(AppTheme::STYLE_TEXT_LARGE, "text_scan_competition_subline", mHeadline);
    mBody = label(AppTheme::STYLE_TEXT_MEDIUM, "text_scan_competition_body", mSubline);

    auto button = std::make_unique<kit::Button>();
    button->setStyleName(AppTheme::STYLE_DEFAULT_BUTTON);
    button->setLabel(Locale::getString("label_button_scan"));
    setAnchorLayoutData(*button, gap, UNSET, UNSET, UNSET, 0);
    below(*button, mBody);
    mScanButton = mContainer->addChild(std::move(button));
    mScanTriggered = mScanButton->addEventListener(kit::Button::EVENT_TRIGGERED,
                                                   [](kit::Event&) { Scan::instance().scan(); });

    // The gap above the spacer is the whole trailing gap; the spacer only carries it.
    auto spacer = std::make_unique<kit::Spacer>();
    spacer->setHeight(0);
    setAnchorLayoutData(*spacer, gap, UNSET, UNSET, 0);
    below(*spacer, mScanButton);
    mSpacer = mContainer->addChild(std::move(spacer));
}

void ScanCompetitionScreen::draw() {
    if (isInvalid(INVALIDATION_FLAG_SIZE) && mLogo) {
        // The logo fills the width between the side gaps and keeps its aspect ratio.
        const auto& texture = Assets::getTexture(AppTheme::ASSET_ICON_LOGO());
        const double logoWidth = width() - 2 * AppTheme::GAP_LARGE();
        // Without a texture, or on a screen narrower than its two gaps, the height stays as it
        // was; this also rules out a division by zero. With a gap of 20, a width of 360 and a
        // texture of 640 by 200, the logo is 320 wide and 320 * 200 / 640 = 100 high.
        if (texture && texture->width() > 0 && logoWidth > 0) {
            mLogo->setHeight(logoWidth * texture->height() / texture->width());
        }
    }
    BaseScreen::draw();
}

}  // namespace app
