#pragma once

#include <string_view>

#include "kit/Button.h"

namespace kit {

// A button that is selected or not; a tap toggles it (when isToggle) and every change of the
// selection raises "change". Selected states are named "<state>AndSelected", so skins and icons
// can differ while selected.
class ToggleButton : public Button {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr std::string_view STATE_UP_AND_SELECTED = "upAndSelected";
    static constexpr std::string_view STATE_DOWN_AND_SELECTED = "downAndSelected";
    static constexpr std::string_view STATE_HOVER_AND_SELECTED = "hoverAndSelected";
    static constexpr std::string_view STATE_DISABLED_AND_SELECTED = "disabledAndSelected";

    bool isSelected() const { return mSelected; }
    virtual void setSelected(bool selected);
    bool isToggle() const { return mToggle; }
    void setIsToggle(bool toggle) { mToggle = toggle; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("ToggleButton");
    }

    void describeAccessible(access::AccessibleDescription& description) const override;

protected:
    void trigger() override;
    std::string stateName(std::string_view touchState) const override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    bool mSelected = false;
    bool mToggle = true;
};

}  // namespace kit
