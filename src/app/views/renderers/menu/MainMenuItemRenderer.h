#pragma once

#include "kit/Connection.h"

#include "controls/TypedItemRenderer.h"
#include "models/vo/MenuItem.h"

namespace kit {
class Image;
class TextFieldTextRenderer;
}  // namespace kit

namespace app {

class LocalImageLoader;

// A plain row of the main menu: bold title with an optional second line, a small picture and
// an arrow at the right. The live scores' picture (a score) stays hidden while spoiler-safe.
class MainMenuItemRenderer : public TypedItemRenderer<MenuItemPtr> {
public:
    static constexpr double GAP = 12;
    static constexpr double IMAGE_SIZE = 36;
    static constexpr std::uint32_t ARROW_UP_COLOR = 0x3E4146;
    static constexpr std::uint32_t ARROW_ACTIVE_COLOR = 0xCC0000;

    MainMenuItemRenderer();

    kit::Image* arrowView() const { return mArrow; }
    LocalImageLoader* imageView() const { return mImage; }
    kit::TextFieldTextRenderer* titleView() const { return mTitle; }

protected:
    void initialize() override;
    void commitData() override;
    void preLayout() override;

private:
    kit::Image* mArrow = nullptr;
    LocalImageLoader* mImage = nullptr;
    kit::TextFieldTextRenderer* mTitle = nullptr;
    kit::ScopedConnection mSwitchesChange;
};

}  // namespace app
