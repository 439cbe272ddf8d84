/*
 * Builds the navigator's string id: "newsScreen" with item 7 gives "newsScreen_7".
 */
#include "navigation/ScreenKey.h"

namespace app {

std::string ScreenKey::id() const {
    return itemId ? word + "_" + std::to_string(*itemId) : word;
}

}  // namespace app
