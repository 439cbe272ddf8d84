#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "kit/DisplayObject.h"

namespace kit {

// A display object that owns its children and draws them in order (the last on top).
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    void dispose() override;
    DisplayObjectContainer* asContainer() override { return this; }

    // Takes ownership and returns the child, typed as given.
    template <typename T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        addChildAtImpl(std::move(child), mChildren.size());
        return raw;
    }
    template <typename T>
    T* addChildAt(std::unique_ptr<T> child, std::size_t index) {
        T* raw = child.get();
        addChildAtImpl(std::move(child), index);
        return raw;
    }

    // Detaches a child: disposed (returns nullptr) or handed back to the caller. A child of
    // another container is left alone and nullptr returned.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::unique_ptr<DisplayObject> removeChildAt(std::size_t index, bool dispose = false);
    void removeChildren(bool dispose = true);

    std::size_t numChildren() const { return mChildren.size(); }
    DisplayObject* getChildAt(std::size_t index) const;
    DisplayObject* getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, std::size_t index);
    bool contains(const DisplayObject* object) const { return isAncestorOf(object); }
    // The children whose visible() is true, in order. Kept from call to call until one of them
    // changes its visibility or the children change, so that walking a long list of which
    // only a few rows show costs those rows.
    const std::vector<DisplayObject*>& visibleChildren() const;

    // When set, touches on any descendant report the container itself as their target.
    bool touchGroup() const { return mTouchGroup; }
    void setTouchGroup(bool touchGroup) { mTouchGroup = touchGroup; }

    // When set, the children that would draw only outside the clips the container is drawn in
    // are left out of the frame, so a long scrolled content costs what shows of it. What each
    // child draws is measured when it first draws and again after it or anything below it
    // changed; a frame in which nothing in the container changed and it stands where it stood
    // draws the same children as the last one without looking at the others.
    bool cullsChildren() const { return mCulling != nullptr; }
    void setCullsChildren(bool cull);

    Rectangle localBounds() const override;
    Rectangle bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, const Matrix& matrix, float alpha) const override;

protected:
    // Hooks for subclasses that keep their own state about their children.
    virtual void onChildAdded(DisplayObject* child) { (void)child; }
    virtual void onChildRemoved(DisplayObject* child) { (void)child; }

    void setStageRecursive(Stage* stage) override;
    void dispatchStageEventRecursive(std::string_view type) override;

private:
    friend class DisplayObject;
    struct Culling;

    void forgetVisibleChildren() { mVisibleChildrenKnown = false; }

    void addChildAtImpl(std::unique_ptr<DisplayObject> child, std::size_t index);
    void renderChildrenInView(RenderSupport& support, const Matrix& matrix, float alpha) const;
    // False when the child was left out.
    bool renderInView(const DisplayObject& child, RenderSupport& support, const Matrix& matrix,
                      float alpha) const;

    std::vector<std::unique_ptr<DisplayObject>> mChildren;
    mutable std::vector<DisplayObject*> mVisibleChildren;
    mutable bool mVisibleChildrenKnown = false;
    bool mTouchGroup = false;
    std::unique_ptr<Culling> mCulling;
};

using Sprite = DisplayObjectContainer;

}  // namespace kit
