#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "kit/DisplayObjectContainer.h"
#include "kit/Juggler.h"
#include "kit/RenderList.h"
#include "kit/TouchProcessor.h"
#include "kit/ValidationQueue.h"
#include "platform/Platform.h"

namespace kit {

namespace access {
class Accessibility;
}

// The root of the display tree and its frame loop. Each frame, in order: queued touches, the
// enter-frame event, the animation clock, validation of invalid controls (parents first) and,
// only when something changed, a new RenderList handed to the Renderer.
//
// The enter-frame event goes to the objects on the stage that listen for it, in the order they
// began to (or joined the stage), from a registry their listeners keep: a frame costs what its
// listeners cost, however large the tree.
//
// The stage size is in points: screen pixels / content scale factor.
class Stage : public DisplayObjectContainer {
public:
    static constexpr std::string_view EVENT_RESIZE = "resize";

    // contentScaleFactor <= 0: chosen by screen density (ScreenDensityScaleManager).
    explicit Stage(platform::Platform& platform, double contentScaleFactor = 0);
    ~Stage() override;

    platform::Platform& platform() const { return mPlatform; }
    Juggler& juggler() { return mJuggler; }
    ValidationQueue& validationQueue() { return mValidationQueue; }
    TouchProcessor& touchProcessor() { return mTouchProcessor; }

    double contentScaleFactor() const { return mContentScaleFactor; }
    double stageWidth() const { return mStageWidth; }
    double stageHeight() const { return mStageHeight; }
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t rgb);

    // Stopping halts the frame loop: no touches, animation, validation or drawing until
    // start(). The time while stopped does not count for animations.
    void start();
    void stop();
    bool isStarted() const { return mStarted; }

    void setRequiresRedraw() { mRequiresRedraw = true; }
    bool requiresRedraw() const { return mRequiresRedraw; }
    const RenderList& renderList() const { return mRenderList; }
    int framesRendered() const { return mFramesRendered; }
    // Counts the render lists built, from 1: changes are marked with it (DisplayObject).
    std::uint64_t renderGeneration() const { return mRenderGeneration; }

    // Runs one frame at `nowMs` (the clock calls it; tests and benchmarks may too).
    void advanceFrame(std::int64_t nowMs);
    // Builds the RenderList of the tree as it stands.
    void buildRenderList(RenderList& list) const;

    double width() const override { return mStageWidth; }
    double height() const override { return mStageHeight; }
    void setWidth(double) override {}
    void setHeight(double) override {}
    Rectangle localBounds() const override { return {0, 0, mStageWidth, mStageHeight}; }
    DisplayObject* hitTest(Point local) override;

    // Called when an object leaves the stage or dies.
    void forgetObject(const DisplayObject* object);
    // Kept by the objects on this stage as their enter-frame listeners come and go.
    void addEnterFrameListener(DisplayObject* object);
    void removeEnterFrameListener(const DisplayObject* object);
    std::size_t enterFrameListenerCount() const { return mEnterFrameListeners.size(); }

    // The accessible tree, focus and keyboard of the stage, made on first use (by a shell or a
    // tool that serves assistive technology); accessibilityIfMade() never makes it.
    access::Accessibility& accessibility();
    access::Accessibility* accessibilityIfMade() const { return mAccessibility.get(); }

private:
    void updateSize();
    void broadcastEnterFrame(double seconds);

    platform::Platform& mPlatform;
    double mContentScaleFactor;
    double mStageWidth = 0;
    double mStageHeight = 0;
    std::uint32_t mColor = 0xFFFFFF;
    bool mStarted = true;
    bool mRequiresRedraw = true;
    std::int64_t mLastFrameMs = -1;
    double mRunningTime = 0;
    int mFramesRendered = 0;
    mutable std::uint64_t mRenderGeneration = 1;
    Juggler mJuggler;
    ValidationQueue mValidationQueue;
    TouchProcessor mTouchProcessor{*this};
    RenderList mRenderList;
    std::vector<DisplayObject*> mEnterFrameListeners;
    std::vector<DisplayObject*> mEnterFrameTargets;  // this frame's, reused
    platform::Subscription mFrameSubscription;
    platform::Subscription mTouchSubscription;
    platform::Subscription mResizeSubscription;
    std::unique_ptr<access::Accessibility> mAccessibility;
};

}  // namespace kit
