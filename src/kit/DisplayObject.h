#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/EventDispatcher.h"
#include "kit/Geometry.h"

namespace kit {

class DisplayObjectContainer;
class RenderSupport;
class Stage;

namespace access {
class Accessible;
struct AccessibleDescription;
}  // namespace access

// A node of the retained display tree. Owned by its parent; a raw pointer to one is a borrowed
// reference. Every property change that shows asks the stage for a redraw, so a frame in which
// nothing changed draws nothing.
class DisplayObject : public EventDispatcher {
public:
    static constexpr std::string_view EVENT_ADDED = "added";
    static constexpr std::string_view EVENT_REMOVED = "removed";
    static constexpr std::string_view EVENT_ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view EVENT_REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view EVENT_ENTER_FRAME = "enterFrame";  // data: seconds (double)
    static constexpr std::string_view EVENT_TOUCH = "touch";             // a TouchEvent

    DisplayObject();
    ~DisplayObject() override;

    // Releases listeners and resources; a container disposes its children too. The parent
    // calls it before it destroys the object; afterwards the object must not be used.
    virtual void dispose();
    bool isDisposed() const { return mDisposed; }

    double x() const { return mX; }
    double y() const { return mY; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double scaleX() const { return mScaleX; }
    double scaleY() const { return mScaleY; }
    void setScaleX(double scale);
    void setScaleY(double scale);
    void setScale(double scale);
    double pivotX() const { return mPivotX; }
    double pivotY() const { return mPivotY; }
    void setPivotX(double pivot);
    void setPivotY(double pivot);
    double rotation() const { return mRotation; }  // radians
    void setRotation(double radians);
    double alpha() const { return mAlpha; }
    void setAlpha(double alpha);
    bool visible() const { return mVisible; }
    void setVisible(bool visible);
    bool touchable() const { return mTouchable; }
    void setTouchable(bool touchable);
    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    // Size in the parent's space. Plain objects scale to a new size; quads, images and
    // controls override this to resize without scaling.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setSize(double width, double height) {
        setWidth(width);
        setHeight(height);
    }

    // The rectangle the object covers in its own space (before its transform).
    virtual Rectangle localBounds() const { return {}; }
    // The bounding box in `targetSpace`; nullptr means stage (global) coordinates.
    virtual Rectangle bounds(const DisplayObject* targetSpace) const;

    // Clips drawing and touches to a rectangle of the object's own space (a rectangular mask).
    const std::optional<Rectangle>& clipRect() const { return mClipRect; }
    void setClipRect(std::optional<Rectangle> rect);

    Matrix transformationMatrix() const;
    // From this object's space to `targetSpace` (nullptr: global).
    Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The topmost touchable object under a point of this object's space, or nullptr.
    virtual DisplayObject* hitTest(Point local);

    DisplayObjectContainer* parent() const { return mParent; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    Stage* stage() const { return mStage; }
    bool isOnStage() const { return mStage != nullptr; }
    // True when `other` is this object or lies below it.
    bool isAncestorOf(const DisplayObject* other) const;
    // Detaches from the parent: disposed (returns nullptr) or handed back to the caller.
    std::unique_ptr<DisplayObject> removeFromParent(bool dispose = false);

    // A token that expires when the object dies, for callbacks that may outlive it.
    std::weak_ptr<void> lifetime() const;

    // Draws the object (and its subtree) at `matrix` with the accumulated alpha.
    virtual void render(RenderSupport& support, const Matrix& matrix, float alpha) const;

    // What the app says of the object to assistive technology (made on first use), and the
    // settings made so far (nullptr: none).
    access::Accessible& accessible();
    access::Accessible* accessibleSettings() const { return mAccessible.get(); }
    // The control's own defaults for the accessible tree (role, name, states, actions).
    virtual void describeAccessible(access::AccessibleDescription& description) const {
        (void)description;
    }
    // The control's press action, as a screen reader performs it; false when it has none.
    virtual bool performAccessiblePress() { return false; }

protected:
    // Draws the object itself (not its children); called by render() inside its clip.
    virtual void renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const;
    void setRequiresRedraw() const;
    EventDispatcher* bubbleParent() const override;
    bool acceptsListeners() const override { return !mDisposed; }
    void onListenersChanged(std::string_view type, bool hasListeners) override;

    // Called when the object joins or leaves a stage, before the stage events are raised.
    virtual void onStageChanged(Stage* previous) { (void)previous; }

    virtual void setStageRecursive(Stage* stage);
    virtual void dispatchStageEventRecursive(std::string_view type);
    // False when the object already heard this stage event since it last changed stage.
    bool takeStageEvent(std::string_view type);

    // Something the accessible tree shows changed without a visible change.
    void accessibleChanged() const { setRequiresRedraw(); }

private:
    friend class DisplayObjectContainer;
    friend class access::Accessible;
    void setParent(DisplayObjectContainer* parent) { mParent = parent; }

    // What the object and its subtree drew when last measured, in its own space, for a parent
    // that leaves out the children it would draw outside the clips.
    struct DrawnArea {
        Rectangle area;
        bool any = false;
        std::uint64_t measuredIn = 0;  // the stage's render generation; 0: never
    };
    // nullptr when nothing in the subtree is known to be unchanged since it was measured.
    const DrawnArea* currentDrawnArea() const;
    void rememberDrawnArea(const Rectangle& area, bool any, std::uint64_t generation) const;
    // True when nothing below the object changed since render generation `generation`.
    bool unchangedSince(std::uint64_t generation) const { return mChangedIn <= generation; }

    double mX = 0, mY = 0;
    double mScaleX = 1, mScaleY = 1;
    double mPivotX = 0, mPivotY = 0;
    double mRotation = 0;
    double mAlpha = 1;
    bool mVisible = true;
    bool mTouchable = true;
    bool mDisposed = false;
    bool mStageEventSent = false;  // heard "addedToStage" and not yet "removedFromStage"
    std::string mName;
    std::optional<Rectangle> mClipRect;
    DisplayObjectContainer* mParent = nullptr;
    Stage* mStage = nullptr;
    mutable std::shared_ptr<int> mLifetime;
    std::unique_ptr<access::Accessible> mAccessible;
    // The render generation of the last change that shows, here or below; a change marks the
    // ancestors up to the first one already marked in the same generation.
    mutable std::uint64_t mChangedIn = 0;
    mutable std::unique_ptr<DrawnArea> mDrawn;
};

}  // namespace kit
