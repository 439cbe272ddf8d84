/*
 * Keeps an ordered, owning list of display objects and passes drawing, hit testing, bounds and
 * stage changes down through it. List order is paint order, and hit testing walks it backwards.
 * Adding and removing send events whose listeners may change the tree, so both paths check the
 * child's lifetime token and parent again before they go on. On joining a stage the pointer is set
 * before the event goes out; on leaving, the event goes first, so listeners can reach the stage
 * both times.
 */
#include "DisplayObjectContainer.h"

#include <algorithm>
#include <limits>

#include "kit/Assert.h"
#include "kit/RenderSupport.h"
#include "kit/Stage.h"

namespace kit {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children go first, last to first, each disposed while this container still exists.
    while (!mChildren.empty()) {
        // Taken out of the list before it is disposed, so code run by the disposal no longer finds
        // it among the children, though its parent is still set.
        std::unique_ptr<DisplayObject> child = std::move(mChildren.back());
        mChildren.pop_back();
        // Children already disposed through dispose() are still in the list; they only need to be
        // released here.
        if (!child->isDisposed()) {
            child->dispose();
        }
        child->setParent(nullptr);
    }
}

void DisplayObjectContainer::dispose() {
    // Disposed children stay in mChildren and stay owned; the destructor or a removal releases
    // them.
    for (auto& child : mChildren) {
        if (!child->isDisposed()) {
            child->dispose();
        }
    }
    DisplayObject::dispose();
}

void DisplayObjectContainer::addChildAtImpl(std::unique_ptr<DisplayObject> child,
                                            std::size_t index) {
    KIT_ASSERT(child, "a null child added to a container");
    if (!child) {
        return;
    }
    DisplayObject* raw = child.get();
    // An index past the end appends: with 3 children, index 10 becomes 3.
    index = std::min(index, mChildren.size());
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    raw->setParent(this);
    onChildAdded(raw);
    // A listener of EVENT_ADDED may remove or destroy the child, so raw must not be used again
    // until this token and then the parent have been checked.
    auto alive = raw->lifetime();
    raw->dispatchEventWith(EVENT_ADDED);
    if (stage() && !alive.expired() && raw->parent() == this) {
        // The whole subtree gets its stage pointer before the first event, so a listener on one
        // child finds stage() set on its siblings too.
        raw->setStageRecursive(stage());
        raw->dispatchStageEventRecursive(EVENT_ADDED_TO_STAGE);
    }
    setRequiresRedraw();
}

std::unique_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child,
                                                                   bool dispose) {
    const int index = getChildIndex(child);
    // A null child finds no index and returns nullptr quietly; only a foreign child trips the
    // assertion.
    KIT_ASSERT(index >= 0 || !child, "a container asked to remove a child that is not its own");
    if (index < 0) {
        return nullptr;
    }
    return removeChildAt(static_cast<std::size_t>(index), dispose);
}

std::unique_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(std::size_t index,
                                                                     bool dispose) {
    if (index >= mChildren.size()) {
        return nullptr;
    }
    DisplayObject* raw = mChildren[index].get();
    auto alive = raw->lifetime();
    // Sent while the child is still in the list with its parent set. If a listener removes the
    // child itself, ownership has gone with that inner call and this one returns nullptr.
    raw->dispatchEventWith(EVENT_REMOVED);
    if (alive.expired() || raw->parent() != this) {
        return nullptr;
    }
    if (raw->stage()) {
        raw->dispatchStageEventRecursive(EVENT_REMOVED_FROM_STAGE);
        if (alive.expired() || raw->parent() != this) {
            return nullptr;
        }
        raw->setStageRecursive(nullptr);
    }
    // A listener may have moved it: look it up again.
    const int current = getChildIndex(raw);
    if (current < 0) {
        return nullptr;
    }
    std::unique_ptr<DisplayObject> child = std::move(mChildren[static_cast<std::size_t>(current)]);
    mChildren.erase(mChildren.begin() + current);
    child->setParent(nullptr);
    // The hook sees the child already out of the list and without a parent, but not yet disposed
    // by this call.
    onChildRemoved(child.get());
    setRequiresRedraw();
    if (dispose) {
        // Disposed and then destroyed, as the local owner goes out of scope on return.
        child->dispose();
        return nullptr;
    }
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose) {
    while (!mChildren.empty()) {
        // Works from the end, so with 5 children index 4 goes first. If 5 or more are left
        // afterwards the loop ends, so the container may not be empty on return.
        const std::size_t before = mChildren.size();
        removeChildAt(before - 1, dispose);
        if (mChildren.size() >= before) {
            break;  // a listener put it back: give up instead of looping
        }
    }
}

