/*
 * A release toggles the row under multiple selection; otherwise, or without an owner, it selects.
 */
#include "controls/BaseListRenderer.h"

#include "kit/List.h"

namespace app {

bool BaseListRenderer::selectionAfterTrigger() const {
    return owner() && owner()->allowMultipleSelection() ? !isSelected() : true;
}

}  // namespace app
