/*
 * Keeps the reset functions in a function-local static list, which exists from its first use
 * whatever the order of static initialisation.
 */
#include "SingleInstance.h"

#include <algorithm>

namespace app {

std::vector<Instances::Reset>& Instances::resets() {
    static std::vector<Reset> list;
    return list;
}

void Instances::add(Reset reset) {
    auto& list = resets();
    if (std::find(list.begin(), list.end(), reset) == list.end()) {
        list.push_back(reset);
    }
}

void Instances::resetAll() {
    // Iterating over a moved-out list lets a reset function register instances again without
    // invalidating the loop.
    auto list = std::move(resets());
    resets().clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        (*it)();
    }
}

}  // namespace app