DisplayObject* DisplayObjectContainer::getChildAt(std::size_t index) const {
    return index < mChildren.size() ? mChildren[index].get() : nullptr;
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : mChildren) {
        if (child->name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, std::size_t index) {
    const int current = getChildIndex(child);
    if (current < 0) {
        return;
    }
    auto owned = std::move(mChildren[static_cast<std::size_t>(current)]);
    mChildren.erase(mChildren.begin() + current);
    // Clamped after the child is taken out, so the index counts positions in the final list: in A,
    // B, C, moving A to 2 gives B, C, A, and so does 3. Parent and stage don't change and no event
    // is sent.
    index = std::min(index, mChildren.size());
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    setRequiresRedraw();
}

Rectangle DisplayObjectContainer::localBounds() const {
    bool any = false;
    Rectangle result;
    for (const auto& child : mChildren) {
        const Rectangle childBounds = child->bounds(this);
        // The first child seeds the result. Starting from the default rectangle would pull the
        // point (0, 0) into the union, so a lone child spanning 50 to 80 would report 0 to 80.
        result = any ? result.united(childBounds) : childBounds;
        any = true;
    }
    return result;
}

Rectangle DisplayObjectContainer::bounds(const DisplayObject* targetSpace) const {
    if (mChildren.empty()) {
        // An empty container still has a position: its own origin in the target space, with no
        // size.
        const Point origin = transformationMatrixTo(targetSpace).transform(0, 0);
        return {origin.x, origin.y, 0, 0};
    }
    if (clipRect()) {
        // The clip is in local coordinates, so it is applied before the transform.
        return transformationMatrixTo(targetSpace)
            .transformRect(localBounds().intersection(*clipRect()));
    }
    const Matrix toTarget = transformationMatrixTo(targetSpace);
    bool any = false;
    Rectangle result;
    for (const auto& child : mChildren) {
        // Each child's box is transformed before the union. Under rotation this fits as tightly
        // as, or tighter than, transforming the united box.
        const Rectangle childBounds = toTarget.transformRect(child->bounds(this));
        result = any ? result.united(childBounds) : childBounds;
        any = true;
    }
    return result;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (clipRect() && !clipRect()->contains(local.x, local.y)) {
        return nullptr;
    }
    // Topmost child first; the test comes before the decrement, so 3 children are visited as 2, 1,
    // 0 without the unsigned index wrapping.
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        DisplayObject* child = mChildren[i].get();
        // Takes the point from this container's space into the child's: for a child moved to x 30,
        // a touch at 50 becomes 20.
        const Point childLocal = child->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = child->hitTest(childLocal)) {
            // The container is a target only through a hit child and only when mTouchGroup is set;
            // a touch on an empty area falls through.
            return mTouchGroup ? this : hit;
        }
    }
    return nullptr;
}

void DisplayObjectContainer::render(RenderSupport& support, const Matrix& matrix,
                                    float alpha) const {
    if (clipRect()) {
        support.pushClip(matrix, *clipRect());
    }
    // Drawn before the children, so it lies beneath them, and inside the clip pushed above.
    renderSelf(support, matrix, alpha);
    for (const auto& child : mChildren) {
        // Visibility is checked by the parent, so a container whose render() is called directly
        // doesn't check its own.
        if (!child->visible() || child->alpha() <= 0) {
            continue;
        }
        // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
        const float childAlpha = alpha * static_cast<float>(child->alpha());
        child->render(support, child->transformationMatrix().then(matrix), childAlpha);
    }
    if (clipRect()) {
        support.popClip();
    }
}

void DisplayObjectContainer::setStageRecursive(Stage* stage) {
    DisplayObject::setStageRecursive(stage);
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        mChildren[i]->setStageRecursive(stage);
    }
}

void DisplayObjectContainer::dispatchStageEventRecursive(std::string_view type) {
    // Children made while the object joined the stage (in a control's initialize()) were told
    // when they were added; takeStageEvent() keeps them from hearing it twice.
    if (!takeStageEvent(type)) {
        return;
    }
    auto alive = lifetime();
    // The container hears the event before its descendants do.
    dispatchEventWith(type);
    for (std::size_t i = 0; i < mChildren.size() && !alive.expired(); ++i) {
        mChildren[i]->dispatchStageEventRecursive(type);
    }
}

}  // namespace kit
