/*
 * Builds the look of the app's controls on top of a base mobile theme: fonts and textures are
 * loaded into members, then style functions are registered with the style provider of each control
 * class. A provider later hands a control to the function stored for its style name, or to the
 * default one, and that function sets skins, icons, paddings and text formats on it. Fonts and
 * textures have to be loaded before the styles are registered, because some style functions copy a
 * format at that moment. Others capture the theme itself and read its members when a control is
 * styled, so the theme must outlive that use.
 */
#include "AppTheme.h"

#include <algorithm>

#include "controls/BaseGroupedListRenderer.h"
#include "controls/BaseListRenderer.h"
#include "controls/PullToRefreshButton.h"
#include "controls/PullToRefreshButtonIcon.h"
#include "controls/SectionHeaderRenderer.h"
#include "controls/Spinner.h"
#include "kit/Drawers.h"
#include "kit/GroupedList.h"
#include "kit/Header.h"
#include "kit/HorizontalLayout.h"
#include "kit/List.h"
#include "kit/PageIndicator.h"
#include "kit/ProgressBar.h"
#include "kit/ScrollContainer.h"
#include "kit/SimpleScrollBar.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/ToggleButton.h"
#include "managers/Assets.h"
#include "managers/Environment.h"

namespace app {

namespace {

using kit::StyleNameFunctionStyleProvider;

constexpr const char* HEADER_TITLE = "header-title";  // the common header's title
// Looked up by this exact text, so buttons that want the link look must carry the same name.
constexpr const char* LINK_BUTTON_NAME = "linkTextFieldButton";

// Registers a style under a name for one control type. The provider only knows kit::Control, so
// the wrapper casts down before calling the style; a control of another type that carries the name
// is left untouched instead of being misread.
template <typename T>
void on(StyleNameFunctionStyleProvider& provider, const char* name, std::function<void(T&)> style) {
    provider.setFunctionForStyleName(name, [style = std::move(style)](kit::Control& control) {
        if (auto* typed = dynamic_cast<T*>(&control)) {
            style(*typed);
        }
    });
}

// The unnamed counterpart of on(): the same checked cast, but stored as the provider's default
// style function.
template <typename T>
void byDefault(StyleNameFunctionStyleProvider& provider, std::function<void(T&)> style) {
    provider.setDefaultStyleFunction([style = std::move(style)](kit::Control& control) {
        if (auto* typed = dynamic_cast<T*>(&control)) {
            style(*typed);
        }
    });
}

// Used for the menu row title alone; the other two text field styles further down switch on
// embedded fonts themselves and leave anti-aliasing and grid fitting as they were.
void setTextFieldSettings(kit::TextFieldTextRenderer& field) {
    field.setEmbedFonts(true);
    field.setAntiAliasType("advanced");
    field.setGridFitType("pixel");
}

}  // namespace

// A function and not a constant because the value depends on the device: the form factor is asked
// at each call, so Environment must be set up before the first one.
double AppTheme::GAP_LARGE() {
    return Environment::isTablet() ? 24 : 18;
}

double AppTheme::GAP_EXTRA_LARGE() {
    return Environment::isTablet() ? 48 : 36;
}

// Names the texture that initializeTextures() loads, so both variants have to exist in the assets
// under these exact names.
const char* AppTheme::ASSET_ICON_LOGO() {
    return Environment::isTablet() ? "logo-tablet" : "logo-phone";
}

const char* AppTheme::ASSET_ICON_STOP_MUSIC() {
    return Environment::isTablet() ? "icon-stop-music-tablet" : "icon-stop-music-phone";
}

// The atlas goes to the base first, and initialize() is called from this body because, while the
// base constructor is still running, virtual calls would resolve to the base's versions and not to
// the ones in this class.
AppTheme::AppTheme() : BaseMobileTheme(Assets::themeAtlas()) {
    initialize();
}

// The formats using EMBEDDED_FONT_NAME are the three that registerTextStyles() gives to text field
// renderers with embedded fonts switched on; the rest go to text block renderers. Keep that
// pairing when changing a font here.
void AppTheme::initializeFonts() {
    BaseMobileTheme::initializeFonts();
    mHeaderTitle = format(BOLD_FONT_NAME, FONT_LARGE, true);
    mTabletHeaderTitle = format(BOLD_FONT_NAME, FONT_LARGE, true);
    mRowTitle = format(EMBEDDED_FONT_NAME, FONT_LARGE, false);
    mSmall = format(REGULAR_FONT_NAME, FONT_SMALL, false);
    mMedium = format(REGULAR_FONT_NAME, FONT_MEDIUM, false);
    mMediumContrast = format(REGULAR_FONT_NAME, FONT_MEDIUM, false, COLOR_CONTRAST);
    mMediumAccent = format(REGULAR_FONT_NAME, FONT_MEDIUM, false, COLOR_ACCENT);
    mMediumTextField = format(EMBEDDED_FONT_NAME, FONT_MEDIUM, false);
    mLarge = format(BOLD_FONT_NAME, FONT_LARGE, true);
    mExtraLarge = format(BOLD_FONT_NAME, FONT_EXTRA_LARGE, true);
    mNewsticker = format(EMBEDDED_FONT_NAME, FONT_MEDIUM, true);
    mPopupTitle = format(REGULAR_FONT_NAME, FONT_MEDIUM, false);
    mPullToRefreshLabel = format(REGULAR_FONT_NAME, FONT_MEDIUM, false);
}

// The base runs first so that the scroll thumbs and page symbols assigned at the end are the ones
// that remain.
void AppTheme::initializeTextures() {
    BaseMobileTheme::initializeTextures();
    mRowUp = Assets::getTexture("menu-renderer-up");
    mRowDown = Assets::getTexture("menu-renderer-down");
    mLogo = Assets::getTexture(ASSET_ICON_LOGO());
    mPlayBig = Assets::getTexture(ASSET_ICON_PLAY_BIG);
    mPauseBig = Assets::getTexture(ASSET_ICON_PAUSE_BIG);
    mStopMusic = Assets::getTexture(ASSET_ICON_STOP_MUSIC());
    mClose = Assets::getTexture(ASSET_ICON_CLOSE);
    mArrowLeft = Assets::getTexture(ASSET_ICON_ARROW_LEFT);
    mArrowRight = Assets::getTexture(ASSET_ICON_ARROW_RIGHT);
    mRefresh = Assets::getTexture(ASSET_ICON_REFRESH);
    // The app's thumbs and page symbols replace the base theme's.
    mHorizontalThumbTexture = Assets::getTexture("horizontal-scroller-thumb");
    mVerticalThumbTexture = Assets::getTexture("vertical-scroller-thumb");
    mPageIndicatorNormalTexture = Assets::getTexture("page-indicator-normal");
    mPageIndicatorSelectedTexture = Assets::getTexture("page-indicator-selected");
}

// Runs after the fonts are set: registerTextStyles() copies most formats into its style functions,
// so a format changed afterwards would not reach those styles.
void AppTheme::initializeStyleProviders() {
    BaseMobileTheme::initializeStyleProviders();
    registerTextStyles();
    registerButtonStyles();
    registerHeaderStyles();
    registerRowAndDefaultStyles();
    registerScrollingStyles();
}

// Builds a new skin per call, since the row that receives it takes ownership; only the textures
// are shared. A selected row looks the same as a pressed one, and the nine-part grid lets the
// picture stretch to the row's size without distorting its corners.
std::unique_ptr<kit::ImageSkin> AppTheme::rowSkin() const {
    auto skin = std::make_unique<kit::ImageSkin>(mRowUp);
    skin->setTextureForState("down", mRowDown);
    skin->setTextureForState("selected", mRowDown);
    skin->setScale9Grid(ROW_GRID);
    return skin;
}

// One picture serves both states, tinted with one colour by default and another while pressed. The
// size is settled before returning because the back and stop buttons compute their padding from
// the icon's height.
std::unique_ptr<kit::ImageSkin> AppTheme::icon(const char* name, std::uint32_t up,
                                               std::uint32_t down) const {
    auto image = std::make_unique<kit::ImageSkin>(Assets::getTexture(name));
    image->readjustSize();
    image->setDefaultColor(up);
    image->setColorForState(kit::Button::STATE_DOWN, down);
    return image;
}

// The base button styles come first, then the parts that differ are overridden, such as the
// removed skin. A null iconName sets no icon, which the back button uses to supply its own after
// measuring it; with iconRight false the icon position is not touched.
void AppTheme::setIconButtonStyles(kit::Button& button, const char* iconName,
                                   bool iconRight) const {
    setBaseButtonStyles(button);
    button.setDefaultSkin(nullptr);
    button.setIconOffsetY(1);
    button.setCustomLabelStyleName(STYLE_ICON_BUTTON_LABEL);
    if (iconName) {
        button.setDefaultIcon(icon(iconName, COLOR_ICONS, COLOR_ACCENT));
    }
    if (iconRight) {
        button.setIconPosition(kit::Button::IconPosition::Right);
    }
}

void AppTheme::registerTextStyles() {
    auto& blocks = kit::TextBlockTextRenderer::globalStyleProvider();
    // Captures the format by value, so each of these styles keeps the format as it was at
    // registration.
    auto formatted = [&blocks](const char* name, const kit::TextFormat& f) {
        on<kit::BaseTextRenderer>(blocks, name,
                                  [f](kit::BaseTextRenderer& text) { text.setTextFormat(f); });
    };
    formatted(HEADER_TITLE, mHeaderTitle);
    formatted(STYLE_TABLET_HEADER_TITLE, mTabletHeaderTitle);
    formatted(STYLE_DEFAULT_BUTTON_LABEL, mMediumContrast);
    formatted(STYLE_PULL_TO_REFRESH_BUTTON_LABEL, mPullToRefreshLabel);
    formatted(STYLE_TEXT_SMALL, mSmall);
    formatted(STYLE_TEXT_MEDIUM, mMedium);
    formatted(STYLE_TEXT_LARGE, mLarge);
    formatted(STYLE_TEXT_EXTRA_LARGE, mExtraLarge);
    // on() takes a plain C string, so the characters behind data() must end with a null.
    formatted(SectionHeaderRenderer::LABEL_STYLE_NAME.data(), mExtraLarge);
    formatted(STYLE_FULLSCREEN_POPUP_HEADER_TITLE, mPopupTitle);
    // Needs two formats, so it can't go through formatted(): the label turns to the accent colour
    // together with the icon from icon() while the button is pressed.
    on<kit::BaseTextRenderer>(blocks, STYLE_ICON_BUTTON_LABEL, [this](kit::BaseTextRenderer& t) {
        t.setTextFormat(mMedium);
        t.setTextFormatForState(kit::Button::STATE_DOWN, mMediumAccent);
    });

    auto& fields = kit::TextFieldTextRenderer::globalStyleProvider();
    on<kit::TextFieldTextRenderer>(fields, STYLE_MENU_RENDERER_TITLE,
                                   [this](kit::TextFieldTextRenderer& field) {
                                       field.setTextFormat(mRowTitle);
                                       field.setWordWrap(true);
                                       setTextFieldSettings(field);
                                   });
    // Shares its name with a text block style above; the two don't clash because each renderer
    // class has its own provider. This one also reads its text as HTML.
    on<kit::TextFieldTextRenderer>(fields, STYLE_TEXT_MEDIUM,
                                   [this](kit::TextFieldTextRenderer& field) {
                                       field.setTextFormat(mMediumTextField);
                                       field.setIsHtmlText(true);
                                       field.setEmbedFonts(true);
                                   });
    on<kit::TextFieldTextRenderer>(fields, STYLE_NEWSTICKER_TEXT,
                                   [this](kit::TextFieldTextRenderer& field) {
                                       field.setTextFormat(mNewsticker);
                                       field.setEmbedFonts(true);
                                   });
}

void AppTheme::registerButtonStyles() {
    auto& buttons = kit::Button::globalStyleProvider();
    on<kit::Button>(buttons, STYLE_ICON_BUTTON,
                    [this](kit::Button& b) { setIconButtonStyles(b, nullptr, false); });
    on<kit::Button>(buttons, STYLE_BACK_BUTTON, [this](kit::Button& b) {
        setIconButtonStyles(b, nullptr, false);
        auto arrow = icon(ASSET_ICON_ARROW_LEFT, COLOR_ICONS, COLOR_ACCENT);
        // No taller than the header's content, so the bar keeps its height when it shows up.
        const double vertical =
            std::max(0.0, (PHONE_HEADER_CONTENT_HEIGHT - (arrow ? arrow->height() : 0)) / 2);
        // The height had to be read before this move, which leaves arrow null. With a content
        // height of 40 and an arrow of 24, for example, the padding is (40 - 24) / 2 = 8 above and
        // below, adding up to 40 again; a taller arrow gets 0, never a negative padding.
        b.setDefaultIcon(std::move(arrow));
        b.setPaddingTop(vertical);
        b.setPaddingBottom(vertical);
    });
    on<kit::Button>(buttons, STYLE_FOWARD_BUTTON, [this](kit::Button& b) {
        setIconButtonStyles(b, ASSET_ICON_ARROW_RIGHT, true);
    });
    on<kit::Button>(buttons, STYLE_CLOSE_BUTTON,
                    [this](kit::Button& b) { setIconButtonStyles(b, ASSET_ICON_CLOSE, true); });
    on<kit::Button>(buttons, STYLE_LINK_BUTTON, [this](kit::Button& b) {
        setIconButtonStyles(b, ASSET_ICON_ARROW_RIGHT, true);
        b.setHorizontalAlign(kit::HorizontalAlign::Left);
        b.setPaddingLeft(0);
        b.setPaddingRight(0);
    });
    on<kit::Button>(buttons, STYLE_LOGO_BUTTON, [this](kit::Button& b) {
        b.setDefaultSkin(nullptr);
        b.setPadding(0);
        auto logo = std::make_unique<kit::Image>(mLogo);
        b.setDefaultIcon(std::move(logo));
    });
    // The star is its own picture: no box behind it.
    on<kit::Button>(buttons, STYLE_FAVOURITE_BUTTON, [](kit::Button& b) {
        b.setDefaultSkin(nullptr);
        b.setPadding(0);
    });
    // Each button gets its own two squares, since the skins are owned by the button; pressing
    // swaps the whole skin instead of tinting it.
    on<kit::Button>(buttons, STYLE_DEFAULT_BUTTON, [](kit::Button& b) {
        b.setDefaultSkin(square(CONTROL_SIZE, COLOR_ICONS));
        b.setSkinForState(kit::Button::STATE_DOWN, square(CONTROL_SIZE, COLOR_ACCENT));
        b.setCustomLabelStyleName(STYLE_DEFAULT_BUTTON_LABEL);
    });
    // Zero padding and zero minimum sizes keep the button from growing beyond its content, so it
    // can sit over a piece of text.
    on<kit::Button>(buttons, LINK_BUTTON_NAME, [](kit::Button& b) {
        b.setPadding(0);
        b.setMinWidth(0);
        b.setMinHeight(0);
        const bool debug = Environment::platform().application->isDebugBuild();
        // Only a debug build shows where the tap areas of links are.
        b.setDefaultSkin(debug ? square(4, 0x0000FF, 0.25) : nullptr);
    });
    // The same pictures as rowSkin(), but without a selected state, which a plain button doesn't
    // need.
    on<kit::Button>(buttons, STYLE_NEWSTICKER_BUTTON, [this](kit::Button& b) {
        auto skin = std::make_unique<kit::ImageSkin>(mRowUp);
        skin->setTextureForState(kit::Button::STATE_DOWN, mRowDown);
        skin->setScale9Grid(ROW_GRID);
        b.setDefaultSkin(std::move(skin));
    });
    on<kit::Button>(buttons, STYLE_PLAYBACK_STOP_BUTTON, [this](kit::Button& b) {
        b.setDefaultSkin(nullptr);
        auto stop = icon(ASSET_ICON_STOP_MUSIC(), COLOR_PRIMARY, COLOR_ACCENT);
        // It comes and goes with the music: no taller than the header's content, or the bar
        // and every screen below it would jump whenever a stream starts or stops.
        const double content =
            Environment::isTablet() ? TABLET_HEADER_CONTENT_HEIGHT : PHONE_HEADER_CONTENT_HEIGHT;
        // The same centring as for the back button, but against the content height of the current
        // form factor; a missing icon counts as height 0.
        const double vertical = std::max(0.0, (content - (stop ? stop->height() : 0)) / 2);
        b.setDefaultIcon(std::move(stop));
        b.setPaddingTop(vertical);
        b.setPaddingBottom(vertical);
    });

    // One icon plays both roles: the play picture is the default, and the pause picture replaces
    // it in the four selected states listed here.
    on<kit::ToggleButton>(kit::ToggleButton::globalStyleProvider(),
                          STYLE_PLAYBACK_BIG_TOGGLE_BUTTON, [this](kit::ToggleButton& b) {
                              b.setDefaultSkin(nullptr);
                              auto image = icon(ASSET_ICON_PLAY_BIG, COLOR_PRIMARY, COLOR_ACCENT);
                              for (auto state : {kit::ToggleButton::STATE_UP_AND_SELECTED,
                                                 kit::ToggleButton::STATE_DOWN_AND_SELECTED,
                                                 kit::ToggleButton::STATE_HOVER_AND_SELECTED,
                                                 kit::ToggleButton::STATE_DISABLED_AND_SELECTED}) {
                                  image->setTextureForState(state, mPauseBig);
                              }
                              // icon() gives the accent colour to the plain pressed state only;
                              // pressed while selected is a separate state and needs its own
                              // entry.
                              image->setColorForState(kit::ToggleButton::STATE_DOWN_AND_SELECTED,
                                                      COLOR_ACCENT);
                              b.setDefaultIcon(std::move(image));
                          });
}

// The cast is unchecked, so the caller must pass a kit::Header. The default header style does,
// having gone through the checked cast in byDefault().
void AppTheme::setCommonHeaderStyles(kit::Control& control) const {
    auto& header = static_cast<kit::Header&>(control);
    header.setMinWidth(GRID_SIZE);
    header.setMinHeight(GRID_SIZE);
    header.setPadding(SMALL_GUTTER_SIZE);
    header.setGap(SMALL_GUTTER_SIZE);
    header.setTitleGap(SMALL_GUTTER_SIZE);
    auto background = std::make_unique<kit::Image>(mRowUp);
    background->setScale9Grid(ROW_GRID);
    header.setBackgroundSkin(std::move(background));
    header.setCustomTitleStyleName(HEADER_TITLE);
}

// The default style sets the background, gaps and title; the named ones set just the paddings, the
// minimum height and, except for the phone header, another title style.
void AppTheme::registerHeaderStyles() {
    auto& headers = kit::Header::globalStyleProvider();
    byDefault<kit::Header>(headers, [this](kit::Header& h) { setCommonHeaderStyles(h); });
    on<kit::Header>(headers, STYLE_TABLET_HEADER, [](kit::Header& h) {
        double top = Environment::isIos() ? 6 : GAP_LARGE();
        double bottom = GAP_LARGE();
        h.setPaddingTop(top);
        h.setPaddingBottom(bottom);
        // Paddings are added so that the content area keeps its full height. On a tablet
        // GAP_LARGE() is 24, so this is the content height plus 6 + 24 = 30 on iOS, and plus 24 +
        // 24 = 48 elsewhere.
        h.setMinHeight(TABLET_HEADER_CONTENT_HEIGHT + top + bottom);
        h.setCustomTitleStyleName(STYLE_TABLET_HEADER_TITLE);
    });
    on<kit::Header>(headers, STYLE_PHONE_HEADER, [](kit::Header& h) {
        double top = Environment::isIos() ? 12 : GAP_LARGE();
        double bottom = 18;
        h.setPaddingTop(top);
        h.setPaddingBottom(bottom);
        // On a phone this comes to the content height plus 12 + 18 = 30 on iOS, and plus 18 + 18 =
        // 36 elsewhere.
        h.setMinHeight(PHONE_HEADER_CONTENT_HEIGHT + top + bottom);
    });
    on<kit::Header>(headers, STYLE_FULLSCREEN_POPUP_HEADER, [](kit::Header& h) {
        h.setMinHeight(GRID_SIZE);
        h.setPaddingTop(12);
        h.setPaddingBottom(12);
        h.setCustomTitleStyleName(STYLE_FULLSCREEN_POPUP_HEADER_TITLE);
    });
}

// Plain and grouped rows are separate classes with separate providers, so the same style name is
// registered twice. rowSkin() is called inside the functions so that each row gets a skin of its
// own.
void AppTheme::registerRowAndDefaultStyles() {
    on<BaseListRenderer>(BaseListRenderer::globalStyleProvider(), STYLE_MENU_RENDERER,
                         [this](BaseListRenderer& row) { row.setBackgroundSkin(rowSkin()); });
    on<BaseGroupedListRenderer>(
        BaseGroupedListRenderer::globalStyleProvider(), STYLE_MENU_RENDERER,
        [this](BaseGroupedListRenderer& row) { row.setBackgroundSkin(rowSkin()); });

    byDefault<PullToRefreshButton>(
        PullToRefreshButton::globalStyleProvider(), [this](PullToRefreshButton& button) {
            setBaseButtonStyles(button);
            // Replaces whatever skin the base button styles set, so it has to come after them.
            button.setDefaultSkin(square(16, COLOR_SECONDARY));
            button.setDefaultIcon(
                std::make_unique<PullToRefreshButtonIcon>(mRefresh, COLOR_PRIMARY));
            button.setCustomLabelStyleName(STYLE_PULL_TO_REFRESH_BUTTON_LABEL);
            button.setOffset(Environment::isTablet() ? 150 : 100);
            button.setMinHeight(36);
        });
    byDefault<Spinner>(Spinner::globalStyleProvider(), [](Spinner& spinner) {
        spinner.setBackgroundColor(0xFFFFFF);
        // Fully transparent, so the white set above doesn't show unless this alpha is raised.
        spinner.setBackgroundAlpha(0);
        spinner.setColor(COLOR_ACCENT);
    });

    byDefault<kit::ProgressBar>(kit::ProgressBar::globalStyleProvider(), [](kit::ProgressBar& bar) {
        bar.setBackgroundSkin(square(4, COLOR_SECONDARY));
        bar.setFillSkin(square(4, COLOR_ACCENT));
    });
    byDefault<kit::Drawers>(kit::Drawers::globalStyleProvider(), [](kit::Drawers& drawers) {
        // Black at 40 percent opacity, which dims what lies beneath the overlay without hiding it.
        drawers.setOverlaySkin(square(GRID_SIZE, 0x000000, 0.4));
    });
}

void AppTheme::registerScrollingStyles() {
    // Read once and captured by value, unlike the tablet checks inside other style functions,
    // which are asked again whenever a control is styled.
    const bool ios = Environment::isIos();
    byDefault<kit::ScrollContainer>(
        kit::ScrollContainer::globalStyleProvider(),
        [this, ios](kit::ScrollContainer& s) { setScrollerStyles(s, ios); });
    // Lists bounce at their edges everywhere, over a white ground.
    auto listLook = [this, ios](kit::Scroller& list) {
        // Comes first so that the elastic edges set next hold whatever the platform flag led to.
        // Taking a kit::Scroller lets one function serve both list classes.
        setScrollerStyles(list, ios);
        list.setHasElasticEdges(true);
        list.setBackgroundSkin(square(GRID_SIZE, COLOR_CONTRAST));
    };
    byDefault<kit::List>(kit::List::globalStyleProvider(), listLook);
    byDefault<kit::GroupedList>(kit::GroupedList::globalStyleProvider(), listLook);
    byDefault<kit::GroupedListHeaderRenderer>(
        kit::GroupedListHeaderRenderer::globalStyleProvider(),
        [this](kit::GroupedListHeaderRenderer& header) {
            auto background = std::make_unique<kit::Image>(mRowUp);
            background->setScale9Grid(ROW_GRID);
            // At least as high as its background, the text centred in that height.
            header.setMinHeight(background->height());
            // The move empties background, so its height has to be read for the minimum height
            // before this line.
            header.setBackgroundSkin(std::move(background));
            auto layout = std::make_unique<kit::HorizontalLayout>();
            layout->setHorizontalAlign(kit::HorizontalAlign::Center);
            layout->setVerticalAlign(kit::VerticalAlign::Middle);
            layout->setPaddingTop(12);
            layout->setPaddingBottom(12);
            header.setLayout(std::move(layout));
        });
    byDefault<kit::SimpleScrollBar>(
        kit::SimpleScrollBar::globalStyleProvider(),
        [this](kit::SimpleScrollBar& bar) { setScrollBarStyles(bar, COLOR_SECONDARY); });
    byDefault<kit::PageIndicator>(
        kit::PageIndicator::globalStyleProvider(),
        [this](kit::PageIndicator& indicator) { setPageIndicatorStyles(indicator, COLOR_ICONS); });
}

}  // namespace app
