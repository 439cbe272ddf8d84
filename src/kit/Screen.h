#pragma once

#include <string>
#include <string_view>

#include "kit/LayoutGroup.h"
#include "kit/Properties.h"

namespace kit {

class StackScreenNavigator;

// A screen of a stack navigator: a layout group the navigator creates when the screen becomes
// active, hands its properties, sizes to itself and disposes when the screen leaves or is
// covered. It hears the transitions that bring it in and take it away as events.
class Screen : public LayoutGroup {
public:
    static constexpr std::string_view EVENT_TRANSITION_IN_START = "transitionInStart";
    static constexpr std::string_view EVENT_TRANSITION_IN_COMPLETE = "transitionInComplete";
    static constexpr std::string_view EVENT_TRANSITION_OUT_START = "transitionOutStart";
    static constexpr std::string_view EVENT_TRANSITION_OUT_COMPLETE = "transitionOutComplete";

    const std::string& screenID() const { return mScreenID; }
    StackScreenNavigator* owner() const { return mOwner; }

    // The registered properties, then any saved ones, right after creation: a screen takes
    // the names it knows and ignores the rest.
    virtual void applyProperties(const Properties& properties) { (void)properties; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("Screen");
    }

protected:
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    friend class StackScreenNavigator;
    std::string mScreenID;
    StackScreenNavigator* mOwner = nullptr;
};

}  // namespace kit
