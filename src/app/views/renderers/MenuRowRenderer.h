#pragma once

#include <optional>
#include <string>

#include "controls/BaseListRenderer.h"

namespace kit {
class Image;
class TextFieldTextRenderer;
}  // namespace kit

namespace app {

class LocalImageLoader;

// What every sub-menu, news, player and video row shares: a picture at the left, a bold title
// with an optional second line, an arrow at the right that turns red when pressed.
class MenuRowRenderer : public BaseListRenderer {
public:
    static constexpr double GAP = 12;
    static constexpr std::uint32_t ARROW_UP_COLOR = 0x000000;
    static constexpr std::uint32_t ARROW_ACTIVE_COLOR = 0xCC0000;
    static constexpr int SHORT_TITLE_LIMIT = 50;
    static constexpr int LONG_TITLE_LIMIT = 75;
    static constexpr double NARROW_STAGE_WIDTH = 320;
    static constexpr const char* FAVOURITE_MARK = "favourite-mark";
    static constexpr double FAVOURITE_MARK_INSET = 3;

    // The form factor's values of a row: a tablet's rows have the larger picture, keep their
    // whole titles and end at the arrow without a gap.
    struct Shape {
        bool tablet;
        double pictureWidth;
        double pictureHeight;
    };
    static constexpr Shape PHONE{false, 106, 71};
    static constexpr Shape TABLET{true, 200, 134};

    const Shape& shape() const { return mShape; }

    kit::Image* arrowView() const { return mArrowView; }
    LocalImageLoader* imageView() const { return mImageView; }
    kit::TextFieldTextRenderer* titleView() const { return mTitleView; }
    // The mark of a favourite player on her picture's corner (beyond what the backend
    // describes); null until the row has shown one.
    kit::Image* favouriteMark() const { return mFavouriteMark; }

    // The title cut to `limit` characters ("..." included) when it is longer.
    static std::string shortenTitle(const std::string& title, int limit);

protected:
    explicit MenuRowRenderer(const Shape& shape);

    void initialize() override;
    void preLayout() override;
    void growWithLargerText();
    void draw() override;

    // Builds the title text; titles are shortened on phones only.
    void onStageChanged(kit::Stage* previous) override;
    void setTitles(const std::optional<std::string>& title,
                   const std::optional<std::string>& subTitle);
    // Shows a picture, or hides it (keeping its place) when the address is empty.
    void setPicture(const std::optional<std::string>& url, bool hideWhenEmpty = true);
    void setPictureSize(double width, double height);
    void setFavourite(bool favourite);

    kit::Image* mArrowView = nullptr;
    LocalImageLoader* mImageView = nullptr;
    kit::TextFieldTextRenderer* mTitleView = nullptr;
    kit::Image* mFavouriteMark = nullptr;

private:
    Shape mShape;
    bool mIsTablet;
    bool mTitlesWithoutStage = false;  // shortened before the stage's width was known
    double mPictureWidth;
    double mPictureHeight;
};

}  // namespace app
