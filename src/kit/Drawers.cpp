/*
 * Lays out a content object with two sliding panels and a dimming overlay, and animates the panels
 * between closed and open. Toggles and overlay taps go through setOpen(), which flips the open
 * flag at once; the matching ratio then jumps or is moved by advanceMotion(). placeDrawers() turns
 * ratios and docking into positions, visibility and overlay opacity. Changed slots or dock modes
 * only invalidate, and draw() settles the size before it places anything. The slot pointers don't
 * own their objects; the child list does.
 */
#include "Drawers.h"

#include <algorithm>
#include <cmath>

#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"

namespace kit {

Drawers::Drawers() {
    // The size is only a start, as placeDrawers() stretches the overlay. The opacity has to be set
    // before the hand-over, because setOverlaySkin() reads it.
    auto overlay = std::make_unique<Quad>(1, 1, 0x000000);
    overlay->setAlpha(0.4);
    setOverlaySkin(std::move(overlay));
}

Drawers::~Drawers() {
    stopMotion();
}

void Drawers::dispose() {
    stopMotion();
    // The stage's listener captures this object, so it must not stay connected after disposal.
    mStageResize.disconnect();
    mOverlayTouch.disconnect();
    Control::dispose();
}

// Shared by the setters: slot refers to the member itself, the old object is removed and disposed,
// and a null object leaves the slot empty.
DisplayObject* Drawers::replace(DisplayObject*& slot, std::unique_ptr<DisplayObject> object) {
    if (slot) {
        DisplayObject* old = slot;
        // Cleared before the removal, whose listeners would otherwise still find the outgoing
        // object in the slot.
        slot = nullptr;
        removeChild(old, true);
    }
    if (object) {
        slot = addChild(std::move(object));
    }
    // addChild() puts the new object on top, so the stacking has to be restored.
    orderChildren();
    invalidate(INVALIDATION_FLAG_LAYOUT);
    return slot;
}

DisplayObject* Drawers::setContent(std::unique_ptr<DisplayObject> content) {
    return replace(mContent, std::move(content));
}

DisplayObject* Drawers::setTopDrawer(std::unique_ptr<DisplayObject> drawer) {
    return replace(mTopDrawer, std::move(drawer));
}

DisplayObject* Drawers::setLeftDrawer(std::unique_ptr<DisplayObject> drawer) {
    return replace(mLeftDrawer, std::move(drawer));
}

void Drawers::setOverlaySkin(std::unique_ptr<DisplayObject> skin) {
    mOverlayTouch.disconnect();
    if (skin) {
        // The skin's own opacity is kept as the full strength, because placeDrawers() overwrites
        // it: 0.4 at a ratio of 0.5 shows as 0.2.
        mOverlayAlpha = skin->alpha();
        skin->setVisible(false);
    }
    replace(mOverlay, std::move(skin));
    if (!mOverlay) {
        return;
    }
    mOverlayTouch = mOverlay->addEventListener(EVENT_TOUCH, [this](Event& event) {
        const TouchEvent* touchEvent = TouchEvent::from(event);
        if (touchEvent && touchEvent->getTouch(mOverlay, TouchPhase::Ended)) {
            // Both are asked to close; setOpen() ignores the one that is closed already.
            setOpen(true, false, mDuration);
            setOpen(false, false, mDuration);
        }
    });
}

// Back to front: content, overlay, left drawer, top drawer.
void Drawers::orderChildren() {
    std::size_t index = 0;
    for (DisplayObject* child : {mContent, mOverlay, mLeftDrawer, mTopDrawer}) {
        if (child) {
            // The index advances only for filled slots: content and top drawer alone get 0 and 1.
            // Filling positions upwards leaves those already placed where they are.
            setChildIndex(child, index++);
        }
    }
}

void Drawers::setTopDrawerDockMode(DockMode mode) {
    mTopDock = mode;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void Drawers::setLeftDrawerDockMode(DockMode mode) {
    mLeftDock = mode;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

bool Drawers::isDocked(DockMode mode) const {
    // Uses this control's own saved size, so the answer can change with saveMeasurements(). A
    // square counts as portrait.
    const bool portrait = height() >= width();
    switch (mode) {
        case DockMode::Both:
            return true;
        case DockMode::Portrait:
            return portrait;
        case DockMode::Landscape:
            return !portrait;
        case DockMode::None:
            return false;
    }
    return false;
}

bool Drawers::isTopDrawerDocked() const {
    return mTopDrawer && isDocked(mTopDock);
}

bool Drawers::isLeftDrawerDocked() const {
    return mLeftDrawer && isDocked(mLeftDock);
}

void Drawers::toggleTopDrawer(double duration) {
    if (!mTopDrawer || isTopDrawerDocked()) {
        return;
    }
    // A NaN duration selects mDuration; zero or less makes setOpen() jump.
    const double seconds = std::isnan(duration) ? mDuration : duration;
    if (!mTopOpen) {
        // Opening one drawer closes the other; closing leaves the other alone.
        setOpen(false, false, seconds);
    }
    setOpen(true, !mTopOpen, seconds);
}

void Drawers::toggleLeftDrawer(double duration) {
    if (!mLeftDrawer || isLeftDrawerDocked()) {
        return;
    }
    const double seconds = std::isnan(duration) ? mDuration : duration;
    if (!mLeftOpen) {
        setOpen(true, false, seconds);
    }
    setOpen(false, !mLeftOpen, seconds);
}

void Drawers::setOpen(bool top, bool open, double duration) {
    bool& state = top ? mTopOpen : mLeftOpen;
    // A request for the current state does nothing, so no second event is sent.
    if (state == open) {
        return;
    }
    state = open;
    Stage* s = stage();
    // Without a duration or a stage the ratio goes straight to its end value.
    if (duration <= 0 || !s) {
        (top ? mTopRatio : mLeftRatio) = open ? 1 : 0;
        placeDrawers();
    } else {
        // Ratio per second: 0.25 seconds gives 4, so a step of 0.05 seconds moves 0.2. Both
        // drawers share this speed, and a drawer reversed half way needs half the time.
        mSpeed = 1 / duration;
        mClock.add(mMotion, *this);
    }
    // Sent when the motion starts, not when it ends. The data holds a DisplayObject*, and that
    // exact type has to be asked for.
    dispatchEventWith(open ? EVENT_OPEN : EVENT_CLOSE, std::any(top ? mTopDrawer : mLeftDrawer));
}

void Drawers::advanceMotion(double seconds) {
    auto step = [&](double& ratio, bool open) {
        const double target = open ? 1 : 0;
        const double delta = mSpeed * seconds;
        // Clamping makes the ratio land exactly on the target, which the equality test relies on:
        // 0.9 plus 0.2 gives 1. A drawer at rest stays put.
        ratio = ratio < target ? std::min(target, ratio + delta) : std::max(target, ratio - delta);
        return ratio == target;
    };
    const bool topDone = step(mTopRatio, mTopOpen);
    const bool leftDone = step(mLeftRatio, mLeftOpen);
    placeDrawers();
    // The two drawers share one motion, which ends only when both have arrived.
    if (topDone && leftDone) {
        stopMotion();
    }
}

void Drawers::stopMotion() {
    mClock.withdraw();
}

void Drawers::onStageChanged(Stage* previous) {
    if (previous && mClock.wanted()) {
        mClock.withdraw();
        // A motion cut short by leaving the stage counts as finished, so no drawer is left half
        // open.
        mTopRatio = mTopOpen ? 1 : 0;
        mLeftRatio = mLeftOpen ? 1 : 0;
    }
    Control::onStageChanged(previous);
    mStageResize.disconnect();
    if (stage()) {
        mStageResize = stage()->addEventListener(
            Stage::EVENT_RESIZE, [this](Event&) { invalidate(INVALIDATION_FLAG_SIZE); });
    }
}

void Drawers::onChildLayoutChanged(Control& child) {
    (void)child;
    // placeDrawers() resizes and validates children itself; changes they report meanwhile must not
    // ask for another layout.
    if (!mPlacing) {
        invalidate(INVALIDATION_FLAG_LAYOUT);
    }
}

void Drawers::draw() {
    double w = explicitWidth();
    double h = explicitHeight();
    if (stage()) {
        // Each axis is settled by itself: explicit size, then stage size, then 0.
        w = std::isnan(w) ? stage()->stageWidth() : w;
        h = std::isnan(h) ? stage()->stageHeight() : h;
    }
    // Must come before the docking checks below, which compare the saved width and height.
    saveMeasurements(std::isnan(w) ? 0 : w, std::isnan(h) ? 0 : h);
    // A drawer that becomes docked is simply shown; it is no longer "open".
    if (isTopDrawerDocked() && mTopOpen) {
        // Set directly rather than through setOpen(), so docking sends no close event.
        mTopOpen = false;
        mTopRatio = 0;
    }
    if (isLeftDrawerDocked() && mLeftOpen) {
        mLeftOpen = false;
        mLeftRatio = 0;
    }
    placeDrawers();
}

// The order matters: the top drawer's height fixes where a docked left drawer starts, and both fix
// what the content gets. In 1000 by 600 with a docked top 100 high and a docked left 200 wide, the
// left drawer is 500 high at y 100 and the content is 800 by 500 at (200, 100).
void Drawers::placeDrawers() {
    mPlacing = true;
    const double w = width();
    const double h = height();
    auto validated = [](DisplayObject* object) {
        if (auto* control = dynamic_cast<Control*>(object)) {
            control->validate();
        }
    };
    double contentX = 0;
    double contentY = 0;
    if (mTopDrawer) {
        mTopDrawer->setWidth(w);
        // Validated before its height is read, since the height may depend on the width just set.
        validated(mTopDrawer);
        const double topH = mTopDrawer->height();
        if (isTopDrawerDocked()) {
            mTopDrawer->setVisible(true);
            mTopDrawer->setY(0);
            contentY = topH;
        } else {
            mTopDrawer->setVisible(mTopRatio > 0);
            // Slides down from above the edge: 100 high at a ratio of 0.25 sits at -75.
            mTopDrawer->setY(-topH * (1 - mTopRatio));
        }
        mTopDrawer->setX(0);
    }
    if (mLeftDrawer) {
        const bool docked = isLeftDrawerDocked();
        // An undocked left drawer uses the full height, even beside a docked top drawer.
        const double top = docked ? contentY : 0;
        mLeftDrawer->setHeight(h - top);
        validated(mLeftDrawer);
        const double leftW = mLeftDrawer->width();
        mLeftDrawer->setY(top);
        if (docked) {
            mLeftDrawer->setVisible(true);
            mLeftDrawer->setX(0);
            contentX = leftW;
        } else {
            mLeftDrawer->setVisible(mLeftRatio > 0);
            mLeftDrawer->setX(-leftW * (1 - mLeftRatio));
        }
    }
    if (mContent) {
        mContent->setPosition(contentX, contentY);
        // Content that is not a Control is only positioned; its size is left alone.
        if (auto* control = dynamic_cast<Control*>(mContent)) {
            control->setSize(w - contentX, h - contentY);
        }
    }
    if (mOverlay) {
        // A docked drawer counts as 0, so only a sliding drawer dims the content; the further open
        // one decides.
        const double ratio =
            std::max(isTopDrawerDocked() ? 0 : mTopRatio, isLeftDrawerDocked() ? 0 : mLeftRatio);
        mOverlay->setPosition(contentX, contentY);
        mOverlay->setSize(std::max(0.0, w - contentX), std::max(0.0, h - contentY));
        mOverlay->setVisible(ratio > 0);
        mOverlay->setAlpha(mOverlayAlpha * ratio);
    }
    mPlacing = false;
}

}  // namespace kit
