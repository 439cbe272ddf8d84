#pragma once

#include <any>
#include <string>
#include <string_view>

#include "kit/Connection.h"
#include "kit/LayoutGroup.h"

namespace kit {

class GroupedList;

// The base of a grouped list's item rows: like a list's renderer it knows its item, where the
// item lies (group and index in the group), its owner and whether it is selected, and hears
// when the owner starts scrolling. Setting isSelected raises "change".
class GroupedListItemRenderer : public LayoutGroup {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr std::string_view EVENT_TRIGGERED = "triggered";

    const std::any& data() const { return mData; }
    virtual void setData(std::any data);
    int groupIndex() const { return mGroupIndex; }
    int itemIndex() const { return mItemIndex; }
    void setLocation(int groupIndex, int itemIndex) {
        mGroupIndex = groupIndex;
        mItemIndex = itemIndex;
    }
    GroupedList* owner() const { return mOwner; }
    virtual void setOwner(GroupedList* owner);
    bool isSelected() const { return mSelected; }
    virtual void setSelected(bool selected);
    const std::string& factoryID() const { return mFactoryID; }
    void setFactoryID(std::string id) { mFactoryID = std::move(id); }

    // When set, a tap on the row raises "triggered" and selects it.
    void setTapToSelect(bool tapToSelect);

    void dispose() override;

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("GroupedListItemRenderer");
    }

protected:
    virtual void commitData() {}
    virtual void preLayout() {}
    virtual void onOwnerScrollStart() { mTapTouchId = -1; }

    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    void onTapTouch(Event& event);

    std::any mData;
    int mGroupIndex = -1;
    int mItemIndex = -1;
    GroupedList* mOwner = nullptr;
    bool mSelected = false;
    int mTapTouchId = -1;
    std::string mFactoryID;
    ScopedConnection mOwnerScrollStart;
    ScopedConnection mTapConnection;
};

}  // namespace kit
