#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Animatable.h"
#include "kit/Connection.h"
#include "kit/Control.h"
#include "kit/JugglerRegistration.h"
#include "kit/Properties.h"
#include "kit/ScreenTransition.h"
#include "kit/StackScreenNavigatorItem.h"

namespace kit {

// A stack of screens registered by id. Only the active screen exists: a screen is created when
// it becomes active and disposed when it leaves the stack or is covered by a pushed screen.
// The screens below are remembered as ids with saved properties (handed over by whoever pushes
// over them), and a screen that becomes active again is created anew with its registered
// properties and then those saved ones.
//
// Screens are sized to the navigator, which without an explicit size takes the stage's.
class StackScreenNavigator : public Control {
public:
    // After every change of the active screen (the transition has just begun).
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr std::string_view EVENT_TRANSITION_START = "transitionStart";
    static constexpr std::string_view EVENT_TRANSITION_COMPLETE = "transitionComplete";

    StackScreenNavigator();
    ~StackScreenNavigator() override;

    void dispose() override;

    void addScreen(std::string_view id, StackScreenNavigatorItem item);
    bool hasScreen(std::string_view id) const;
    StackScreenNavigatorItem* getScreen(std::string_view id);
    // An active or stacked screen is not removed.
    bool removeScreen(std::string_view id);

    // Shows a screen without transition as the only one on the stack.
    DisplayObject* setRootScreenID(std::string_view id);
    // Covers the active screen; `savedPreviousScreenProperties` go to the covered screen when
    // it returns.
    DisplayObject* pushScreen(std::string_view id,
                              std::optional<Properties> savedPreviousScreenProperties = {},
                              std::optional<ScreenTransition> transition = {});
    // Nothing happens on the root.
    DisplayObject* popScreen(std::optional<ScreenTransition> transition = {});
    // The new screen takes the active one's place; the replaced screen is not kept.
    DisplayObject* replaceScreen(std::string_view id,
                                 std::optional<ScreenTransition> transition = {});
    DisplayObject* popToRootScreen(std::optional<ScreenTransition> transition = {});
    // Drops every screen above the root without showing them and shows `id` right above the
    // root (pop-to-root transition, else the pop transition). With nothing below the active
    // screen, the new screen replaces the root.
    DisplayObject* popToRootScreenAndPush(std::string_view id,
                                          std::optional<ScreenTransition> transition = {});

    const std::string& rootScreenID() const;
    const std::string& activeScreenID() const { return mActiveID; }
    DisplayObject* activeScreen() const { return mActiveScreen; }
    std::size_t stackCount() const { return mActiveScreen ? mStack.size() + 1 : 0; }
    // The ids of the screens below the active one, root first.
    std::vector<std::string> stackedScreenIDs() const {
        std::vector<std::string> ids;
        ids.reserve(mStack.size());
        for (const Entry& entry : mStack) {
            ids.push_back(entry.id);
        }
        return ids;
    }
    bool isTransitionActive() const { return mTransitionActive; }

    const ScreenTransition& pushTransition() const { return mPushTransition; }
    void setPushTransition(ScreenTransition transition) { mPushTransition = transition; }
    const ScreenTransition& popTransition() const { return mPopTransition; }
    void setPopTransition(ScreenTransition transition) { mPopTransition = transition; }
    const std::optional<ScreenTransition>& popToRootTransition() const {
        return mPopToRootTransition;
    }
    void setPopToRootTransition(std::optional<ScreenTransition> transition) {
        mPopToRootTransition = transition;
    }

    bool clipContent() const { return mClipContent; }
    void setClipContent(bool clip);

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("StackScreenNavigator");
    }

protected:
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }
    void onStageChanged(Stage* previous) override;

private:
    struct Entry {
        std::string id;
        Properties saved;
    };
    struct Animation : Animatable {
        explicit Animation(StackScreenNavigator& owner) : navigator(owner) {}
        void advanceTime(double seconds) override { navigator.advanceTransition(seconds); }
        StackScreenNavigator& navigator;
    };

    DisplayObject* showScreen(std::string_view id, const ScreenTransition& transition,
                              const Properties* saved);
    void listenToScreen(DisplayObject& screen, const StackScreenNavigatorItem& item);
    void startTransition(DisplayObject* oldScreen, const ScreenTransition& transition);
    void advanceTransition(double seconds);
    void applyTransition(double eased);
    void finishTransition();
    void sizeScreen(DisplayObject& screen);
    const ScreenTransition& popToRootOrPop() const {
        return mPopToRootTransition ? *mPopToRootTransition : mPopTransition;
    }

    std::map<std::string, StackScreenNavigatorItem, std::less<>> mItems;
    std::vector<Entry> mStack;  // below the active screen, root first
    std::string mActiveID;
    DisplayObject* mActiveScreen = nullptr;
    std::vector<ScopedConnection> mScreenConnections;
    ScopedConnection mStageResize;

    ScreenTransition mPushTransition;
    ScreenTransition mPopTransition;
    std::optional<ScreenTransition> mPopToRootTransition;
    bool mClipContent = false;

    Animation mAnimation{*this};
    JugglerRegistration mClock;
    bool mTransitionActive = false;
    ScreenTransition mTransition;
    DisplayObject* mOldScreen = nullptr;
    double mTransitionElapsed = 0;
};

}  // namespace kit
