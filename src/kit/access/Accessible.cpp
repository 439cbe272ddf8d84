/*
 * Keeps what the app has set for one display object and lays it over the control's own
 * description. A setter that stores something ends in changed(), which passes the news to the
 * owner. apply() copies just the settings that were made, so unset ones leave the control's
 * defaults standing, and press() prefers the app's action to the owner's.
 */
#include "Accessible.h"

#include "kit/DisplayObject.h"

namespace kit::access {

void Accessible::setRole(AccessibleRole role) {
    mRole = role;
    changed();
}

void Accessible::setName(std::string name) {
    // An unset name differs from an empty one, so a first setName("") is stored, and apply() then
    // blanks the control's name.
    if (mName == name) {
        return;
    }
    mName = std::move(name);
    changed();
}

void Accessible::setValue(std::string value) {
    if (mValue == value) {
        return;
    }
    mValue = std::move(value);
    changed();
}

void Accessible::setDescription(std::string description) {
    if (mDescription == description) {
        return;
    }
    mDescription = std::move(description);
    changed();
}

void Accessible::setState(AccessibleStates state, bool on) {
    // A bit sits in one mask at most: with mStatesOff at 4, setState(5, true) adds 5 to mStatesOn
    // and leaves mStatesOff at 0.
    mStatesOn = on ? (mStatesOn | state) : (mStatesOn & ~state);
    mStatesOff = on ? (mStatesOff & ~state) : (mStatesOff | state);
    changed();
}

void Accessible::clearState(AccessibleStates state) {
    mStatesOn &= ~state;
    mStatesOff &= ~state;
    changed();
}

void Accessible::setHidden(bool hidden) {
    mHidden = hidden;
    changed();
}

void Accessible::setReadAsOne(bool readAsOne) {
    mReadAsOne = readAsOne;
    changed();
}

void Accessible::setLive(LivePoliteness live) {
    mLive = live;
    changed();
}

void Accessible::setPressAction(PressAction action) {
    mPress = std::move(action);
    changed();
}

void Accessible::apply(AccessibleDescription& description) const {
    if (mRole) {
        description.role = *mRole;
    }
    if (mName) {
        description.name = *mName;
    }
    if (mValue) {
        description.value = *mValue;
    }
    if (mDescription) {
        description.description = *mDescription;
    }
    // The off mask is applied last: control states 4 with mStatesOn 1 and mStatesOff 4 become 5,
    // then 1.
    description.states = (description.states | mStatesOn) & ~mStatesOff;
    if (mHidden) {
        description.hidden = *mHidden;
    } else if (mName && !mName->empty()) {
        description.hidden = false;  // a named picture is no decoration
    }
    if (mReadAsOne) {
        description.readAsOne = *mReadAsOne;
    }
    if (mLive) {
        description.live = *mLive;
    }
    // This can only add a press action; without one from the app, the control's own pressable flag
    // stands.
    if (mPress) {
        description.pressable = true;
    }
}

bool Accessible::press() {
    if (mPress) {
        // A copy: the action may well dispose of the object, and this with it.
        PressAction action = mPress;
        action();
        return true;
    }
    return mOwner.performAccessiblePress();
}

void Accessible::changed() {
    mOwner.accessibleChanged();
}

}  // namespace kit::access
