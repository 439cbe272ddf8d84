#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "kit/Align.h"
#include "kit/BaseTextRenderer.h"
#include "kit/Control.h"
#include "kit/StateContext.h"

namespace kit {

// A control that raises "triggered" when a touch that began on it ends on it. It shows a skin
// (behind), an icon and a label, each chosen by its current state; icon and label are placed
// by iconPosition, gap, padding and the alignments. Skins that follow a state context (an
// ImageSkin) are bound to the button.
class Button : public Control, public StateContext {
public:
    static constexpr std::string_view EVENT_TRIGGERED = "triggered";

    static constexpr std::string_view STATE_UP = "up";
    static constexpr std::string_view STATE_DOWN = "down";
    static constexpr std::string_view STATE_HOVER = "hover";
    static constexpr std::string_view STATE_DISABLED = "disabled";

    enum class IconPosition : std::uint8_t { Left, Right, Top, Bottom };

    using LabelFactory = std::function<std::unique_ptr<BaseTextRenderer>()>;

    Button();
    ~Button() override;

    const std::string& label() const { return mLabel; }
    void setLabel(std::string_view label);
    // The label's text renderer is made by the factory (a text block by default) and gets the
    // custom style name on top of its own.
    void setLabelFactory(LabelFactory factory);
    const std::string& customLabelStyleName() const { return mCustomLabelStyleName; }
    void setCustomLabelStyleName(std::string_view name);
    BaseTextRenderer* labelTextRenderer() const { return mLabelRenderer; }

    void setDefaultSkin(std::unique_ptr<DisplayObject> skin);
    void setSkinForState(std::string_view state, std::unique_ptr<DisplayObject> skin);
    void setDefaultIcon(std::unique_ptr<DisplayObject> icon);
    void setIconForState(std::string_view state, std::unique_ptr<DisplayObject> icon);
    DisplayObject* currentSkin() const { return mCurrentSkin; }
    DisplayObject* currentIcon() const { return mCurrentIcon; }

    IconPosition iconPosition() const { return mIconPosition; }
    void setIconPosition(IconPosition position);
    double gap() const { return mGap; }
    void setGap(double gap);
    void setPadding(double padding);
    void setPaddingTop(double value);
    void setPaddingRight(double value);
    void setPaddingBottom(double value);
    void setPaddingLeft(double value);
    double paddingTop() const { return mPaddingTop; }
    double paddingRight() const { return mPaddingRight; }
    double paddingBottom() const { return mPaddingBottom; }
    double paddingLeft() const { return mPaddingLeft; }
    void setHorizontalAlign(HorizontalAlign align);
    void setVerticalAlign(VerticalAlign align);
    HorizontalAlign horizontalAlign() const { return mHorizontalAlign; }
    VerticalAlign verticalAlign() const { return mVerticalAlign; }
    void setIconOffsetX(double offset);
    void setIconOffsetY(double offset);
    void setLabelOffsetX(double offset);
    void setLabelOffsetY(double offset);
    // Keeps the pressed look while the finger slides off the button.
    void setKeepDownStateOnRollOut(bool keep) { mKeepDownStateOnRollOut = keep; }

    void setEnabled(bool enabled) override;

    // The state the skin, icon and label show.
    const std::string& currentState() const override { return mCurrentState; }
    EventDispatcher& stateDispatcher() override { return *this; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("Button");
    }

    void describeAccessible(access::AccessibleDescription& description) const override;
    bool performAccessiblePress() override;

protected:
    void initialize() override;
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

    // The touch ended on the button.
    virtual void trigger();
    // Sets the state and raises the state-change event.
    void changeState(std::string_view state);
    // The state name for a touch state, including selection for toggle buttons.
    virtual std::string stateName(std::string_view touchState) const;
    void refreshState();

private:
    enum StyleBit : std::uint64_t {
        STYLE_SKIN = 1u << 0,
        STYLE_ICON = 1u << 1,
        STYLE_LABEL_STYLE = 1u << 2,
        STYLE_GAP = 1u << 3,
        STYLE_PADDING_TOP = 1u << 4,
        STYLE_PADDING_RIGHT = 1u << 5,
        STYLE_PADDING_BOTTOM = 1u << 6,
        STYLE_PADDING_LEFT = 1u << 7,
        STYLE_ICON_POSITION = 1u << 8,
        STYLE_HORIZONTAL_ALIGN = 1u << 9,
        STYLE_VERTICAL_ALIGN = 1u << 10,
        STYLE_OFFSETS = 1u << 11,
    };

    using StateMap = std::map<std::string, DisplayObject*, std::less<>>;

    void onTouch(Event& event);
    void onPressCancel(Event& event);
    void createLabel();
    // Puts `value` in the place of `old` (disposed): skins go behind everything and keep their
    // size from before stretching, icons go on top. Returns the added object.
    DisplayObject* swapChild(DisplayObject* old, std::unique_ptr<DisplayObject> value, bool isSkin);
    void swapForState(StateMap& byState, std::string_view state,
                      std::unique_ptr<DisplayObject> value, bool isSkin);
    DisplayObject* pick(const StateMap& byState, DisplayObject* fallback) const;
    static void showOnly(const StateMap& byState, DisplayObject* fallback, DisplayObject* current);
    void showCurrent();
    void layoutContent();
    template <typename T>
    void setStyled(T& field, T value, std::uint64_t bit, Flags flags) {
        if (!processStyleRestriction(bit) || field == value) {
            return;
        }
        field = value;
        invalidate(flags);
    }

    std::string mLabel;
    LabelFactory mLabelFactory;
    std::string mCustomLabelStyleName;
    BaseTextRenderer* mLabelRenderer = nullptr;
    DisplayObject* mDefaultSkin = nullptr;
    DisplayObject* mDefaultIcon = nullptr;
    StateMap mSkins;
    StateMap mIcons;
    std::map<const DisplayObject*, Point> mSkinSizes;  // each skin's size before stretching
    DisplayObject* mCurrentSkin = nullptr;
    DisplayObject* mCurrentIcon = nullptr;
    std::string mTouchState{STATE_UP};
    std::string mCurrentState{STATE_UP};
    int mTouchPointId = -1;
    bool mKeepDownStateOnRollOut = false;
    IconPosition mIconPosition = IconPosition::Left;
    double mGap = 0;
    double mPaddingTop = 0, mPaddingRight = 0, mPaddingBottom = 0, mPaddingLeft = 0;
    HorizontalAlign mHorizontalAlign = HorizontalAlign::Center;
    VerticalAlign mVerticalAlign = VerticalAlign::Middle;
    double mIconOffsetX = 0, mIconOffsetY = 0, mLabelOffsetX = 0, mLabelOffsetY = 0;
    ScopedConnection mTouchConnection;
    ScopedConnection mPressCancelConnection;
};

}  // namespace kit
