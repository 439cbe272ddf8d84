/*
 * Implements what a display node does without children: transform, bounds, hit testing, redraw
 * marking and stage membership. Setters that alter the picture compare first, then call
 * setRequiresRedraw(), which stamps the node and its ancestors with the stage's render generation;
 * a remembered drawn area counts only while no later stamp exists. Geometry comes from
 * transformationMatrix(), chained along the parent links. setStageRecursive() switches the stage
 * pointer and resets stamps, while the stage events are sent separately and filtered by
 * takeStageEvent().
 */
#include "DisplayObject.h"

#include <cmath>

#include "kit/DisplayObjectContainer.h"
#include "kit/RenderSupport.h"
#include "kit/Stage.h"
#include "kit/access/Accessible.h"

namespace kit {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // Still set when the object dies without having been taken off the stage, as the children of a
    // destroyed container do.
    if (mStage) {
        mStage->forgetObject(this);
    }
}

access::Accessible& DisplayObject::accessible() {
    if (!mAccessible) {
        mAccessible = std::make_unique<access::Accessible>(*this);
    }
    return *mAccessible;
}

void DisplayObject::dispose() {
    // Set first, so acceptsListeners() already answers false while the listeners are being
    // removed.
    mDisposed = true;
    removeAllEventListeners();
}

void DisplayObject::setX(double x) {
    if (mX != x) {
        mX = x;
        setRequiresRedraw();
    }
}

void DisplayObject::setY(double y) {
    if (mY != y) {
        mY = y;
        setRequiresRedraw();
    }
}

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setScaleX(double scale) {
    if (mScaleX != scale) {
        mScaleX = scale;
        setRequiresRedraw();
    }
}

void DisplayObject::setScaleY(double scale) {
    if (mScaleY != scale) {
        mScaleY = scale;
        setRequiresRedraw();
    }
}

void DisplayObject::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void DisplayObject::setPivotX(double pivot) {
    if (mPivotX != pivot) {
        mPivotX = pivot;
        setRequiresRedraw();
    }
}

void DisplayObject::setPivotY(double pivot) {
    if (mPivotY != pivot) {
        mPivotY = pivot;
        setRequiresRedraw();
    }
}

void DisplayObject::setRotation(double radians) {
    if (mRotation != radians) {
        mRotation = radians;
        setRequiresRedraw();
    }
}

void DisplayObject::setAlpha(double alpha) {
    // Clamped before the comparison, so setting 1.5 on an opaque object changes nothing and asks
    // for no redraw.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (mAlpha != alpha) {
        mAlpha = alpha;
        setRequiresRedraw();
    }
}

void DisplayObject::setVisible(bool visible) {
    if (mVisible != visible) {
        mVisible = visible;
        if (mParent) {
            // The parent caches the list of its visible children, and a culling parent draws from
            // it.
            mParent->forgetVisibleChildren();
        }
        setRequiresRedraw();
    }
}

void DisplayObject::setTouchable(bool touchable) {
    mTouchable = touchable;
}

double DisplayObject::width() const {
    // Without a parent this becomes bounds(nullptr), which then applies just the object's own
    // matrix, so scale and rotation still count.
    return bounds(mParent).width;
}

double DisplayObject::height() const {
    return bounds(mParent).height;
}

void DisplayObject::setWidth(double width) {
    // The scale is the ratio to the unscaled size: an object 50 wide set to 100 gets scaleX 2. A
    // width of 0 gives no ratio, so the scale stays as it is.
    const double unscaled = localBounds().width;
    if (unscaled != 0) {
        setScaleX(width / unscaled);
    }
}

void DisplayObject::setHeight(double height) {
    const double unscaled = localBounds().height;
    if (unscaled != 0) {
        setScaleY(height / unscaled);
    }
}

Rectangle DisplayObject::bounds(const DisplayObject* targetSpace) const {
    Rectangle local = localBounds();
    // The clip is in the object's own space, so it must cut the rectangle before the transform.
    if (mClipRect) {
        local = local.intersection(*mClipRect);
    }
    return transformationMatrixTo(targetSpace).transformRect(local);
}

void DisplayObject::setClipRect(std::optional<Rectangle> rect) {
    if (mClipRect != rect) {
        mClipRect = rect;
        setRequiresRedraw();
    }
}

Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    if (mRotation == 0) {
        m.a = mScaleX;
        m.d = mScaleY;
    } else {
        const double cos = std::cos(mRotation);
        const double sin = std::sin(mRotation);
        m.a = cos * mScaleX;
        m.b = sin * mScaleX;
        m.c = -sin * mScaleY;
        m.d = cos * mScaleY;
    }
    // Places the pivot, already scaled and rotated, on (x, y). With x 100, pivotX 10, scaleX 2 and
    // no rotation, tx is 80, and local x 10 lands on 10 * 2 + 80 = 100.
    m.tx = mX - (mPivotX * m.a + mPivotY * m.c);
    m.ty = mY - (mPivotX * m.b + mPivotY * m.d);
    return m;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
    if (targetSpace == this) {
        return {};
    }
    // The test of mParent matters for a root object: a null target means global space there, not
    // the parent's.
    if (targetSpace == mParent && mParent) {
        return transformationMatrix();
    }
    Matrix toGlobal;
    for (const DisplayObject* object = this; object; object = object->mParent) {
        toGlobal = toGlobal.then(object->transformationMatrix());
    }
    if (!targetSpace) {
        return toGlobal;
    }
    Matrix targetToGlobal;
    for (const DisplayObject* object = targetSpace; object; object = object->mParent) {
        targetToGlobal = targetToGlobal.then(object->transformationMatrix());
    }
    // Up to global space, then down into the target through its inverse, so the two objects may
    // sit in different branches of the same tree.
    return toGlobal.then(targetToGlobal.inverted());
}

