#pragma once

#include <memory>

#include "kit/Control.h"

namespace kit {

// Shows a value between a minimum and a maximum as a fill over a background.
class ProgressBar : public Control {
public:
    enum class Direction : std::uint8_t { Horizontal, Vertical };

    double minimum() const { return mMinimum; }
    double maximum() const { return mMaximum; }
    double value() const { return mValue; }
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    // Clamped to [minimum, maximum].
    void setValue(double value);
    Direction direction() const { return mDirection; }
    void setDirection(Direction direction);
    void setPadding(double padding);

    void setBackgroundSkin(std::unique_ptr<DisplayObject> skin);
    void setFillSkin(std::unique_ptr<DisplayObject> skin);
    DisplayObject* backgroundSkin() const { return mBackground; }
    DisplayObject* fillSkin() const { return mFill; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("ProgressBar");
    }

    void describeAccessible(access::AccessibleDescription& description) const override;

protected:
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    // The default range of 0 to 1 lets a caller pass a plain fraction as the value.
    double mMinimum = 0;
    double mMaximum = 1;
    double mValue = 0;
    double mPadding = 0;
    Direction mDirection = Direction::Horizontal;
    // Plain pointers to skins handed over to the child list; null means that no such skin is set.
    DisplayObject* mBackground = nullptr;
    DisplayObject* mFill = nullptr;
    // Natural skin sizes, taken when a skin is set. They give the bar its measured size and the
    // fill its smallest length.
    Point mBackgroundSize;
    Point mFillSize;
};

}  // namespace kit
