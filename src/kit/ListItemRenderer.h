#pragma once

#include "kit/BaseItemRenderer.h"

namespace kit {

class List;

// The base of a list's rows: knows its index and the list that owns it. A tap toggles the
// selection in a list of multiple selection.
class ListItemRenderer : public BaseItemRenderer {
public:
    ListItemRenderer();
    ~ListItemRenderer() override;

    int index() const { return mIndex; }
    void setIndex(int index) { mIndex = index; }
    List* owner() const { return mOwner; }
    virtual void setOwner(List* owner);

    void dispose() override;

    // A virtual list put the renderer aside until it shows another item: it lets go of what
    // only its item needed (a picture's texture), so a long list holds only what is in reach.
    virtual void onRecycled() {}

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("ListItemRenderer");
    }

protected:
    bool selectionAfterTap() const override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    int mIndex = -1;
    List* mOwner = nullptr;
};

}  // namespace kit
