#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/BaseTextRenderer.h"
#include "kit/Control.h"

namespace kit {

// A bar with left, centre and right items and a title. Left items run from the left edge,
// right items end at the right edge, centre items (which hide the title) sit in the middle.
// The title is centred on the bar unless it would overlap the side items; then it is centred
// in the room between them.
//
// Setting items hands the previous ones back (not disposed), so an owner can keep its buttons
// and move them in and out of the slots.
class Header : public Control {
public:
    using Items = std::vector<std::unique_ptr<DisplayObject>>;

    Header();

    const std::string& title() const { return mTitle; }
    void setTitle(std::string_view title);
    void setCustomTitleStyleName(std::string_view name);
    BaseTextRenderer* titleTextRenderer() const { return mTitleRenderer; }

    Items setLeftItems(Items items);
    Items setCenterItems(Items items);
    Items setRightItems(Items items);
    const std::vector<DisplayObject*>& leftItems() const { return mLeft; }
    const std::vector<DisplayObject*>& centerItems() const { return mCenter; }
    const std::vector<DisplayObject*>& rightItems() const { return mRight; }

    void setBackgroundSkin(std::unique_ptr<DisplayObject> skin);
    DisplayObject* backgroundSkin() const { return mBackground; }
    void setPadding(double padding);
    void setPaddingTop(double value);
    void setPaddingRight(double value);
    void setPaddingBottom(double value);
    void setPaddingLeft(double value);
    double paddingTop() const { return mPaddingTop; }
    double gap() const { return mGap; }
    void setGap(double gap);
    double titleGap() const { return mTitleGap; }
    // Whether the last layout had room for the whole title between the side items.
    bool titleFits() const { return mTitleFits; }
    void setTitleGap(double gap);
    // Extra top padding for the system status bar above the app.
    void setUseExtraPaddingForOSStatusBar(bool use);
    void setOSStatusBarHeight(double height);

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("Header");
    }

protected:
    void initialize() override;
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    enum StyleBit : std::uint64_t {
        STYLE_SKIN = 1u << 0,
        STYLE_PADDING_TOP = 1u << 1,
        STYLE_PADDING_RIGHT = 1u << 2,
        STYLE_PADDING_BOTTOM = 1u << 3,
        STYLE_PADDING_LEFT = 1u << 4,
        STYLE_GAP = 1u << 5,
        STYLE_TITLE_GAP = 1u << 6,
        STYLE_TITLE_STYLE = 1u << 7,
    };

    Items replaceItems(std::vector<DisplayObject*>& slot, Items items);
    void setStyled(double& field, double value, std::uint64_t bit);
    double extraTop() const { return mUseStatusBarPadding ? mStatusBarHeight : 0; }

    std::string mTitle;
    std::string mCustomTitleStyleName;
    BaseTextRenderer* mTitleRenderer = nullptr;
    std::vector<DisplayObject*> mLeft, mCenter, mRight;
    DisplayObject* mBackground = nullptr;
    Point mBackgroundSize;
    double mPaddingTop = 0, mPaddingRight = 0, mPaddingBottom = 0, mPaddingLeft = 0;
    double mGap = 0;
    double mTitleGap = 0;
    bool mTitleFits = true;
    bool mUseStatusBarPadding = false;
    double mStatusBarHeight = 20;
};

}  // namespace kit
