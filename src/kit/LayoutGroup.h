#pragma once

#include <memory>
#include <vector>

#include "kit/Connection.h"
#include "kit/Control.h"
#include "kit/Layout.h"

namespace kit {

// A control whose children are placed by a layout (none: they stay where they are put), with
// an optional background skin behind them, sized to the group, and optional clipping.
// Without an explicit size the group measures itself from its layout (or from its children's
// bounds).
class LayoutGroup : public Control {
public:
    enum class AutoSizeMode : std::uint8_t { Content, Stage };

    LayoutGroup();
    ~LayoutGroup() override;

    Layout* layout() const { return mLayout.get(); }
    void setLayout(std::shared_ptr<Layout> layout);
    template <typename T>
    T* setLayout(std::unique_ptr<T> layout) {
        T* raw = layout.get();
        setLayout(std::shared_ptr<Layout>(std::move(layout)));
        return raw;
    }

    // The skin is a child of the group below every other child and not part of the layout.
    DisplayObject* backgroundSkin() const { return mBackgroundSkin; }
    void setBackgroundSkin(std::unique_ptr<DisplayObject> skin);

    bool clipContent() const { return mClipContent; }
    void setClipContent(bool clip);
    AutoSizeMode autoSizeMode() const { return mAutoSizeMode; }
    void setAutoSizeMode(AutoSizeMode mode);

    // Lays out now, without waiting for the next validation.
    void readjustLayout() { invalidate(INVALIDATION_FLAG_LAYOUT); }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("LayoutGroup");
    }

protected:
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }
    void onChildLayoutChanged(Control& child) override;
    void onChildAdded(DisplayObject* child) override;
    void onChildRemoved(DisplayObject* child) override;
    // The children the layout places (all but the skin and those left out of layout).
    void collectItems(std::vector<DisplayObject*>& items) const;
    void layoutChildren();
    const LayoutBoundsResult& layoutResult() const { return mLayoutResult; }

private:
    std::shared_ptr<Layout> mLayout;
    ScopedConnection mLayoutChange;
    DisplayObject* mBackgroundSkin = nullptr;
    Point mSkinSize;
    bool mClipContent = false;
    bool mIgnoreChildChanges = false;
    AutoSizeMode mAutoSizeMode = AutoSizeMode::Content;
    std::vector<DisplayObject*> mItems;
    LayoutBoundsResult mLayoutResult;
};

}  // namespace kit
