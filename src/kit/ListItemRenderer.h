#pragma once

#include <any>
#include <string>
#include <string_view>

#include "kit/Connection.h"
#include "kit/LayoutGroup.h"

namespace kit {

class List;
class Touch;

// The base of a list's rows: a layout group of child controls that knows the item it shows,
// its index, the list that owns it and whether it is selected, and hears when that list starts
// scrolling.
//
// Subclasses fill their children from data() in commitData() and set looks that depend on
// the state in preLayout(); both run in the redraw pass. Setting isSelected raises "change",
// from which the owner takes the new selection.
class ListItemRenderer : public LayoutGroup {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr std::string_view EVENT_TRIGGERED = "triggered";

    ListItemRenderer();
    ~ListItemRenderer() override;

    const std::any& data() const { return mData; }
    virtual void setData(std::any data);
    int index() const { return mIndex; }
    void setIndex(int index) { mIndex = index; }
    List* owner() const { return mOwner; }
    virtual void setOwner(List* owner);
    bool isSelected() const { return mSelected; }
    virtual void setSelected(bool selected);
    const std::string& factoryID() const { return mFactoryID; }
    void setFactoryID(std::string id) { mFactoryID = std::move(id); }

    // When set, a tap (a touch that ends on the renderer without its owner scrolling) raises
    // "triggered" and selects it (toggles it in a list of multiple selection). Off by default:
    // renderers with their own touch handling set isSelected themselves.
    bool isTapToSelect() const { return mTapToSelect; }
    void setTapToSelect(bool tapToSelect);

    void dispose() override;

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("ListItemRenderer");
    }

protected:
    // The data flag is invalid: show data().
    virtual void commitData() {}
    // The size, layout or state changed: adjust looks before the children are laid out.
    virtual void preLayout() {}
    // The owner started scrolling: a press in progress must not select.
    virtual void onOwnerScrollStart() { mTapTouchId = -1; }

    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    void onTapTouch(Event& event);

    std::any mData;
    int mIndex = -1;
    List* mOwner = nullptr;
    bool mSelected = false;
    bool mTapToSelect = false;
    int mTapTouchId = -1;
    std::string mFactoryID;
    ScopedConnection mOwnerScrollStart;
    ScopedConnection mTapConnection;
};

}  // namespace kit
