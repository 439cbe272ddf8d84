#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageSkin.h"
#include "kit/PageIndicator.h"
#include "kit/Quad.h"
#include "kit/Scroller.h"
#include "kit/SimpleScrollBar.h"
#include "kit/TextureAtlas.h"
#include "kit/text/TextFormat.h"

namespace app {

// The base mobile theme that the app's theme extends: its metrics, its regular and bold
// faces, the skins of its atlas, and the default looks of the kit's controls. Construction
// happens in initialize(), which runs the three steps subclasses extend, in order: fonts,
// textures, style providers. Destroying the theme empties every control kind's provider.
class BaseMobileTheme {
public:
    static constexpr double GRID_SIZE = 44;
    static constexpr double GUTTER_SIZE = 20;
    static constexpr double SMALL_GUTTER_SIZE = 10;
    static constexpr double CONTROL_SIZE = 28;
    static constexpr double SCROLL_BAR_THICKNESS = 4;
    static constexpr const char* REGULAR_FONT_NAME = "";  // the platform's default face
    static constexpr const char* BOLD_FONT_NAME = "";     // the default face, bold

    explicit BaseMobileTheme(const kit::TextureAtlas* atlas) : mAtlas(atlas) {}
    virtual ~BaseMobileTheme();
    BaseMobileTheme(const BaseMobileTheme&) = delete;
    BaseMobileTheme& operator=(const BaseMobileTheme&) = delete;

protected:
    void initialize();
    virtual void initializeFonts();
    virtual void initializeTextures();
    virtual void initializeStyleProviders();

    std::shared_ptr<const kit::Texture> atlasTexture(const char* name) const;

    // Shared looks.
    void setBaseButtonStyles(kit::Button& button) const;
    // Scroll bars of the base theme and the platform's scroll physics.
    void setScrollerStyles(kit::Scroller& scroller, bool ios) const;
    void setScrollBarStyles(kit::SimpleScrollBar& bar,
                            std::optional<std::uint32_t> thumbTint) const;
    void setPageIndicatorStyles(kit::PageIndicator& indicator,
                                std::optional<std::uint32_t> symbolTint) const;

    static kit::TextFormat format(const char* font, float size, bool bold,
                                  std::uint32_t color = 0x000000);
    static std::unique_ptr<kit::Quad> square(double size, std::uint32_t color, double alpha = 1);

    const kit::TextureAtlas* mAtlas;
    kit::TextFormat mRegularFormat;
    kit::TextFormat mBoldFormat;
    std::shared_ptr<const kit::Texture> mButtonUpTexture;
    std::shared_ptr<const kit::Texture> mButtonDownTexture;
    std::shared_ptr<const kit::Texture> mButtonDisabledTexture;
    std::shared_ptr<const kit::Texture> mHeaderBackgroundTexture;
    std::shared_ptr<const kit::Texture> mVerticalThumbTexture;
    std::shared_ptr<const kit::Texture> mHorizontalThumbTexture;
    std::shared_ptr<const kit::Texture> mPageIndicatorNormalTexture;
    std::shared_ptr<const kit::Texture> mPageIndicatorSelectedTexture;
    std::shared_ptr<const kit::Texture> mBackgroundTexture;
};

}  // namespace app