Point DisplayObject::localToGlobal(Point local) const {
    return transformationMatrixTo(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return transformationMatrixTo(nullptr).inverted().transform(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!mVisible || !mTouchable) {
        // Returning nullptr lets a container's search go on to the sibling behind.
        return nullptr;
    }
    if (mClipRect && !mClipRect->contains(local.x, local.y)) {
        return nullptr;
    }
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

bool DisplayObject::isAncestorOf(const DisplayObject* other) const {
    for (const DisplayObject* object = other; object; object = object->mParent) {
        if (object == this) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent(bool dispose) {
    if (!mParent) {
        return nullptr;
    }
    // With `dispose` true the object may be destroyed inside this call, so no member may be
    // touched after it.
    return mParent->removeChild(this, dispose);
}

std::weak_ptr<void> DisplayObject::lifetime() const {
    if (!mLifetime) {
        mLifetime = std::make_shared<int>(0);
    }
    // Only weak references leave the object, so holding a token does not keep it alive.
    return mLifetime;
}

void DisplayObject::render(RenderSupport& support, const Matrix& matrix, float alpha) const {
    // `matrix` and `alpha` already include this object's own transform and alpha; the container
    // multiplies them in before the call.
    if (mClipRect) {
        support.pushClip(matrix, *mClipRect);
    }
    renderSelf(support, matrix, alpha);
    if (mClipRect) {
        support.popClip();
    }
}

void DisplayObject::renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const {
    (void)support;
    (void)matrix;
    (void)alpha;
}

void DisplayObject::setRequiresRedraw() const {
    if (!mStage) {
        return;  // joining a stage forgets every measurement
    }
    const std::uint64_t now = mStage->renderGeneration();
    // Stopping at a node with the current stamp is enough, because the walk that stamped it also
    // marked what lies above.
    for (const DisplayObject* object = this; object && object->mChangedIn != now;
         object = object->mParent) {
        object->mChangedIn = now;
    }
    mStage->setRequiresRedraw();
}

const DisplayObject::DrawnArea* DisplayObject::currentDrawnArea() const {
    // A change in the generation of the measurement still counts as measured: measured in 7, a
    // change stamped 7 keeps the area and one stamped 8 rejects it.
    if (!mDrawn || mDrawn->measuredIn == 0 || !unchangedSince(mDrawn->measuredIn)) {
        return nullptr;
    }
    return mDrawn.get();
}

void DisplayObject::rememberDrawnArea(const Rectangle& area, bool any,
                                      std::uint64_t generation) const {
    if (!mDrawn) {
        mDrawn = std::make_unique<DrawnArea>();
    }
    *mDrawn = {area, any, generation};
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return mParent;
}

void DisplayObject::setStageRecursive(Stage* stage) {
    if (mStage == stage) {
        return;
    }
    Stage* previous = mStage;
    if (previous) {
        // Runs while mStage still names the old stage; the new one is set afterwards.
        previous->forgetObject(this);
    }
    mStage = stage;
    // Generations are the stage's own, and off a stage no change was marked.
    mChangedIn = 0;
    if (mDrawn) {
        mDrawn->measuredIn = 0;
    }
    // Listeners added off the stage were not registered by onListenersChanged(), so joining has to
    // do it.
    if (mStage && hasEventListener(EVENT_ENTER_FRAME)) {
        mStage->addEnterFrameListener(this);
    }
    onStageChanged(previous);
}

void DisplayObject::onListenersChanged(std::string_view type, bool hasListeners) {
    if (!mStage || type != EVENT_ENTER_FRAME) {
        return;
    }
    if (hasListeners) {
        mStage->addEnterFrameListener(this);
    } else {
        mStage->removeEnterFrameListener(this);
    }
}

bool DisplayObject::takeStageEvent(std::string_view type) {
    // Any other type counts as removal. The flag starts false, so a removal event is refused until
    // an added one was taken.
    const bool adding = type == EVENT_ADDED_TO_STAGE;
    if (mStageEventSent == adding) {
        return false;
    }
    mStageEventSent = adding;
    return true;
}

void DisplayObject::dispatchStageEventRecursive(std::string_view type) {
    if (takeStageEvent(type)) {
        dispatchEventWith(type);
    }
}

}  // namespace kit
