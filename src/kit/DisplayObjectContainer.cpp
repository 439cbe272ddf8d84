/*
 * Keeps an ordered list of owned children, the last one on top, and extends bounds, hit testing,
 * rendering and stage changes over it. Adding and removing raise events midway, so both hold a
 * lifetime token and check the child's parent again before they go on. Changes to the list also
 * drop the cached list of visible children. A culling container remembers which children it drew
 * and repeats just those while the generation stamps, its matrix and the visible area stay the
 * same; otherwise it tests each visible child against the view.
 */
#include "DisplayObjectContainer.h"

#include <algorithm>
#include <limits>

#include "kit/Assert.h"
#include "kit/RenderSupport.h"
#include "kit/Stage.h"

namespace kit {

// What the last frame drew of a culling container's children.
struct DisplayObjectContainer::Culling {
    std::uint64_t madeIn = 0;  // render generation; 0: none
    Matrix matrix;
    Rectangle visibleArea;
    // Borrowed pointers, used again only after the checks at the top of renderChildrenInView()
    // pass.
    std::vector<const DisplayObject*> shown;  // the children drawn
    RenderSupport::Extent unseen;             // on the stage, what the others would draw
};

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children go first, last to first, each disposed while this container still exists.
    while (!mChildren.empty()) {
        // Taken out of the list before dispose() runs, so code called from there no longer finds
        // the child in this container.
        std::unique_ptr<DisplayObject> child = std::move(mChildren.back());
        mChildren.pop_back();
        forgetVisibleChildren();
        // An earlier dispose() of the container has already disposed its children but left them in
        // the list; they must not be disposed twice.
        if (!child->isDisposed()) {
            child->dispose();
        }
        // The child is destroyed at the end of this pass and must not see a dying parent.
        child->setParent(nullptr);
    }
}

void DisplayObjectContainer::dispose() {
    // Children are disposed but stay owned; the destructor destroys them.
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
    // An index past the end appends: 10 in a list of 3 becomes 3.
    index = std::min(index, mChildren.size());
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    forgetVisibleChildren();
    raw->setParent(this);
    onChildAdded(raw);
    // A listener of the added event may remove or destroy the child, so the token is tested before
    // `raw` is used again.
    auto alive = raw->lifetime();
    raw->dispatchEventWith(EVENT_ADDED);
    if (stage() && !alive.expired() && raw->parent() == this) {
        // The whole subtree gets its stage pointer before the event goes out, so listeners can
        // already use stage().
        raw->setStageRecursive(stage());
        raw->dispatchStageEventRecursive(EVENT_ADDED_TO_STAGE);
    }
    setRequiresRedraw();
}

