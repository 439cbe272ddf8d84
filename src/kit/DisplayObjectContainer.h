#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "kit/DisplayObject.h"

namespace kit {

// A display object that owns its children and draws them in order (the last on top).
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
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

    // When set, touches on any descendant report the container itself as their target.
    bool touchGroup() const { return mTouchGroup; }
    void setTouchGroup(bool touchGroup) { mTouchGroup = touchGroup; }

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
    void addChildAtImpl(std::unique_ptr<DisplayObject> child, std::size_t index);

    std::vector<std::unique_ptr<DisplayObject>> mChildren;
    bool mTouchGroup = false;
};

using Sprite = DisplayObjectContainer;

}  // namespace kit
