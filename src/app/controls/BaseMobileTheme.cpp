/*
 * Prepares the text formats and textures that controls share, then registers a default style
 * function for several kinds of control. Those functions run later, when a control is styled, and
 * read the theme's members at that moment. The theme therefore has to stay alive as long as they
 * are registered. The protected helpers hold the looks that a subclass can reuse with its own
 * tints.
 */
#include "controls/BaseMobileTheme.h"

#include "kit/Header.h"
#include "kit/Label.h"
#include "kit/PageIndicator.h"
#include "kit/ProgressBar.h"
#include "kit/SimpleScrollBar.h"
#include "kit/StyleNameFunctionStyleProvider.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/ToggleButton.h"
#include "managers/Environment.h"

namespace app {

namespace {
// The kit's button skins stretch between these edges.
const kit::Rectangle BUTTON_GRID{4, 4, 14, 14};
}  // namespace

// The registered style functions hold a bare `this`; clearing the providers keeps a control styled
// later from calling into a destroyed theme.
BaseMobileTheme::~BaseMobileTheme() {
    kit::StyleNameFunctionStyleProvider::clearAllGlobalStyleProviders();
}

// The steps are virtual and the base constructor doesn't run them, because a call from there would
// not reach a subclass's overrides. A subclass has to call this itself.
void BaseMobileTheme::initialize() {
    initializeFonts();
    initializeTextures();
    initializeStyleProviders();
}

kit::TextFormat BaseMobileTheme::format(const char* font, float size, bool bold,
                                        std::uint32_t color) {
    kit::TextFormat f;
    f.font = font;
    // At the standard text size the product is the size itself, to the bit.
    f.markupScale = static_cast<float>(Environment::textScale());
    // At a text scale of 1.5, size 14 becomes 21. The scale is read on each call, so a format that
    // is already stored keeps the scale it was made with.
    f.size = size * f.markupScale;
    f.bold = bold;
    f.color = color;
    return f;
}

std::unique_ptr<kit::Quad> BaseMobileTheme::square(double size, std::uint32_t color, double alpha) {
    auto quad = std::make_unique<kit::Quad>(size, size, color);
    quad->setAlpha(alpha);
    return quad;
}

// Without an atlas the result is null, so a theme can be built with no atlas and its texture
// members then stay null.
std::shared_ptr<const kit::Texture> BaseMobileTheme::atlasTexture(const char* name) const {
    return mAtlas ? mAtlas->getTexture(name) : nullptr;
}

void BaseMobileTheme::initializeFonts() {
    mRegularFormat = format(REGULAR_FONT_NAME, 14, false, 0x3E4146);
    mBoldFormat = format(BOLD_FONT_NAME, 14, true, 0x3E4146);
}

void BaseMobileTheme::initializeTextures() {
    mButtonUpTexture = atlasTexture("button-up-skin");
    mButtonDownTexture = atlasTexture("button-down-skin");
    mButtonDisabledTexture = atlasTexture("button-disabled-skin");
    mHeaderBackgroundTexture = atlasTexture("header-background-skin");
    mVerticalThumbTexture = atlasTexture("vertical-scroll-bar-thumb-skin");
    mHorizontalThumbTexture = atlasTexture("horizontal-scroll-bar-thumb-skin");
    mPageIndicatorNormalTexture = atlasTexture("page-indicator-normal-skin");
    mPageIndicatorSelectedTexture = atlasTexture("page-indicator-selected-skin");
    mBackgroundTexture = atlasTexture("background-skin");
}

void BaseMobileTheme::setBaseButtonStyles(kit::Button& button) const {
    button.setPadding(SMALL_GUTTER_SIZE);
    button.setGap(SMALL_GUTTER_SIZE);
    // However short its label, a button is asked to be at least 28 by 28.
    button.setMinWidth(CONTROL_SIZE);
    button.setMinHeight(CONTROL_SIZE);
}

void BaseMobileTheme::setScrollerStyles(kit::Scroller& scroller, bool ios) const {
    // The scroller gets factories rather than bars, so each call makes a new bar that the caller
    // owns. They capture nothing and don't depend on the theme's lifetime. The direction is set at
    // creation because setScrollBarStyles() picks the thumb by it.
    scroller.setHorizontalScrollBarFactory([] {
        auto bar = std::make_unique<kit::SimpleScrollBar>();
        bar->setDirection(kit::SimpleScrollBar::Direction::Horizontal);
        return bar;
    });
    scroller.setVerticalScrollBarFactory([] {
        auto bar = std::make_unique<kit::SimpleScrollBar>();
        bar->setDirection(kit::SimpleScrollBar::Direction::Vertical);
        return bar;
    });
    // Off iOS the edges don't give: no throw elasticity, no elastic edges, and a snap of 0.1
    // instead of 0.5.
    scroller.setThrowElasticity(ios ? 0.05 : 0);
    scroller.setElasticSnapDuration(ios ? 0.5 : 0.1);
    scroller.setHasElasticEdges(ios);
}

namespace {
std::unique_ptr<kit::Image> tinted(const std::shared_ptr<const kit::Texture>& texture,
                                   std::optional<std::uint32_t> tint) {
    auto image = std::make_unique<kit::Image>(texture);
    // An absent tint leaves the image's own colour alone. Zero is a real tint, which is why the
    // parameter is optional instead of using 0 for "none".
    if (tint) {
        image->setColor(*tint);
    }
    return image;
}
}  // namespace

void BaseMobileTheme::setScrollBarStyles(kit::SimpleScrollBar& bar,
                                         std::optional<std::uint32_t> thumbTint) const {
    // The direction is read once, here, so it must be set before the bar is styled.
    bool horizontal = bar.direction() == kit::SimpleScrollBar::Direction::Horizontal;
    bar.setThumbSkin(
        tinted(horizontal ? mHorizontalThumbTexture : mVerticalThumbTexture, thumbTint));
    bar.setThickness(SCROLL_BAR_THICKNESS);
}

void BaseMobileTheme::setPageIndicatorStyles(kit::PageIndicator& indicator,
                                             std::optional<std::uint32_t> symbolTint) const {
    indicator.setGap(SMALL_GUTTER_SIZE / 2);
    indicator.setPadding(SMALL_GUTTER_SIZE / 2);
    // The indicator can call these factories long after styling, and each call reads the texture
    // through `this`, so the theme must still exist then. The tint is copied into them.
    indicator.setNormalSymbolFactory(
        [this, symbolTint] { return tinted(mPageIndicatorNormalTexture, symbolTint); });
    indicator.setSelectedSymbolFactory(
        [this, symbolTint] { return tinted(mPageIndicatorSelectedTexture, symbolTint); });
}

void BaseMobileTheme::initializeStyleProviders() {
    kit::Button::globalStyleProvider().setDefaultStyleFunction([this](kit::Control& control) {
        // The cast is unchecked: it relies on this provider serving buttons only. The same holds
        // for the other style functions below.
        auto& button = static_cast<kit::Button&>(control);
        setBaseButtonStyles(button);
        // Each button gets a skin of its own, while the textures behind it are shared. A state
        // with no texture set here is left to the skin's default, the "up" texture.
        auto skin = std::make_unique<kit::ImageSkin>(mButtonUpTexture);
        skin->setTextureForState(kit::Button::STATE_DOWN, mButtonDownTexture);
        skin->setTextureForState(kit::Button::STATE_DISABLED, mButtonDisabledTexture);
        skin->setScale9Grid(BUTTON_GRID);
        button.setDefaultSkin(std::move(skin));
    });
    // Toggle buttons receive only the shared metrics here, no skin.
    kit::ToggleButton::globalStyleProvider().setDefaultStyleFunction(
        [this](kit::Control& control) { setBaseButtonStyles(static_cast<kit::Button&>(control)); });
    // One function serves both text renderers, through their common base class. It reads the
    // regular format when a control is styled, not now.
    auto textDefaults = [this](kit::Control& control) {
        static_cast<kit::BaseTextRenderer&>(control).setTextFormat(mRegularFormat);
    };
    kit::TextBlockTextRenderer::globalStyleProvider().setDefaultStyleFunction(textDefaults);
    kit::TextFieldTextRenderer::globalStyleProvider().setDefaultStyleFunction(textDefaults);
    kit::SimpleScrollBar::globalStyleProvider().setDefaultStyleFunction(
        [this](kit::Control& control) {
            setScrollBarStyles(static_cast<kit::SimpleScrollBar&>(control), std::nullopt);
        });
    kit::PageIndicator::globalStyleProvider().setDefaultStyleFunction(
        [this](kit::Control& control) {
            setPageIndicatorStyles(static_cast<kit::PageIndicator&>(control), std::nullopt);
        });
}

}  // namespace app
