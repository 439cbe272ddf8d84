#include "controls/BaseListRenderer.h"

#include "kit/ImageSkin.h"
#include "kit/List.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"
#include "managers/Environment.h"

namespace app {

BaseListRenderer::BaseListRenderer() {
    mTouchConnection = addEventListener(kit::DisplayObject::EVENT_TOUCH,
                                        [this](kit::Event& event) { onTouch(event); });
}

BaseListRenderer::~BaseListRenderer() {
    stopLongPressWatch();
}

void BaseListRenderer::dispose() {
    forgetPress();
    kit::ListItemRenderer::dispose();
}

std::int64_t BaseListRenderer::nowMs() const {
    auto* platform = Environment::platform();
    return platform && platform->clock ? platform->clock->monotonicMs() : 0;
}

void BaseListRenderer::setCurrentState(std::string_view state) {
    if (state == mCurrentState) {
        return;
    }
    mCurrentState = state;
    invalidate(INVALIDATION_FLAG_STATE | INVALIDATION_FLAG_SIZE);
    dispatchEventWith(kit::Control::EVENT_STATE_CHANGE);
}

void BaseListRenderer::restState() {
    setCurrentState(isSelected() ? STATE_SELECTED : STATE_UP);
}

void BaseListRenderer::setSelected(bool selected) {
    if (selected == isSelected()) {
        return;
    }
    setCurrentState(selected ? STATE_SELECTED : STATE_UP);
    kit::ListItemRenderer::setSelected(selected);
}

void BaseListRenderer::setEnabled(bool enabled) {
    if (!enabled) {
        forgetPress();
    }
    kit::ListItemRenderer::setEnabled(enabled);
}

void BaseListRenderer::setOwner(kit::List* list) {
    if (list == owner()) {
        return;
    }
    kit::ListItemRenderer::setOwner(list);
    invalidate(INVALIDATION_FLAG_DATA);
}

void BaseListRenderer::setBackgroundSkin(std::unique_ptr<kit::DisplayObject> skin) {
    if (auto* old = dynamic_cast<kit::ImageSkin*>(backgroundSkin())) {
        old->setStateContext(nullptr);
    }
    if (auto* next = dynamic_cast<kit::ImageSkin*>(skin.get())) {
        next->setStateContext(this);
    }
    kit::ListItemRenderer::setBackgroundSkin(std::move(skin));
    invalidate(INVALIDATION_FLAG_SKIN);
}

bool BaseListRenderer::selectionAfterTrigger() const {
    return owner() && owner()->allowMultipleSelection() ? !isSelected() : true;
}

void BaseListRenderer::startHoverTimer() {
    auto* platform = Environment::platform();
    if (!platform || !platform->clock) {
        return;
    }
    mHoverTimer = platform->clock->setTimeout(HOVER_DELAY_MS, [this] {
        mHoverTimer.reset();
        onHoverTimerComplete();
    });
}

void BaseListRenderer::startLongPressWatch() {
    stopLongPressWatch();
    if (auto* owner = stage() ? stage() : kit::Stage::current()) {
        mWatchJuggler = &owner->juggler();
        mWatchId = mWatchJuggler->add(*this, lifetime());
    }
}

void BaseListRenderer::stopLongPressWatch() {
    if (mWatchJuggler && mWatchId != 0) {
        mWatchJuggler->removeById(mWatchId);
    }
    mWatchJuggler = nullptr;
    mWatchId = 0;
}

void BaseListRenderer::forgetPress() {
    stopHoverTimer();
    stopLongPressWatch();
    mTouchId = -1;
}

void BaseListRenderer::advanceTime(double) {
    if (mTouchId < 0) {
        return;
    }
    const double elapsed = static_cast<double>(nowMs() - mTouchBeganTime) / 1000.0;
    if (elapsed < LONG_PRESS_SECONDS) {
        return;
    }
    mHasLongPressed = true;
    stopLongPressWatch();
    dispatchEventWith(EVENT_LONG_PRESS);
}

void BaseListRenderer::onTouch(kit::Event& event) {
    const auto* touches = kit::TouchEvent::from(event);
    if (!touches) {
        return;
    }
    if (!isEnabled()) {
        forgetPress();
        restState();
        return;
    }
    if (mTouchId >= 0) {
        const kit::Touch* touch = touches->getTouch(this, std::nullopt, mTouchId);
        if (touch && touch->phase() == kit::TouchPhase::Ended) {
            onTouchEnded(*touch);
        }
        return;
    }
    const kit::Touch* touch = touches->getTouch(this, kit::TouchPhase::Began);
    if (!touch || !canTriggerSelection(touch->target())) {
        restState();
        return;
    }
    if (isSelected()) {
        setCurrentState(STATE_SELECTED);
    } else {
        stopHoverTimer();
        startHoverTimer();
    }
    mTouchId = touch->id();
    mHasLongPressed = false;
    mTouchBeganTime = nowMs();
    startLongPressWatch();
}

void BaseListRenderer::onTouchEnded(const kit::Touch& touch) {
    stopHoverTimer();
    stopLongPressWatch();
    bool inside = false;
    if (!mHasLongPressed) {
        kit::DisplayObject* hit =
            stage() ? stage()->hitTest({touch.globalX(), touch.globalY()}) : nullptr;
        inside = hit && isAncestorOf(hit);
    } else {
        commitLongPress();
    }
    mTouchId = -1;
    if (inside && canTriggerSelection(touch.target())) {
        dispatchEventWith(EVENT_TRIGGERED);
        setSelected(selectionAfterTrigger());
        return;
    }
    restState();
}

void BaseListRenderer::onOwnerScrollStart() {
    kit::ListItemRenderer::onOwnerScrollStart();
    if (mTouchId < 0) {
        return;
    }
    forgetPress();
    if (mCurrentState == STATE_DOWN) {
        restState();
    }
}

void BaseListRenderer::onStageChanged(kit::Stage* previous) {
    kit::ListItemRenderer::onStageChanged(previous);
    if (!stage()) {
        forgetPress();
    }
}

}  // namespace app
