#pragma once

#include <cstdint>
#include <memory>

#include "kit/Control.h"

namespace kit {

// A thin bar that shows where the view lies in the content: a thumb whose length is the
// view's share of the content and whose place is the scroll position. It only shows; it takes
// no touches. The thumb skin is any display object (the theme's tinted thumb image); without
// one a grey quad is used.
class SimpleScrollBar : public Control {
public:
    enum class Direction : std::uint8_t { Horizontal, Vertical };

    SimpleScrollBar();

    Direction direction() const { return mDirection; }
    void setDirection(Direction direction);
    DisplayObject* thumb() const { return mThumb; }
    void setThumbSkin(std::unique_ptr<DisplayObject> skin);
    // Thickness across the bar (NaN: the thumb's own).
    void setThickness(double thickness);
    // The shortest the thumb gets.
    void setMinimumThumbLength(double length);

    void setValues(double minimum, double maximum, double value, double page);
    double minimum() const { return mMinimum; }
    double maximum() const { return mMaximum; }
    double value() const { return mValue; }
    double page() const { return mPage; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("SimpleScrollBar");
    }

protected:
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    Direction mDirection = Direction::Vertical;
    DisplayObject* mThumb = nullptr;
    double mThickness = NOT_SET;
    double mThumbThickness = 4;
    double mMinimumThumbLength = 12;
    double mMinimum = 0, mMaximum = 0, mValue = 0, mPage = 0;
};

}  // namespace kit
