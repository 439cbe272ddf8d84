/*
 * Runs the root of the display tree: it turns clock ticks, native touches and resizes from the
 * platform into one ordered frame. Touch callbacks only queue, and the queue is worked off inside
 * advanceFrame(), so listeners run at a known point of the frame. Changes set a redraw flag, and a
 * frame that finds it unset ends without building a render list. Objects that leave are dropped
 * through forgetObject() from the touch processor, the accessibility tree and the enter-frame
 * registry, which hold plain pointers.
 */
#include "Stage.h"

#include <algorithm>

#include "kit/Assert.h"
#include "kit/RenderSupport.h"
#include "kit/ScreenDensityScaleManager.h"
#include "kit/access/Accessibility.h"

namespace kit {

namespace {

// The platform's contract, checked once here so that nothing in the kit tests a port for null.
platform::Platform& checked(platform::Platform& platform) {
    KIT_ASSERT(!platform.missingPort(), "a stage on a platform without a port it must have");
    return platform;
}

}  // namespace

// The port check sits in the first member's initialiser, so it runs before the scale manager reads
// the platform. The size is set before the subscriptions exist, so the first frame already has it.
Stage::Stage(platform::Platform& platform, double contentScaleFactor)
    : mPlatform(checked(platform)),
      mContentScaleFactor(contentScaleFactor > 0 ? contentScaleFactor
                                                 : ScreenDensityScaleManager(platform).scale()) {
    setStageRecursive(this);
    updateSize();
    mRenderList.commands.reserve(256);
    mRenderList.glyphs.reserve(1024);
    mEnterFrameListeners.reserve(16);
    mEnterFrameTargets.reserve(16);
    mFrameSubscription =
        mPlatform.clock->onFrame([this](std::int64_t nowMs) { advanceFrame(nowMs); });
    mTouchSubscription = mPlatform.stage->onTouch(
        [this](const platform::NativeTouch& touch) { mTouchProcessor.enqueue(touch); });
    mResizeSubscription = mPlatform.stage->onResize([this] { updateSize(); });
    mPlatform.stage->setColor(mColor);
}

Stage::~Stage() {
    // Callbacks are cut off before the tree is emptied, so no frame or touch can arrive halfway.
    // Children go here, in the body, because departing objects may call forgetObject(), which
    // needs members that are destroyed before the base class is.
    mAccessibility.reset();
    mFrameSubscription.reset();
    mTouchSubscription.reset();
    mResizeSubscription.reset();
    removeChildren(true);
    mJuggler.purge();
    setStageRecursive(nullptr);
}

void Stage::setColor(std::uint32_t rgb) {
    if (mColor == rgb) {
        return;
    }
    mColor = rgb;
    mPlatform.stage->setColor(rgb);
    setRequiresRedraw();
}

void Stage::start() {
    if (mStarted) {
        return;
    }
    mStarted = true;
    mLastFrameMs = -1;  // the stopped time does not count
    setRequiresRedraw();
}

void Stage::stop() {
    if (!mStarted) {
        return;
    }
    mStarted = false;
    mTouchProcessor.cancelTouches();
}

// Converts pixels to points: 1080 pixels at a factor of 2 give a width of 540. The new size is
// stored before the event goes out, so listeners read the current values.
void Stage::updateSize() {
    const double width = mPlatform.stage->stageWidth() / mContentScaleFactor;
    const double height = mPlatform.stage->stageHeight() / mContentScaleFactor;
    if (width == mStageWidth && height == mStageHeight) {
        return;
    }
    mStageWidth = width;
    mStageHeight = height;
    setRequiresRedraw();
    dispatchEventWith(EVENT_RESIZE);
}

void Stage::advanceFrame(std::int64_t nowMs) {
    if (!mStarted) {
        return;
    }
    // The first frame after construction or start() lasts 0 seconds; after that, ticks at 1000 and
    // 1016 give 0.016.
    const double seconds =
        mLastFrameMs < 0 ? 0.0 : static_cast<double>(nowMs - mLastFrameMs) / 1000.0;
    mLastFrameMs = nowMs;
    mRunningTime += seconds;
    mTouchProcessor.advanceTime(mRunningTime, nowMs);
    broadcastEnterFrame(seconds);
    mJuggler.advanceTime(seconds);
    // Validation follows listeners and animations, so controls they invalidate are laid out before
    // this frame is drawn.
    mValidationQueue.validate();
    if (!mRequiresRedraw) {
        if (mAccessibility) {
            mAccessibility->afterFrame();
        }
        return;
    }
    // Cleared before building, so a request made during the drawing survives for the next frame.
    mRequiresRedraw = false;
    buildRenderList(mRenderList);
    ++mFramesRendered;
    mPlatform.renderer->render(mRenderList);
    if (mAccessibility) {
        mAccessibility->afterFrame();
    }
}

void Stage::buildRenderList(RenderList& list) const {
    list.clear();
    list.clearColor = mColor;
    RenderSupport support(list, mRenderGeneration);
    DisplayObjectContainer::render(support, Matrix{}, 1.0f);
    // Drawn after the children, so the ring lies on top of them.
    if (mAccessibility) {
        mAccessibility->renderFocusRing(support);
    }
    // What changes from now on is news to the next list.
    ++mRenderGeneration;
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) {
        return hit;
    }
    // A point on no child still hits the stage itself, provided it lies within the stage's bounds.
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

access::Accessibility& Stage::accessibility() {
    if (!mAccessibility) {
        mAccessibility = std::make_unique<access::Accessibility>(*this);
    }
    return *mAccessibility;
}

void Stage::forgetObject(const DisplayObject* object) {
    mTouchProcessor.forgetObject(object);
    if (mAccessibility) {
        mAccessibility->forgetObject(object);
    }
    removeEnterFrameListener(object);
}

void Stage::addEnterFrameListener(DisplayObject* object) {
    if (std::find(mEnterFrameListeners.begin(), mEnterFrameListeners.end(), object) ==
        mEnterFrameListeners.end()) {
        mEnterFrameListeners.push_back(object);
    }
}

// Also drops the object from a frame being broadcast, so it is not called once it left.
void Stage::removeEnterFrameListener(const DisplayObject* object) {
    std::erase(mEnterFrameListeners, object);
    // Blanking the slot instead of erasing it keeps the running broadcast's indexes steady, so no
    // other target is skipped.
    std::replace(mEnterFrameTargets.begin(), mEnterFrameTargets.end(),
                 const_cast<DisplayObject*>(object), static_cast<DisplayObject*>(nullptr));
}

// Objects that begin to listen during the broadcast hear the next frame.
void Stage::broadcastEnterFrame(double seconds) {
    if (mEnterFrameListeners.empty()) {
        return;
    }
    mEnterFrameTargets.assign(mEnterFrameListeners.begin(), mEnterFrameListeners.end());
    for (std::size_t i = 0; i < mEnterFrameTargets.size(); ++i) {
        if (DisplayObject* target = mEnterFrameTargets[i]) {
            target->dispatchEventWith(EVENT_ENTER_FRAME, seconds);
        }
    }
    mEnterFrameTargets.clear();
}

}  // namespace kit
