#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "controls/AutoSizingControl.h"
#include "kit/Connection.h"
#include "kit/Juggler.h"

namespace kit {
class DisplayObject;
class Event;
class LayoutGroup;
class Quad;
class Touch;
}  // namespace kit

namespace app {

// Holds one view, fits it into its area and lets the user zoom it with two fingers, move it
// with one finger while zoomed, optionally turn it, and switch between the smallest and the
// largest zoom with a double tap. After every gesture the view is kept in bounds: smaller than
// the area it is centred, larger it never shows a gap on one side while overhanging the other.
//
// The zoom view owns its view (inside a clipping wrapper); setView hands the previous one back.
// The view is expected to be a control whose width and height can be set without touching its
// scale, so that the scale is the zoom alone.
class ZoomView : public AutoSizingControl {
public:
    static constexpr std::string_view EVENT_MOVING = "moving";
    static constexpr std::string_view EVENT_ROTATING = "rotating";
    static constexpr std::string_view EVENT_SCALING = "scaling";
    static constexpr std::string_view EVENT_DOUBLE_TAP = "doubleTap";
    static constexpr std::string_view EVENT_TRIGGERED = "triggered";
    // A lifted finger reports a single tap this long after it lifted (its own time, not its
    // frame's), unless a new touch begins.
    static constexpr double SINGLE_TAP_DELAY = 0.25;
    // A finger that moves at most this far (per axis, between two events) can still tap.
    static constexpr double TAP_SLOP = 1;

    ZoomView();
    ~ZoomView() override;

    kit::DisplayObject* view() const { return mView; }
    // Takes `view` (nullptr: none) and hands back the previous one, detached and reset.
    std::unique_ptr<kit::DisplayObject> setView(std::unique_ptr<kit::DisplayObject> view);

    bool isRotatingEnabled() const { return mIsRotatingEnabled; }
    void setIsRotatingEnabled(bool enabled) { mIsRotatingEnabled = enabled; }
    bool isScalingEnabled() const { return mIsScalingEnabled; }
    void setIsScalingEnabled(bool enabled) { mIsScalingEnabled = enabled; }
    bool isMovingEnabled() const { return mIsMovingEnabled; }
    void setIsMovingEnabled(bool enabled) { mIsMovingEnabled = enabled; }
    double maxZoom() const { return mMaxZoom; }
    void setMaxZoom(double zoom);
    double minZoom() const { return mMinZoom; }
    void setMinZoom(double zoom);

    // Puts the view back to its fitted place: scale 1, no rotation, centred at its aspect ratio.
    void reset();

    bool isSingleTapPending() const { return mTapCallId != 0; }
    kit::LayoutGroup* wrapper() const { return mWrapper; }

    void dispose() override;

protected:
    void draw() override;
    void measure(bool needsWidth, bool needsHeight) override;

private:
    void onViewTouch(kit::Event& event);
    void moveBy(const kit::Touch& touch);
    void pinch(const kit::Touch& a, const kit::Touch& b);
    void onTapEnded(const kit::Touch& touch);
    void zoomAbout(const kit::Touch& touch);
    void keepInBounds();
    void scheduleSingleTap(const kit::Touch& lift);
    void cancelSingleTap();
    void forgetTouch();
    void listenToView();

    kit::LayoutGroup* mWrapper = nullptr;
    kit::Quad* mBackground = nullptr;
    kit::DisplayObject* mView = nullptr;
    bool mIsRotatingEnabled = false;
    bool mIsScalingEnabled = true;
    bool mIsMovingEnabled = true;
    double mMaxZoom = 5;
    double mMinZoom = 1;
    int mTouchId = -1;
    kit::Juggler* mJuggler = nullptr;
    std::weak_ptr<void> mJugglerLife;  // the stage that owns mJuggler
    kit::Juggler::Id mTapCallId = 0;
    std::vector<const kit::Touch*> mMoved;  // reused from event to event
    kit::ScopedConnection mViewTouch;
    kit::ScopedConnection mViewLoaded;
};

}  // namespace app
