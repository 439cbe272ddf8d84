#pragma once

namespace kit {

class Control;

// Gives a control its look when it is initialised and whenever its style names change.
class StyleProvider {
public:
    virtual ~StyleProvider() = default;
    virtual void applyStyles(Control& target) = 0;
};

}  // namespace kit
