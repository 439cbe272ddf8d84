#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "SingleInstance.h"

namespace app {

// What the main menu remembers across its instances for the whole run: when a menu screen
// last refreshed the app structure, and where the user left each slideshow strip (phones).
class MenuScreenMemory : public SingleInstance<MenuScreenMemory> {
public:
    explicit MenuScreenMemory(Token) {}

    // Milliseconds since the app started at the last successful refresh; 0 at launch.
    std::int64_t lastRefresh = 0;

    void rememberStripPosition(int itemId, double position) { mStrips[itemId] = position; }
    // The remembered position, which is then forgotten.
    std::optional<double> takeStripPosition(int itemId) {
        auto it = mStrips.find(itemId);
        if (it == mStrips.end()) {
            return std::nullopt;
        }
        double position = it->second;
        mStrips.erase(it);
        return position;
    }

private:
    std::map<int, double> mStrips;
};

}  // namespace app
