#pragma once

#include <string>

#include "controls/TypedItemRenderer.h"

#include "kit/ListItemRenderer.h"

namespace kit {
class Stage;
}

namespace app {

class LocalImageLoader;

// One page of a teaser: a 16:9 picture as wide as the phone's stage, or 320 on tablets.
class TeaserMenuItemInnerRenderer : public TypedItemRenderer<std::string, kit::ListItemRenderer> {
public:
    static constexpr double ASPECT = 0.5625;
    static constexpr double TABLET_WIDTH = 320;

    explicit TeaserMenuItemInnerRenderer(double width);
    LocalImageLoader* imageView() const { return mImage; }
    // Loads the page's picture, now and for every later item; until then the page is blank.
    void showPicture();
    bool showsPicture() const { return mShowsPicture; }
    // The page's width on this device, on `stage` (none: the tablet's width).
    static double pageWidth(const kit::Stage* stage);

protected:
    void initialize() override;
    void commitData() override;

private:
    void applySource();

    LocalImageLoader* mImage = nullptr;
    bool mShowsPicture = false;
};

}  // namespace app
