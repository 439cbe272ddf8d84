/*
 * Holds the spinner's style values, the ring geometry worked out from them, and its place on the
 * animation clock. Changing a style marks the control for redrawing, which rebuilds the bars,
 * while the frame count and speed decide when the ring moves on.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/Animatable.h"
#include "kit/Control.h"
#include "kit/JugglerRegistration.h"
#include "kit/Quad.h"

namespace app {

// The busy indicator: a ring of short bars whose transparency pattern turns by one bar per
// step, one step every `speed` frames of the animation clock.
class Spinner : public kit::Control, public kit::Animatable {
public:
    Spinner();
    ~Spinner() override;

    void start();
    void stop();
    // Tells what start or stop last asked for, also while the spinner is off the stage.
    bool isStarted() const { return mIsStarted; }
    void dispose() override;

    std::uint32_t backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(std::uint32_t color);
    double backgroundAlpha() const { return mBackgroundAlpha; }
    void setBackgroundAlpha(double alpha);
    int segments() const { return mSegments; }
    void setSegments(int segments);
    int segmentWidth() const { return mSegmentWidth; }
    void setSegmentWidth(int width);
    int segmentHeight() const { return mSegmentHeight; }
    void setSegmentHeight(int height);
    double innerRadius() const { return mInnerRadius; }
    void setInnerRadius(double radius);
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color);
    int speed() const { return mSpeed; }
    // Needs no redraw, because advanceTime reads the speed afresh on each call.
    void setSpeed(int speed) { mSpeed = speed; }

    // The bars, in ring order (for tests and benchmarks).
    const std::vector<kit::Quad*>& bars() const { return mBars; }
    // In radians: the angle at which the next step places the first bar.
    double currentAngle() const { return mCurrentAngle; }

    // The elapsed seconds are ignored; steps are counted in calls.
    void advanceTime(double seconds) override;

    static kit::StyleNameFunctionStyleProvider& globalStyleProvider() {
        return kit::StyleNameFunctionStyleProvider::forKind("Spinner");
    }

protected:
    void initialize() override;
    void draw() override;
    void onStageChanged(kit::Stage* previous) override;
    kit::StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    // An equal value returns early, since a redraw would throw away the bars and restart the ring
    // at angle zero.
    template <typename T>
    void setStyle(T& field, T value) {
        if (field == value) {
            return;
        }
        field = value;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
    void rebuildBars();

    std::uint32_t mBackgroundColor = 0x000000;
    double mBackgroundAlpha = 0;
    int mSegments = 12;
    int mSegmentWidth = 8;
    int mSegmentHeight = 2;
    // From the ring's centre to the near end of a bar.
    double mInnerRadius = 6;
    std::uint32_t mColor = 0xFFFFFF;
    int mSpeed = 1;
    bool mIsStarted = false;

    // These pointers do not own: the display tree holds the children. Those in mBars last until
    // the next rebuild, so do not keep them across a draw.
    kit::Quad* mBackground = nullptr;
    kit::Sprite* mBarContainer = nullptr;
    std::vector<kit::Quad*> mBars;
    double mCurrentAngle = 0;
    // The step and the radius are derived in rebuildBars and go stale if set anywhere else.
    double mAngleStep = 0;
    double mRealRadius = 0;
    int mFrameCount = 0;
    kit::JugglerRegistration mClock;
};

}  // namespace app
