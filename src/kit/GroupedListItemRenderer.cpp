/*
 * Hooks a row up to its list once per owner and forgets the list before base disposal.
 */
#include "GroupedListItemRenderer.h"

#include "kit/GroupedList.h"

namespace kit {

void GroupedListItemRenderer::dispose() {
    mOwner = nullptr;
    BaseItemRenderer::dispose();
}

void GroupedListItemRenderer::setOwner(GroupedList* owner) {
    if (mOwner == owner) {
        return;
    }
    mOwner = owner;
    watchOwner(owner);
}

}  // namespace kit
