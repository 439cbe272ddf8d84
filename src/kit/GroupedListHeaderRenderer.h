#pragma once

#include <any>

#include "kit/LayoutGroup.h"

namespace kit {

class GroupedList;

// The base of a grouped list's group headers: a layout group that shows a group's header
// value, filled in commitData().
class GroupedListHeaderRenderer : public LayoutGroup {
public:
    const std::any& data() const { return mData; }
    void setData(std::any data) {
        mData = std::move(data);
        invalidate(INVALIDATION_FLAG_DATA);
    }
    int groupIndex() const { return mGroupIndex; }
    void setGroupIndex(int index) { mGroupIndex = index; }
    GroupedList* owner() const { return mOwner; }
    void setOwner(GroupedList* owner) { mOwner = owner; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("GroupedListHeaderRenderer");
    }

protected:
    virtual void commitData() {}
    void draw() override {
        if (isInvalid(INVALIDATION_FLAG_DATA)) {
            commitData();
        }
        LayoutGroup::draw();
    }
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    std::any mData;
    int mGroupIndex = -1;
    GroupedList* mOwner = nullptr;
};

}  // namespace kit
