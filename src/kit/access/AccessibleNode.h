#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/Geometry.h"
#include "kit/access/AccessibleRole.h"

namespace kit {
class DisplayObject;
}

namespace kit::access {

// One element of the accessible tree as it stood when the tree was last built. `object` is a
// borrowed reference, valid until the display tree next changes.
struct AccessibleNode {
    std::uint64_t id = 0;
    DisplayObject* object = nullptr;
    AccessibleRole role = AccessibleRole::None;
    std::string name;
    std::string value;
    std::string description;
    AccessibleStates states = 0;
    bool pressable = false;
    LivePoliteness live = LivePoliteness::Off;
    // The part that shows, in stage points (the whole object when it is offscreen).
    Rectangle rect;
    int parent = -1;
    std::vector<int> children;

    bool has(AccessibleStates state) const { return (states & state) != 0; }
    // Reached by Tab: focusable and not disabled.
    bool isFocusable() const { return has(STATE_FOCUSABLE) && !has(STATE_DISABLED); }
};

}  // namespace kit::access
