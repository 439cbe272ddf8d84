/*
 * Switches between registered screens and runs the animation that leads from one to the next. The
 * navigation calls adjust the stack of covered entries where needed and then go through
 * showScreen, which creates the new screen, wires its events and starts a transition. An animated
 * transition is advanced by the clock until finishTransition removes the old screen; any other
 * finishes within the same call. Listeners may navigate again or destroy the navigator during a
 * dispatch, so the showing code checks a lifetime token and the active screen before it goes on.
 */
#include "StackScreenNavigator.h"

#include <algorithm>
#include <cmath>

#include "kit/Assert.h"
#include "kit/Screen.h"
#include "kit/Stage.h"
#include "kit/access/Accessibility.h"

namespace kit {

StackScreenNavigator::StackScreenNavigator() = default;

StackScreenNavigator::~StackScreenNavigator() = default;

void StackScreenNavigator::dispose() {
    // The clock goes first so that no further frame reaches a navigator whose screen pointers are
    // already cleared.
    mClock.withdraw();
    mScreenConnections.clear();
    mActiveScreen = nullptr;
    mOldScreen = nullptr;
    mTransitionActive = false;
    Control::dispose();
}

void StackScreenNavigator::addScreen(std::string_view id, StackScreenNavigatorItem item) {
    // Registering an id again replaces its item. A screen already showing keeps the properties and
    // listeners it was created with; the new item counts from the next creation.
    mItems.insert_or_assign(std::string(id), std::move(item));
}

bool StackScreenNavigator::hasScreen(std::string_view id) const {
    return mItems.find(id) != mItems.end();
}

StackScreenNavigatorItem* StackScreenNavigator::getScreen(std::string_view id) {
    auto it = mItems.find(id);
    // The pointer refers into the map, so it stays valid while other ids are added or removed,
    // until this id itself is erased.
    return it == mItems.end() ? nullptr : &it->second;
}

bool StackScreenNavigator::removeScreen(std::string_view id) {
    // Stacked ids count as in use because a later pop looks their item up again to recreate the
    // screen.
    const bool inUse = mActiveID == id || std::any_of(mStack.begin(), mStack.end(),
                                                      [id](const Entry& e) { return e.id == id; });
    if (inUse) {
        return false;
    }
    auto it = mItems.find(id);
    if (it == mItems.end()) {
        return false;
    }
    mItems.erase(it);
    return true;
}

const std::string& StackScreenNavigator::rootScreenID() const {
    // With nothing below it, the active screen is itself the root; before the first screen is
    // shown this is an empty string.
    return mStack.empty() ? mActiveID : mStack.front().id;
}

void StackScreenNavigator::setClipContent(bool clip) {
    if (mClipContent == clip) {
        return;
    }
    mClipContent = clip;
    // Switching clipping off takes effect here, since draw() only ever sets a clip rectangle;
    // switching it on waits for the next validation.
    if (!clip) {
        setClipRect(std::nullopt);
    }
    invalidate(INVALIDATION_FLAG_SIZE);
}

// --- operations --------------------------------------------------------------------------

DisplayObject* StackScreenNavigator::setRootScreenID(std::string_view id) {
    KIT_ASSERT(hasScreen(id), "a navigator asked to show a screen id it does not know");
    if (!hasScreen(id)) {
        return nullptr;
    }
    mStack.clear();
    return showScreen(id, ScreenTransition::none(), nullptr);
}

DisplayObject* StackScreenNavigator::pushScreen(std::string_view id,
                                                std::optional<Properties> savedPrevious,
                                                std::optional<ScreenTransition> transition) {
    KIT_ASSERT(hasScreen(id), "a navigator asked to show a screen id it does not know");
    if (!hasScreen(id)) {
        return nullptr;
    }
    if (!mActiveScreen) {
        return setRootScreenID(id);
    }
    // The entry must be pushed before showScreen overwrites mActiveID. With A stacked and B
    // active, pushing C leaves A, B on the stack and C active.
    mStack.push_back({mActiveID, savedPrevious ? std::move(*savedPrevious) : Properties{}});
    return showScreen(id, transition.value_or(mPushTransition), nullptr);
}

DisplayObject* StackScreenNavigator::popScreen(std::optional<ScreenTransition> transition) {
    if (mStack.empty()) {
        return nullptr;
    }
    // The entry is moved out before the pop because showScreen receives a view of its id and a
    // pointer to its saved properties; both must outlive the stack element.
    Entry entry = std::move(mStack.back());
    mStack.pop_back();
    return showScreen(entry.id, transition.value_or(mPopTransition), &entry.saved);
}

DisplayObject* StackScreenNavigator::replaceScreen(std::string_view id,
                                                   std::optional<ScreenTransition> transition) {
    KIT_ASSERT(hasScreen(id), "a navigator asked to show a screen id it does not know");
    if (!hasScreen(id)) {
        return nullptr;
    }
    // The stack is left alone, so a later pop returns to the same screen as before the
    // replacement.
    return showScreen(id, transition.value_or(mPushTransition), nullptr);
}

DisplayObject* StackScreenNavigator::popToRootScreen(std::optional<ScreenTransition> transition) {
    if (mStack.empty()) {
        return nullptr;
    }
    Entry root = std::move(mStack.front());
    mStack.clear();
    return showScreen(root.id, transition.value_or(popToRootOrPop()), &root.saved);
}

DisplayObject* StackScreenNavigator::popToRootScreenAndPush(
    std::string_view id, std::optional<ScreenTransition> transition) {
    KIT_ASSERT(hasScreen(id), "a navigator asked to show a screen id it does not know");
    if (!hasScreen(id)) {
        return nullptr;
    }
    if (mStack.empty()) {
        return replaceScreen(id, transition);
    }
    // Only the root entry stays, with its saved properties. With A, B stacked and C active,
    // pushing D leaves A on the stack and D active, so a pop then shows A.
    mStack.resize(1);
    return showScreen(id, transition.value_or(popToRootOrPop()), nullptr);
}

// --- showing -----------------------------------------------------------------------------

DisplayObject* StackScreenNavigator::showScreen(std::string_view id,
                                                const ScreenTransition& transition,
                                                const Properties* saved) {
    // Ending the running transition first removes its old screen, so no more than one outgoing
    // screen has to be tracked.
    if (mTransitionActive) {
        finishTransition();  // a new change does not wait for the running one
    }
    auto it = mItems.find(id);
    if (it == mItems.end() || !it->second.factory()) {
        return nullptr;
    }
    std::unique_ptr<DisplayObject> created = it->second.factory()();
    if (!created) {
        return nullptr;
    }
    if (auto* screen = dynamic_cast<Screen*>(created.get())) {
        screen->mScreenID = std::string(id);
        screen->mOwner = this;
        screen->applyProperties(it->second.properties());
        // Saved properties are applied after the registered ones, so the state handed over at the
        // push has the last word.
        if (saved && !saved->empty()) {
            screen->applyProperties(*saved);
        }
    }
    DisplayObject* oldScreen = mActiveScreen;
    // The outgoing screen stays visible during an animation; without its listeners and touches it
    // can't trigger a second navigation through its registered events.
    mScreenConnections.clear();
    if (oldScreen) {
        oldScreen->setTouchable(false);
    }
    mActiveID = std::string(id);
    mActiveScreen = addChild(std::move(created));
    sizeScreen(*mActiveScreen);
    listenToScreen(*mActiveScreen, it->second);
    auto alive = lifetime();
    startTransition(oldScreen, transition);
    if (alive.expired()) {
        return nullptr;
    }
    // Read again after the transition's events, because a listener may already have moved on to
    // another screen.
    DisplayObject* shown = mActiveScreen;
    dispatchEventWith(EVENT_CHANGE);
    return alive.expired() ? nullptr : shown;
}

void StackScreenNavigator::listenToScreen(DisplayObject& screen,
                                          const StackScreenNavigatorItem& item) {
    if (!item.popEvent().empty()) {
        mScreenConnections.emplace_back(
            screen.addEventListener(item.popEvent(), [this](Event&) { popScreen(); }));
    }
    if (!item.popToRootEvent().empty()) {
        mScreenConnections.emplace_back(
            screen.addEventListener(item.popToRootEvent(), [this](Event&) { popToRootScreen(); }));
    }
    for (const auto& [event, target] : item.pushEvents()) {
        // The lambda holds its own copy of the target. No saved properties are passed here, so the
        // covered screen comes back with its registered ones alone.
        mScreenConnections.emplace_back(screen.addEventListener(
            event, [this, target = target](Event&) { pushScreen(target); }));
    }
}

void StackScreenNavigator::sizeScreen(DisplayObject& screen) {
    // Display objects that aren't controls keep their own size.
    if (auto* control = dynamic_cast<Control*>(&screen)) {
        control->setSize(width(), height());
    }
}

void StackScreenNavigator::startTransition(DisplayObject* oldScreen,
                                           const ScreenTransition& transition) {
    DisplayObject* newScreen = mActiveScreen;
    // A delay alone counts as animated: with duration 0 and delay 0.2 the old screen stays for 0.2
    // seconds and then the change happens in one step.
    const bool animated = oldScreen && stage() && transition.kind != ScreenTransition::Kind::None &&
                          transition.duration + transition.delay > 0;
    // The state is complete before the first event goes out, so a listener that navigates finds an
    // active transition and showScreen can finish it properly.
    mOldScreen = oldScreen;
    mTransition = transition;
    mTransitionElapsed = 0;
    mTransitionActive = true;
    auto alive = lifetime();
    dispatchEventWith(EVENT_TRANSITION_START);
    if (alive.expired()) {
        return;
    }
    if (oldScreen) {
        oldScreen->dispatchEventWith(Screen::EVENT_TRANSITION_OUT_START);
    }
    if (newScreen && mActiveScreen == newScreen) {
        newScreen->dispatchEventWith(Screen::EVENT_TRANSITION_IN_START);
    }
    // A listener has already replaced or finished this transition; going on would end or restart
    // the newer one.
    if (alive.expired() || mActiveScreen != newScreen || !mTransitionActive) {
        return;
    }
    if (!animated) {
        finishTransition();
        return;
    }
    // Places the new screen at its starting point at once, otherwise it would cover the old one
    // until the delay has passed.
    applyTransition(0);
    mClock.add(mAnimation, *this);
}

void StackScreenNavigator::advanceTransition(double seconds) {
    if (!mTransitionActive) {
        return;
    }
    mTransitionElapsed += seconds;
    // With delay 0.1 and duration 0.4, an elapsed time of 0.3 gives 0.2 of movement and a ratio of
    // 0.5. Past 0.5 seconds the ratio is held at 1.
    const double moving = mTransitionElapsed - mTransition.delay;
    if (moving < 0) {
        return;
    }
    const double ratio =
        mTransition.duration <= 0 ? 1 : std::min(1.0, moving / mTransition.duration);
    applyTransition(Tween::ease(mTransition.ease, ratio));
    if (ratio >= 1) {
        finishTransition();
    }
}

// Both screens move by the same amount, so they stay edge to edge. At width 400 and eased 0.25,
// SlideLeft puts the new screen at 300 and the old one at -100. The width is read on each step, so
// a resize during the slide is followed.
void StackScreenNavigator::applyTransition(double eased) {
    const double w = width();
    DisplayObject* in = mActiveScreen;
    DisplayObject* out = mOldScreen;
    switch (mTransition.kind) {
        case ScreenTransition::Kind::SlideLeft:
            if (in) {
                in->setX(w * (1 - eased));
            }
            if (out) {
                out->setX(-w * eased);
            }
            break;
        case ScreenTransition::Kind::SlideRight:
            if (in) {
                in->setX(-w * (1 - eased));
            }
            if (out) {
                out->setX(w * eased);
            }
            break;
        case ScreenTransition::Kind::CrossFade:
            if (in) {
                in->setAlpha(eased);
            }
            if (out) {
                out->setAlpha(1 - eased);
            }
            break;
        case ScreenTransition::Kind::None:
            break;
    }
}

void StackScreenNavigator::finishTransition() {
    mClock.withdraw();
    DisplayObject* in = mActiveScreen;
    DisplayObject* out = mOldScreen;
    // Cleared before any event is sent, so a nested finishTransition doesn't remove the same
    // screen twice.
    mOldScreen = nullptr;
    // Position and alpha are both reset whatever the kind, which also settles a transition cut
    // short halfway.
    if (in) {
        in->setX(0);
        in->setAlpha(1);
    }
    auto alive = lifetime();
    if (out) {
        out->dispatchEventWith(Screen::EVENT_TRANSITION_OUT_COMPLETE);
        if (alive.expired()) {
            return;
        }
        removeChild(out, true);
    }
    // The flag drops only after the old screen is gone and before the completion events, so a
    // listener that navigates from those starts a fresh transition.
    mTransitionActive = false;
    if (in && in == mActiveScreen) {
        in->dispatchEventWith(Screen::EVENT_TRANSITION_IN_COMPLETE);
        if (alive.expired()) {
            return;
        }
    }
    // The new screen stands: a screen reader goes on from its title.
    access::Accessibility::screenChanged(*this, mActiveScreen);
    dispatchEventWith(EVENT_TRANSITION_COMPLETE);
}

void StackScreenNavigator::onStageChanged(Stage* previous) {
    if (previous) {
        mClock.withdraw();
    }
    Control::onStageChanged(previous);
    mStageResize.disconnect();
    if (stage()) {
        mStageResize = stage()->addEventListener(
            Stage::EVENT_RESIZE, [this](Event&) { invalidate(INVALIDATION_FLAG_SIZE); });
    }
    // Leaving the stage completes the transition at once; moving to another stage keeps the
    // elapsed time and carries on there.
    if (mTransitionActive && !stage()) {
        finishTransition();  // no clock off the stage
    } else if (mTransitionActive) {
        mClock.add(mAnimation, *this);
    }
}

void StackScreenNavigator::draw() {
    double w = explicitWidth();
    double h = explicitHeight();
    if (stage()) {
        // Each axis falls back by itself: an explicit width of 300 on a 1024 by 768 stage gives
        // 300 by 768. Off the stage an unset axis measures 0.
        w = std::isnan(w) ? stage()->stageWidth() : w;
        h = std::isnan(h) ? stage()->stageHeight() : h;
    }
    // Must come before the screens are sized and the clip is set, as both read width() and
    // height().
    saveMeasurements(std::isnan(w) ? 0 : w, std::isnan(h) ? 0 : h);
    if (mActiveScreen) {
        sizeScreen(*mActiveScreen);
    }
    if (mOldScreen) {
        sizeScreen(*mOldScreen);
    }
    if (mClipContent) {
        setClipRect(Rectangle{0, 0, width(), height()});
    }
}

}  // namespace kit
