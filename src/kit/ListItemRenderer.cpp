/*
 * Ties a row to its list, which it asks at tap time whether the tap toggles the row or just
 * selects it.
 */
#include "ListItemRenderer.h"

#include "kit/List.h"

namespace kit {

ListItemRenderer::ListItemRenderer() = default;

ListItemRenderer::~ListItemRenderer() = default;

void ListItemRenderer::dispose() {
    mOwner = nullptr;
    BaseItemRenderer::dispose();
}

// Setting the same owner again skips watchOwner().
void ListItemRenderer::setOwner(List* owner) {
    if (mOwner == owner) {
        return;
    }
    mOwner = owner;
    watchOwner(owner);
}

bool ListItemRenderer::selectionAfterTap() const {
    const bool toggles = mOwner && mOwner->allowMultipleSelection();
    return toggles ? !isSelected() : true;
}

}  // namespace kit
