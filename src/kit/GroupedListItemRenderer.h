#pragma once

#include "kit/BaseItemRenderer.h"

namespace kit {

class GroupedList;

// The base of a grouped list's item rows: knows where its item lies (group and index in the
// group) and the grouped list that owns it. A tap only ever selects.
class GroupedListItemRenderer : public BaseItemRenderer {
public:
    int groupIndex() const { return mGroupIndex; }
    int itemIndex() const { return mItemIndex; }
    void setLocation(int groupIndex, int itemIndex) {
        mGroupIndex = groupIndex;
        mItemIndex = itemIndex;
    }
    GroupedList* owner() const { return mOwner; }
    virtual void setOwner(GroupedList* owner);

    void dispose() override;

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("GroupedListItemRenderer");
    }

protected:
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    int mGroupIndex = -1;
    int mItemIndex = -1;
    GroupedList* mOwner = nullptr;
};

}  // namespace kit
