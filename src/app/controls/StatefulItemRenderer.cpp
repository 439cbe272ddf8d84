/*
 * Turns touches on a list row into its visual state, a trigger with selection, or a long press.
 * onTouch picks one touch and keeps its id in mTouchId, starting the hover timer for an unselected
 * row and the long-press watch; advanceTime raises the long press, and onTouchEnded settles the
 * rest. Whatever cuts a press short, such as scrolling, disabling or leaving the stage, goes
 * through forgetPress, which ends the timer, the watch and the tracking together. An mTouchId of
 * -1 means that no touch is tracked.
 */
#include "controls/StatefulItemRenderer.h"

#include "kit/GroupedListItemRenderer.h"
#include "kit/ImageSkin.h"
#include "kit/ListItemRenderer.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"
#include "kit/access/AccessibleDescription.h"
#include "managers/Environment.h"

namespace app {

template <typename K>
StatefulItemRenderer<K>::StatefulItemRenderer() {
    mTouchConnection = this->addEventListener(kit::DisplayObject::EVENT_TOUCH,
                                              [this](kit::Event& event) { onTouch(event); });
}

template <typename K>
StatefulItemRenderer<K>::~StatefulItemRenderer() {
    stopLongPressWatch();
}

template <typename K>
void StatefulItemRenderer<K>::dispose() {
    forgetPress();
    K::dispose();
}

template <typename K>
void StatefulItemRenderer<K>::setCurrentState(std::string_view state) {
    if (state == mCurrentState) {
        return;
    }
    mCurrentState = state;
    // The size is invalidated with the state, so a look that differs in size between states is
    // measured again.
    this->invalidate(K::INVALIDATION_FLAG_STATE | K::INVALIDATION_FLAG_SIZE);
    this->dispatchEventWith(kit::Control::EVENT_STATE_CHANGE);
}

template <typename K>
void StatefulItemRenderer<K>::restState() {
    setCurrentState(this->isSelected() ? STATE_SELECTED : STATE_UP);
}

template <typename K>
void StatefulItemRenderer<K>::setSelected(bool selected) {
    if (selected == this->isSelected()) {
        return;
    }
    // The state changes first, so a listener to the state change still reads the old value from
    // isSelected().
    setCurrentState(selected ? STATE_SELECTED : STATE_UP);
    K::setSelected(selected);
}

template <typename K>
void StatefulItemRenderer<K>::setEnabled(bool enabled) {
    if (!enabled) {
        forgetPress();
    }
    K::setEnabled(enabled);
}

template <typename K>
void StatefulItemRenderer<K>::setOwner(Owner* list) {
    if (list == this->owner()) {
        return;
    }
    K::setOwner(list);
    this->invalidate(K::INVALIDATION_FLAG_DATA);
}

template <typename K>
void StatefulItemRenderer<K>::setBackgroundSkin(std::unique_ptr<kit::DisplayObject> skin) {
    // The outgoing skin is detached from this row before the base takes the new one, so it no
    // longer follows the row's state.
    if (auto* old = dynamic_cast<kit::ImageSkin*>(this->backgroundSkin())) {
        old->setStateContext(nullptr);
    }
    if (auto* next = dynamic_cast<kit::ImageSkin*>(skin.get())) {
        next->setStateContext(this);
    }
    K::setBackgroundSkin(std::move(skin));
    this->invalidate(K::INVALIDATION_FLAG_SKIN);
}

template <typename K>
void StatefulItemRenderer<K>::startLongPressWatch() {
    stopLongPressWatch();
    mLongPressWatch.add(*this, *this);
}

template <typename K>
void StatefulItemRenderer<K>::stopLongPressWatch() {
    mLongPressWatch.withdraw();
}

template <typename K>
void StatefulItemRenderer<K>::forgetPress() {
    stopHoverTimer();
    stopLongPressWatch();
    mTouchId = -1;
}

template <typename K>
void StatefulItemRenderer<K>::advanceTime(double) {
    if (mTouchId < 0) {
        return;
    }
    // A touch begun at 10000 ms is still short at 10499 and becomes a long press at 10500, on the
    // first frame that sees it.
    const double elapsed = static_cast<double>(Environment::nowMs() - mTouchBeganTime) / 1000.0;
    if (elapsed < LONG_PRESS_SECONDS) {
        return;
    }
    mHasLongPressed = true;
    // The watch stops before the event goes out, so one press raises it once, however long the
    // finger stays.
    stopLongPressWatch();
    this->dispatchEventWith(EVENT_LONG_PRESS);
}

template <typename K>
void StatefulItemRenderer<K>::onTouch(kit::Event& event) {
    const auto* touches = kit::TouchEvent::from(event);
    if (!touches) {
        return;
    }
    if (!this->isEnabled()) {
        forgetPress();
        restState();
        return;
    }
    // While a touch is tracked, other fingers are ignored, and only the end of the tracked one has
    // an effect here.
    if (mTouchId >= 0) {
        const kit::Touch* touch = touches->getTouch(this, std::nullopt, mTouchId);
        if (touch && touch->phase() == kit::TouchPhase::Ended) {
            onTouchEnded(*touch);
        }
        return;
    }
    const kit::Touch* touch = touches->getTouch(this, kit::TouchPhase::Began);
    // Events without a new touch, and touches the row refuses, bring it back to its resting look.
    if (!touch || !canTriggerSelection(touch->target())) {
        restState();
        return;
    }
    // A selected row keeps its selected look under the finger; only an unselected one waits for
    // the pressed look.
    if (this->isSelected()) {
        setCurrentState(STATE_SELECTED);
    } else {
        stopHoverTimer();
        startHoverTimer();
    }
    mTouchId = touch->id();
    mHasLongPressed = false;
    mTouchBeganTime = Environment::nowMs();
    startLongPressWatch();
}

template <typename K>
void StatefulItemRenderer<K>::onTouchEnded(const kit::Touch& touch) {
    stopHoverTimer();
    stopLongPressWatch();
    bool inside = false;
    // A long press leaves `inside` false, so its release neither triggers nor selects. Otherwise
    // the release must hit something within this row, which a row off the stage cannot satisfy.
    if (!mHasLongPressed) {
        kit::DisplayObject* hit =
            this->stage() ? this->stage()->hitTest({touch.globalX(), touch.globalY()}) : nullptr;
        inside = hit && this->isAncestorOf(hit);
    } else {
        commitLongPress();
    }
    // Tracking ends before the trigger goes out, so a listener that disables or scrolls the list
    // finds no press in progress.
    mTouchId = -1;
    if (inside && canTriggerSelection(touch.target())) {
        // A row's choice may end the list that holds it.
        const auto alive = this->lifetime();
        this->dispatchEventWith(K::EVENT_TRIGGERED);
        if (alive.expired()) {
            return;
        }
        setSelected(selectionAfterTrigger());
        return;
    }
    restState();
}

template <typename K>
void StatefulItemRenderer<K>::onOwnerScrollStart() {
    K::onOwnerScrollStart();
    if (mTouchId < 0) {
        return;
    }
    forgetPress();
    // Only a pressed look is undone; a selected row stays as it is.
    if (mCurrentState == STATE_DOWN) {
        restState();
    }
}

template <typename K>
void StatefulItemRenderer<K>::onStageChanged(kit::Stage* previous) {
    K::onStageChanged(previous);
    if (!this->stage()) {
        forgetPress();
    }
}

template <typename K>
void StatefulItemRenderer<K>::describeAccessible(
    kit::access::AccessibleDescription& description) const {
    K::describeAccessible(description);
    // Asked of no particular target: whether the row as a whole may be chosen (or, as the
    // kit's rows, selects itself on a tap).
    auto* self = const_cast<StatefulItemRenderer*>(this);
    description.pressable =
        description.pressable || (this->isEnabled() && self->canTriggerSelection(nullptr));
}

template <typename K>
bool StatefulItemRenderer<K>::performAccessiblePress() {
    // No touch exists here, so the hook is asked with a null target, and overrides of
    // canTriggerSelection must accept one. A refusal leaves the press to the base.
    if (!this->isEnabled() || !canTriggerSelection(nullptr)) {
        return K::performAccessiblePress();
    }
    auto alive = this->lifetime();
    this->dispatchEventWith(K::EVENT_TRIGGERED);
    if (!alive.expired()) {
        setSelected(selectionAfterTrigger());
    }
    return true;
}

// The member definitions live in this source file, so a row base needs its own instantiation here
// before other sources can link against it.
template class StatefulItemRenderer<kit::ListItemRenderer>;
template class StatefulItemRenderer<kit::GroupedListItemRenderer>;

}  // namespace app
