/*
 * Keeps a list row's item, selection and tap gesture, and turns changes to them into redraw flags.
 * The item is either an own copy or a pointer into the owner's storage, and the two data setters
 * switch between them. A tap runs from the touch handler through the triggered event to
 * setSelected(), and an accessibility press joins that path at the event. In the redraw pass the
 * children are filled before looks are adjusted and the layout group draws.
 */
#include "BaseItemRenderer.h"

#include "kit/Scroller.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"
#include "kit/access/AccessibleDescription.h"

namespace kit {

void BaseItemRenderer::dispose() {
    mOwnerScrollStart.disconnect();
    mTapConnection.disconnect();
    LayoutGroup::dispose();
}

void BaseItemRenderer::setData(std::any data) {
    // data() prefers the view, so a pointer left here would hide the new copy.
    mDataView = nullptr;
    mData = std::move(data);
    invalidate(INVALIDATION_FLAG_DATA);
}

void BaseItemRenderer::setDataView(const std::any& item) {
    mData.reset();
    mDataView = &item;
    // Raised even for the same address, as the item behind it may have changed.
    invalidate(INVALIDATION_FLAG_DATA);
}

void BaseItemRenderer::watchOwner(Scroller* owner) {
    mOwnerScrollStart.disconnect();
    if (owner) {
        mOwnerScrollStart = owner->addEventListener(Scroller::EVENT_SCROLL_START,
                                                    [this](Event&) { onOwnerScrollStart(); });
    }
    invalidate(INVALIDATION_FLAG_DATA);
}

void BaseItemRenderer::setSelected(bool selected) {
    if (mSelected == selected) {
        return;
    }
    mSelected = selected;
    invalidate(INVALIDATION_FLAG_SELECTED);
    dispatchEventWith(EVENT_CHANGE);
}

void BaseItemRenderer::setTapToSelect(bool tapToSelect) {
    if (mTapToSelect == tapToSelect) {
        return;
    }
    mTapToSelect = tapToSelect;
    mTapTouchId = -1;
    mTapConnection.disconnect();
    if (mTapToSelect) {
        mTapConnection = addEventListener(DisplayObject::EVENT_TOUCH,
                                          [this](Event& event) { onTapTouch(event); });
    }
}

void BaseItemRenderer::onTapTouch(Event& event) {
    const TouchEvent* touchEvent = TouchEvent::from(event);
    if (!touchEvent || !isEnabled()) {
        return;
    }
    // Without this reset the row would keep waiting for the old id and ignore new presses.
    if (mTapTouchId >= 0 && !touchEvent->getTouch(this, std::nullopt, mTapTouchId)) {
        mTapTouchId = -1;  // cancelled while the display was stopped
    }
    if (mTapTouchId < 0) {
        if (const Touch* began = touchEvent->getTouch(this, TouchPhase::Began)) {
            mTapTouchId = began->id();
        }
        return;
    }
    const Touch* touch = touchEvent->getTouch(this, TouchPhase::Ended, mTapTouchId);
    if (!touch) {
        return;
    }
    mTapTouchId = -1;
    Stage* s = stage();
    // Tests where the touch ended, since it may have left the row it began on.
    DisplayObject* hit = s ? s->hitTest({touch->globalX(), touch->globalY()}) : nullptr;
    if (!isAncestorOf(hit)) {
        return;
    }
    // A listener may destroy the row, so the token is taken first and tested before members are
    // used again.
    auto alive = lifetime();
    dispatchEventWith(EVENT_TRIGGERED);
    if (alive.expired()) {
        return;
    }
    setSelected(selectionAfterTap());
}

void BaseItemRenderer::draw() {
    // Filled first, so preLayout() works on children that show the current item.
    if (isInvalid(INVALIDATION_FLAG_DATA)) {
        commitData();
    }
    if (isInvalid(INVALIDATION_FLAG_SIZE | INVALIDATION_FLAG_LAYOUT | INVALIDATION_FLAG_STATE |
                  INVALIDATION_FLAG_SELECTED | INVALIDATION_FLAG_DATA)) {
        preLayout();
    }
    LayoutGroup::draw();
}

void BaseItemRenderer::describeAccessible(access::AccessibleDescription& description) const {
    description.role = access::AccessibleRole::ListItem;
    description.nameFromContent = true;
    description.readAsOne = true;
    description.pressable = mTapToSelect && isEnabled();
    if (mSelected) {
        description.states |= access::STATE_SELECTED;
    }
    if (!isEnabled()) {
        description.states |= access::STATE_DISABLED;
    }
}

bool BaseItemRenderer::performAccessiblePress() {
    if (!mTapToSelect || !isEnabled()) {
        return false;
    }
    auto alive = lifetime();
    dispatchEventWith(EVENT_TRIGGERED);
    if (!alive.expired()) {
        setSelected(selectionAfterTap());
    }
    // The press counts as handled even if a listener destroyed the row.
    return true;
}

}  // namespace kit