std::unique_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child,
                                                                   bool dispose) {
    const int index = getChildIndex(child);
    // A null child passes the assertion and simply yields nullptr.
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
    // Both events go out while the child is still in the list, so its listeners can still reach
    // parent() and, for the second one, stage().
    raw->dispatchEventWith(EVENT_REMOVED);
    // The listener has already removed or destroyed the child; its ownership lies elsewhere, so
    // there is nothing to hand back.
    if (alive.expired() || raw->parent() != this) {
        return nullptr;
    }
    if (raw->stage()) {
        raw->dispatchStageEventRecursive(EVENT_REMOVED_FROM_STAGE);
        if (alive.expired() || raw->parent() != this) {
            return nullptr;
        }
        // The reverse of adding: the event comes first and the stage pointer is cleared after it.
        raw->setStageRecursive(nullptr);
    }
    // A listener may have moved it: look it up again.
    const int current = getChildIndex(raw);
    if (current < 0) {
        return nullptr;
    }
    std::unique_ptr<DisplayObject> child = std::move(mChildren[static_cast<std::size_t>(current)]);
    mChildren.erase(mChildren.begin() + current);
    forgetVisibleChildren();
    child->setParent(nullptr);
    // The hook sees a child that is detached but still alive, even when it is about to be
    // disposed.
    onChildRemoved(child.get());
    setRequiresRedraw();
    if (dispose) {
        child->dispose();
        return nullptr;
    }
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose) {
    while (!mChildren.empty()) {
        const std::size_t before = mChildren.size();
        // Taking the last child leaves the indices of the others unchanged.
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
    // Searches direct children only; of several with the same name, the one furthest back in
    // drawing order wins.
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
    // The index counts in the list without the child: moving A to 2 in A, B, C first leaves B, C
    // and then gives B, C, A. No events are raised, since parent and stage stay the same.
    index = std::min(index, mChildren.size());
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    forgetVisibleChildren();
    setRequiresRedraw();
}

const std::vector<DisplayObject*>& DisplayObjectContainer::visibleChildren() const {
    if (!mVisibleChildrenKnown) {
        mVisibleChildren.clear();
        for (const auto& child : mChildren) {
            // Children with alpha 0 are listed too, because setAlpha() does not drop this cache;
            // the renderer skips them itself.
            if (child->visible()) {
                mVisibleChildren.push_back(child.get());
            }
        }
        mVisibleChildrenKnown = true;
    }
    return mVisibleChildren;
}

Rectangle DisplayObjectContainer::localBounds() const {
    bool any = false;
    Rectangle result;
    for (const auto& child : mChildren) {
        const Rectangle childBounds = child->bounds(this);
        // The first child seeds the union, so the default rectangle never takes part: a lone child
        // spanning 100 to 150 gives just that span. Invisible children count as well.
        result = any ? result.united(childBounds) : childBounds;
        any = true;
    }
    return result;
}

Rectangle DisplayObjectContainer::bounds(const DisplayObject* targetSpace) const {
    if (mChildren.empty()) {
        // An empty container still has a place: a rectangle of no size at its own origin.
        const Point origin = transformationMatrixTo(targetSpace).transform(0, 0);
        return {origin.x, origin.y, 0, 0};
    }
    // The clip applies in the container's space, so the children are joined and cut there before
    // the transform.
    if (clipRect()) {
        return transformationMatrixTo(targetSpace)
            .transformRect(localBounds().intersection(*clipRect()));
    }
    const Matrix toTarget = transformationMatrixTo(targetSpace);
    bool any = false;
    Rectangle result;
    for (const auto& child : mChildren) {
        // Transforming each child's box separately keeps the result closer to the children under
        // rotation than turning their joint box would.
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
    // Runs from the topmost child down, so the first hit is the one in front. The decrement inside
    // the test lets the unsigned index stop after 0.
    for (std::size_t i = mChildren.size(); i-- > 0;) {
        DisplayObject* child = mChildren[i].get();
        // Undoes the child's transform: for a child at x 100 with scaleX 2, the point x 150
        // becomes 25.
        const Point childLocal = child->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = child->hitTest(childLocal)) {
            // A touch group answers for its descendants; a point that hits no child still gives
            // nullptr.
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
    renderSelf(support, matrix, alpha);
    // Generation 0 means "none" in the culling record, so such a pass draws the children without
    // culling.
    if (mCulling && support.generation() != 0) {
        renderChildrenInView(support, matrix, alpha);
    } else {
        for (const auto& child : mChildren) {
            if (!child->visible() || child->alpha() <= 0) {
                continue;
            }
            const float childAlpha = alpha * static_cast<float>(child->alpha());
            child->render(support, child->transformationMatrix().then(matrix), childAlpha);
        }
    }
    if (clipRect()) {
        support.popClip();
    }
}

void DisplayObjectContainer::setCullsChildren(bool cull) {
    if (cull == cullsChildren()) {
        return;
    }
    // A fresh record has madeIn 0, which forces a full test of the children on the next culled
    // pass.
    mCulling = cull ? std::make_unique<Culling>() : nullptr;
    setRequiresRedraw();
}

void DisplayObjectContainer::renderChildrenInView(RenderSupport& support, const Matrix& matrix,
                                                  float alpha) const {
    Culling& culling = *mCulling;
    const Rectangle& area = support.visibleArea();
    // Nothing below changed and the container stands where it stood: the same children show.
    if (culling.madeIn != 0 && unchangedSince(culling.madeIn) && culling.matrix == matrix &&
        culling.visibleArea == area) {
        for (const DisplayObject* shown : culling.shown) {
            const DisplayObject& child = *shown;
            // `alpha` is not among the conditions above, so it is multiplied in anew here and a
            // fading ancestor still shows.
            child.render(support, child.transformationMatrix().then(matrix),
                         alpha * static_cast<float>(child.alpha()));
        }
        // The skipped children are reported on this path too, as they are after a full test.
        support.addUnseen(culling.unseen);
        return;
    }
    culling.shown.clear();
    culling.unseen = {};
    for (const DisplayObject* child : visibleChildren()) {
        if (child->alpha() <= 0) {
            continue;
        }
        if (renderInView(*child, support, child->transformationMatrix().then(matrix),
                         alpha * static_cast<float>(child->alpha()))) {
            culling.shown.push_back(child);
        }
    }
    culling.madeIn = support.generation();
    culling.matrix = matrix;
    culling.visibleArea = area;
    support.addUnseen(culling.unseen);
}

bool DisplayObjectContainer::renderInView(const DisplayObject& child, RenderSupport& support,
                                          const Matrix& matrix, float alpha) const {
    // A current measurement settles the question without drawing. When only the container moves,
    // its children stay unchanged, so scrolling mostly compares rectangles: an area from y 0 to 40
    // moved down by 500 is tested as 500 to 540.
    if (const DrawnArea* drawn = child.currentDrawnArea()) {
        if (!drawn->any) {
            return false;
        }
        const Rectangle onStage = matrix.transformRect(drawn->area);
        if (support.isHidden(onStage)) {
            mCulling->unseen.add(onStage);
            return false;
        }
        child.render(support, matrix, alpha);
        return true;
    }
    // With no usable measurement the child is drawn first, and its area is read from what was
    // added since the mark.
    const RenderSupport::Mark mark = support.mark();
    child.render(support, matrix, alpha);
    const RenderSupport::Extent drawn = support.drawnSince(mark);
    const Matrix inverse = matrix.inverted();
    // The area is kept in the child's own space, which needs a usable inverse. With a zero
    // determinant nothing is remembered, and the child is drawn and measured again next time.
    if (inverse.a * inverse.d - inverse.b * inverse.c != 0) {
        child.rememberDrawnArea(drawn.any ? inverse.transformRect(drawn.area) : Rectangle{},
                                drawn.any, support.generation());
    }
    if (drawn.any && !support.isHidden(drawn.area)) {
        return true;
    }
    // Drawn before it was known to lie out of view: taken back, so every frame of the same tree
    // holds the same commands.
    support.dropSince(mark);
    mCulling->unseen.add(drawn);
    return false;
}

void DisplayObjectContainer::setStageRecursive(Stage* stage) {
    DisplayObject::setStageRecursive(stage);
    if (mCulling) {
        // Generations belong to one stage, so a number from the old stage could wrongly pass as
        // current on the new one.
        mCulling->madeIn = 0;
    }
    // Goes by index and reads size() anew on each pass, because onStageChanged() hooks may add
    // children during the walk.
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
    // The container hears the event before its children, on leaving the stage as well as on
    // joining it.
    dispatchEventWith(type);
    for (std::size_t i = 0; i < mChildren.size() && !alive.expired(); ++i) {
        mChildren[i]->dispatchStageEventRecursive(type);
    }
}

}  // namespace kit
