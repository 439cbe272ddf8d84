/*
 * When the caller names no transition, the pop-to-root transition is used, and the pop transition
 * if that is unset too.
 */
#include "controls/ExtStackScreenNavigator.h"

namespace app {

kit::DisplayObject* ExtStackScreenNavigator::popToRootScreenAndPush(
    std::string_view id, std::optional<kit::ScreenTransition> transition) {
    if (!transition) {
        transition = popToRootTransition() ? *popToRootTransition() : popTransition();
    }
    return kit::StackScreenNavigator::popToRootScreenAndPush(id, transition);
}

}  // namespace app
