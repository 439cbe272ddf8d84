#pragma once

#include <optional>
#include <string_view>

#include "kit/StackScreenNavigator.h"

namespace app {

// The app's stack navigator: the kit's navigator with the jump that a side-menu choice on a
// tablet needs, from any depth straight to one screen above the root.
class ExtStackScreenNavigator : public kit::StackScreenNavigator {
public:
    // With nothing below the active screen the new screen becomes the root; otherwise every
    // screen above the root goes without being shown and `id` appears right above the root,
    // with the pop-to-root transition (or the pop transition when that is unset).
    kit::DisplayObject* popToRootScreenAndPush(
        std::string_view id, std::optional<kit::ScreenTransition> transition = {});
};

}  // namespace app
