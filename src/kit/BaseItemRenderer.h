#pragma once

#include <any>
#include <string>
#include <string_view>

#include "kit/Connection.h"
#include "kit/LayoutGroup.h"

namespace kit {

class Scroller;

// What the rows of a plain and of a grouped list share: a layout group of child controls that
// knows the item it shows and whether it is selected, hears when its owner starts scrolling
// and, when asked, selects itself on a tap. The subclass keeps the owner's type and where the
// item lies in it.
//
// Subclasses fill their children from data() in commitData() and set looks that depend on
// the state in preLayout(); both run in the redraw pass. Setting isSelected raises "change",
// from which the owner takes the new selection.
class BaseItemRenderer : public LayoutGroup {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr std::string_view EVENT_TRIGGERED = "triggered";

    const std::any& data() const { return mDataView ? *mDataView : mData; }
    virtual void setData(std::any data);
    // Shows an item that its owner keeps, without a copy: a list reusing a row while it
    // scrolls must not allocate. The owner calls forgetDataView() before the item goes.
    void setDataView(const std::any& item);
    void forgetDataView() { mDataView = nullptr; }
    bool isSelected() const { return mSelected; }
    virtual void setSelected(bool selected);
    const std::string& factoryID() const { return mFactoryID; }
    void setFactoryID(std::string id) { mFactoryID = std::move(id); }

    // When set, a tap (a touch that ends on the renderer without its owner scrolling) raises
    // "triggered" and selects it. Off by default: renderers with their own touch handling set
    // isSelected themselves.
    bool isTapToSelect() const { return mTapToSelect; }
    void setTapToSelect(bool tapToSelect);

    void dispose() override;

    void describeAccessible(access::AccessibleDescription& description) const override;
    bool performAccessiblePress() override;

protected:
    // The data flag is invalid: show data().
    virtual void commitData() {}
    // The size, layout or state changed: adjust looks before the children are laid out.
    virtual void preLayout() {}
    // The owner started scrolling: a press in progress must not select.
    virtual void onOwnerScrollStart() { mTapTouchId = -1; }
    // The selection a tap gives.
    virtual bool selectionAfterTap() const { return true; }

    // The subclass's owner changed to `owner` (may be null): hear its scroll start instead.
    void watchOwner(Scroller* owner);

    void draw() override;

private:
    void onTapTouch(Event& event);

    std::any mData;
    const std::any* mDataView = nullptr;
    bool mSelected = false;
    bool mTapToSelect = false;
    int mTapTouchId = -1;
    std::string mFactoryID;
    ScopedConnection mOwnerScrollStart;
    ScopedConnection mTapConnection;
};

}  // namespace kit
