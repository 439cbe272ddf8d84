#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kit/access/AccessibleDescription.h"

namespace kit {
class DisplayObject;
}

namespace kit::access {

// What the app says of one display object beyond its control's defaults: the names only the
// app knows, a role, states, a press action of its own. Every change shows in the accessible
// tree after the next frame.
class Accessible {
public:
    using PressAction = std::function<void()>;

    explicit Accessible(DisplayObject& owner) : mOwner(owner) {}

    void setRole(AccessibleRole role);
    void setName(std::string name);
    void setValue(std::string value);
    void setDescription(std::string description);
    // Turns a state on or off whatever the control says; clearState() gives it back.
    void setState(AccessibleStates state, bool on);
    void clearState(AccessibleStates state);
    void setHidden(bool hidden);
    void setReadAsOne(bool readAsOne);
    void setLive(LivePoliteness live);
    // Replaces the control's press action; an empty action gives it back.
    void setPressAction(PressAction action);

    // Lays these settings over the control's defaults.
    void apply(AccessibleDescription& description) const;
    // Runs the press action (the app's, else the control's); false when there is none.
    bool press();

    // The element's identity in the tree, given on first use by the stage's accessibility.
    std::uint64_t id() const { return mId; }
    void setId(std::uint64_t id) { mId = id; }

private:
    void changed();

    DisplayObject& mOwner;
    std::optional<AccessibleRole> mRole;
    std::optional<std::string> mName;
    std::optional<std::string> mValue;
    std::optional<std::string> mDescription;
    AccessibleStates mStatesOn = 0;
    AccessibleStates mStatesOff = 0;
    std::optional<bool> mHidden;
    std::optional<bool> mReadAsOne;
    std::optional<LivePoliteness> mLive;
    PressAction mPress;
    std::uint64_t mId = 0;
};

}  // namespace kit::access
