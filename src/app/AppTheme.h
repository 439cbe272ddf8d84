/*
 * Gives screens one shared set of sizes, colours, texture names and style names, and declares the
 * theme class that gives the style names their looks. Values that are the same on each device are
 * compile-time constants, while the four that differ between tablets and phones are static
 * functions that choose at run time. Three protected overrides plug into the base theme's set-up
 * and divide the work into fonts, textures and style providers. Text formats and textures stay in
 * members, where the const helpers that build skins and style buttons and headers can read them.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "controls/BaseMobileTheme.h"
#include "kit/ImageSkin.h"

namespace app {

// The app's look: metrics, colours and fonts, and under a vocabulary of style names the look
// of every control that screens create. Screens attach style names and read the constants;
// they set no fonts or colours of their own. Environment must be settled before first use.
class AppTheme : public BaseMobileTheme {
public:
    static constexpr double TABLET_MENU_WIDTH = 320;
    // The fixed gaps rise in steps of 6. On phones GAP_LARGE() is 18 as well, the same as
    // GAP_MEDIUM, so a layout that swaps one for the other changes on tablets only.
    static constexpr double GAP_EXTRA_SMALL = 6;
    static constexpr double GAP_SMALL = 12;
    static constexpr double GAP_MEDIUM = 18;
    // The content height of the phone header bar, between its paddings.
    static constexpr double PHONE_HEADER_CONTENT_HEIGHT = 31;
    // The same for the tablet header bar.
    static constexpr double TABLET_HEADER_CONTENT_HEIGHT = 38;
    // These two are functions because the result depends on the device, so they cannot stand where
    // the language needs a constant expression, such as another constexpr member.
    static double GAP_LARGE();        // 24 on tablets, 18 on phones
    static double GAP_EXTRA_LARGE();  // 48 on tablets, 36 on phones

    static constexpr float FONT_SMALL = 12;
    static constexpr float FONT_MEDIUM = 14;
    // This step and the next are both 16, so moving a text between them does not change its size;
    // a change to one value will set them apart.
    static constexpr float FONT_LARGE = 16;
    static constexpr float FONT_EXTRA_LARGE = 16;

    // The colours use six hex digits and leave the top byte of the 32-bit value zero, so no
    // transparency is carried in them.
    static constexpr std::uint32_t COLOR_PRIMARY = 0x000000;
    static constexpr std::uint32_t COLOR_CONTRAST = 0xFFFFFF;
    static constexpr std::uint32_t COLOR_SECONDARY = 0xEBEBEB;
    static constexpr std::uint32_t COLOR_ACCENT = 0xCC0000;
    static constexpr std::uint32_t COLOR_SECONDARY_ACCENT = 0xB0B0B2;
    static constexpr std::uint32_t COLOR_ICONS = 0x3E4146;

    static const char* ASSET_ICON_LOGO();        // "logo-tablet" / "logo-phone"
    static const char* ASSET_ICON_STOP_MUSIC();  // "icon-stop-music-tablet" / "-phone"
    // One name serves both device kinds from here on, so these can be constants, unlike the two
    // functions above.
    static constexpr const char* ASSET_ICON_ARROW_LEFT = "icon-arrow-left";
    static constexpr const char* ASSET_ICON_ARROW_RIGHT = "icon-arrow-right";
    static constexpr const char* ASSET_ICON_PAUSE_BIG = "icon-pause-big";
    static constexpr const char* ASSET_ICON_PLAY_BIG = "icon-play-big";
    static constexpr const char* ASSET_ICON_CLOSE = "icon-close";
    static constexpr const char* ASSET_ICON_REFRESH = "icon-refresh";
    static constexpr const char* ASSET_FADED_LINE = "faded-line";

    // Using these constants instead of literals lets the compiler catch a misspelled name; a
    // misspelled literal would compile and simply be a different string.
    static constexpr const char* STYLE_TABLET_HEADER = "tablet-header";
    static constexpr const char* STYLE_TABLET_HEADER_TITLE = "tablet-header-title";
    static constexpr const char* STYLE_PHONE_HEADER = "phone-header";
    static constexpr const char* STYLE_MENU_RENDERER = "menu-renderer-title";
    static constexpr const char* STYLE_MENU_RENDERER_TITLE = "menu-renderer-title";
    static constexpr const char* STYLE_ICON_BUTTON = "icon-button";
    static constexpr const char* STYLE_ICON_BUTTON_LABEL = "icon-button-label";
    static constexpr const char* STYLE_DEFAULT_BUTTON = "default-button";
    static constexpr const char* STYLE_DEFAULT_BUTTON_LABEL = "default-button-label";
    static constexpr const char* STYLE_PULL_TO_REFRESH_BUTTON_LABEL =
        "pull-to-refresh-button-label";
    static constexpr const char* STYLE_LOGO_BUTTON = "logo-button";
    static constexpr const char* STYLE_FAVOURITE_BUTTON = "favourite-button";
    static constexpr const char* STYLE_BACK_BUTTON = "back-button";
    static constexpr const char* STYLE_FOWARD_BUTTON = "forward-button";
    static constexpr const char* STYLE_CLOSE_BUTTON = "close-button";
    static constexpr const char* STYLE_LINK_BUTTON = "link-button";
    static constexpr const char* STYLE_PLAYBACK_BIG_TOGGLE_BUTTON = "playback-big-toggle-button";
    static constexpr const char* STYLE_PLAYBACK_STOP_BUTTON = "playback-stop-button";
    static constexpr const char* STYLE_TEXT_SMALL = "small-text";
    static constexpr const char* STYLE_TEXT_MEDIUM = "medium-text";
    static constexpr const char* STYLE_TEXT_LARGE = "large-text";
    static constexpr const char* STYLE_TEXT_EXTRA_LARGE = "extra-large-text";
    static constexpr const char* STYLE_NEWSTICKER_BUTTON = "newsticker-button";
    static constexpr const char* STYLE_NEWSTICKER_TEXT = "newsticker-text";
    static constexpr const char* STYLE_FULLSCREEN_POPUP_HEADER = "fullscreen-popup-header";
    static constexpr const char* STYLE_FULLSCREEN_POPUP_HEADER_TITLE =
        "fullscreen-popup-header-title";

    static constexpr const char* EMBEDDED_FONT_NAME = "GothicNonCFF";

    // Hands the base theme's atlas (Assets) to the base theme and builds every look.
    AppTheme();

    // The text formats, for controls that style text themselves.
    const kit::TextFormat& mediumFormat() const { return mMedium; }
    // Both accessors return a reference into the theme, valid only while the theme lives. A
    // control that may outlast it has to copy the format.
    const kit::TextFormat& rowTitleFormat() const { return mRowTitle; }

protected:
    // While the base class constructor runs, a virtual call cannot reach these overrides, so the
    // set-up that uses them has to start once construction has got to AppTheme itself.
    void initializeFonts() override;
    void initializeTextures() override;
    void initializeStyleProviders() override;

private:
    // As a constexpr member of class type this needs the full definition of kit::Rectangle, which
    // must stay usable in constant expressions.
    static constexpr kit::Rectangle ROW_GRID{2, 2, 44, 44};

    void registerTextStyles();
    void registerButtonStyles();
    void registerHeaderStyles();
    void registerRowAndDefaultStyles();
    void registerScrollingStyles();

    // The skin helpers are const, so they read the theme's members without changing them. Each
    // call hands sole ownership of a skin to the caller, so two controls that each own a skin need
    // two calls.
    std::unique_ptr<kit::ImageSkin> rowSkin() const;
    std::unique_ptr<kit::ImageSkin> icon(const char* name, std::uint32_t up,
                                         std::uint32_t down) const;
    // Styles the given button in place and returns nothing; the caller keeps ownership of it.
    void setIconButtonStyles(kit::Button& button, const char* iconName, bool iconRight) const;
    void setCommonHeaderStyles(kit::Control& header) const;

    kit::TextFormat mHeaderTitle, mTabletHeaderTitle, mRowTitle, mSmall, mMedium, mMediumContrast,
        mMediumAccent, mMediumTextField, mLarge, mExtraLarge, mNewsticker, mPopupTitle,
        mPullToRefreshLabel;

    // These pointers are null until they are assigned, so a look that uses a texture must be built
    // after the textures are set. Shared ownership lets a holder of a copy keep a texture beyond
    // the theme, and const stops it from being altered through these pointers.
    std::shared_ptr<const kit::Texture> mRowUp, mRowDown, mLogo, mPlayBig, mPauseBig, mStopMusic,
        mClose, mArrowLeft, mArrowRight, mRefresh, mHorizontalThumb, mVerticalThumb, mPageNormal,
        mPageSelected;
};

}  // namespace app
