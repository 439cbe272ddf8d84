#pragma once

#include "controls/StatefulItemRenderer.h"
#include "kit/ListItemRenderer.h"
#include "kit/StyleNameFunctionStyleProvider.h"

namespace app {

// The base of every row of a plain list; see StatefulItemRenderer for the states, the delayed
// press, the long press and the hooks.
class BaseListRenderer : public StatefulItemRenderer<kit::ListItemRenderer> {
public:
    static kit::StyleNameFunctionStyleProvider& globalStyleProvider() {
        return kit::StyleNameFunctionStyleProvider::forKind("BaseListRenderer");
    }

protected:
    kit::StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }
    // In a list of multiple selection a release inside toggles the selection.
    bool selectionAfterTrigger() const override;
};

}  // namespace app
