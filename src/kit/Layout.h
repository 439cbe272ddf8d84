#pragma once

#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

#include "kit/EventDispatcher.h"

namespace kit {

class DisplayObject;

// What a container tells its layout: where the items go and what size it must (or may) be.
struct ViewPortBounds {
    double x = 0;
    double y = 0;
    double scrollX = 0;
    double scrollY = 0;
    double explicitWidth = std::numeric_limits<double>::quiet_NaN();
    double explicitHeight = std::numeric_limits<double>::quiet_NaN();
    double minWidth = 0;
    double minHeight = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    double maxHeight = std::numeric_limits<double>::infinity();
};

// What a layout reports back: the extent of the content and the size of the view port.
struct LayoutBoundsResult {
    double contentX = 0;
    double contentY = 0;
    double contentWidth = 0;
    double contentHeight = 0;
    double viewPortWidth = 0;
    double viewPortHeight = 0;
};

// Positions (and may size) the items of a container. A change of a setting raises "change",
// upon which the container lays out again.
class Layout : public EventDispatcher {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";

    virtual void layout(std::span<DisplayObject* const> items, const ViewPortBounds& bounds,
                        LayoutBoundsResult& result) = 0;
    // Scrolling containers re-run layouts that depend on the scroll position.
    virtual bool requiresLayoutOnScroll() const { return false; }

protected:
    template <typename T>
    void set(T& field, T value) {
        if (field == value || (isNan(field) && isNan(value))) {
            return;
        }
        field = value;
        dispatchEventWith(EVENT_CHANGE);
    }

    // Validates a control item so its size is known; other objects are left alone.
    static void validateItem(DisplayObject* item);

private:
    template <typename T>
    static bool isNan(const T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            return std::isnan(value);
        } else {
            return false;
        }
    }
};

}  // namespace kit
