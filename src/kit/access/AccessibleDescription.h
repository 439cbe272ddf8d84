#pragma once

#include <string>

#include "kit/access/AccessibleRole.h"

namespace kit::access {

// What one display object is to assistive technology: its control's defaults, then what the
// app said of it (Accessible) on top.
struct AccessibleDescription {
    AccessibleRole role = AccessibleRole::None;
    std::string name;
    std::string value;
    // Read after the name, as a second line of a row is.
    std::string description;
    AccessibleStates states = 0;
    // Has the press action (a screen reader's "activate", the keyboard's Enter).
    bool pressable = false;
    // Takes the keyboard focus without a press action (a list that scrolls).
    bool focusable = false;
    // Out of the tree with everything below it (a decorative picture).
    bool hidden = false;
    // Read as one element: nothing below it is an element of its own.
    bool readAsOne = false;
    // An empty name is made of the names of what lies below, in reading order.
    bool nameFromContent = false;
    LivePoliteness live = LivePoliteness::Off;
};

}  // namespace kit::access
