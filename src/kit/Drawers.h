#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "kit/Animatable.h"
#include "kit/Connection.h"
#include "kit/Control.h"
#include "kit/JugglerRegistration.h"

namespace kit {

// A content area with a top and a left drawer. A drawer docked for the current orientation
// (portrait: the stage is at least as high as wide) is always shown beside the content, which
// gets the rest of the area; otherwise it is hidden and, when opened, slides in over the
// content above an overlay that closes it on a tap.
//
// Without an explicit size the drawers take the stage's size.
class Drawers : public Control {
public:
    enum class DockMode : std::uint8_t { None, Portrait, Landscape, Both };

    static constexpr std::string_view EVENT_OPEN = "open";
    static constexpr std::string_view EVENT_CLOSE = "close";

    Drawers();
    ~Drawers() override;

    void dispose() override;

    DisplayObject* content() const { return mContent; }
    DisplayObject* setContent(std::unique_ptr<DisplayObject> content);
    DisplayObject* topDrawer() const { return mTopDrawer; }
    DisplayObject* setTopDrawer(std::unique_ptr<DisplayObject> drawer);
    DisplayObject* leftDrawer() const { return mLeftDrawer; }
    DisplayObject* setLeftDrawer(std::unique_ptr<DisplayObject> drawer);

    DockMode topDrawerDockMode() const { return mTopDock; }
    void setTopDrawerDockMode(DockMode mode);
    DockMode leftDrawerDockMode() const { return mLeftDock; }
    void setLeftDrawerDockMode(DockMode mode);
    bool isTopDrawerDocked() const;
    bool isLeftDrawerDocked() const;

    bool isTopDrawerOpen() const { return mTopOpen; }
    bool isLeftDrawerOpen() const { return mLeftOpen; }
    // Opens a closed drawer (closing the other) or closes an open one; a docked drawer stays.
    void toggleTopDrawer(double duration = NOT_SET);
    void toggleLeftDrawer(double duration = NOT_SET);
    double openOrCloseDuration() const { return mDuration; }
    void setOpenOrCloseDuration(double seconds) { mDuration = seconds; }

    // Lies over the content while a drawer is open; the default is black at 40 % opacity.
    void setOverlaySkin(std::unique_ptr<DisplayObject> skin);
    DisplayObject* overlaySkin() const { return mOverlay; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("Drawers");
    }

protected:
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }
    void onStageChanged(Stage* previous) override;
    void onChildLayoutChanged(Control& child) override;

private:
    struct Motion : Animatable {
        explicit Motion(Drawers& owner) : drawers(owner) {}
        void advanceTime(double seconds) override { drawers.advanceMotion(seconds); }
        Drawers& drawers;
    };

    DisplayObject* replace(DisplayObject*& slot, std::unique_ptr<DisplayObject> object);
    bool isDocked(DockMode mode) const;
    void setOpen(bool top, bool open, double duration);
    void advanceMotion(double seconds);
    void placeDrawers();
    void stopMotion();
    void orderChildren();

    DisplayObject* mContent = nullptr;
    DisplayObject* mTopDrawer = nullptr;
    DisplayObject* mLeftDrawer = nullptr;
    DisplayObject* mOverlay = nullptr;
    double mOverlayAlpha = 0.4;
    DockMode mTopDock = DockMode::None;
    DockMode mLeftDock = DockMode::None;
    bool mTopOpen = false;
    bool mLeftOpen = false;
    double mTopRatio = 0;  // 0 closed, 1 open
    double mLeftRatio = 0;
    double mDuration = 0.25;
    double mSpeed = 0;  // ratio per second of the running motion
    Motion mMotion{*this};
    JugglerRegistration mClock;
    bool mPlacing = false;
    ScopedConnection mStageResize;
    ScopedConnection mOverlayTouch;
};

}  // namespace kit
