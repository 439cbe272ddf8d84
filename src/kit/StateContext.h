#pragma once

#include <string>

#include "kit/EventDispatcher.h"

namespace kit {

// Something with a visual state ("up", "down", "selected", ...) that skins follow. It raises
// Control::EVENT_STATE_CHANGE on its dispatcher when the state changes.
class StateContext {
public:
    virtual ~StateContext() = default;
    virtual const std::string& currentState() const = 0;
    virtual EventDispatcher& stateDispatcher() = 0;
};

}  // namespace kit
