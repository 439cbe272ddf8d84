#pragma once

#include "controls/StatefulItemRenderer.h"
#include "kit/GroupedListItemRenderer.h"
#include "kit/StyleNameFunctionStyleProvider.h"

namespace app {

// The base of every item row of a grouped list: the same states, timings and hooks as
// BaseListRenderer. A grouped list has single selection only, so a release inside always
// selects.
class BaseGroupedListRenderer : public StatefulItemRenderer<kit::GroupedListItemRenderer> {
public:
    static kit::StyleNameFunctionStyleProvider& globalStyleProvider() {
        return kit::StyleNameFunctionStyleProvider::forKind("BaseGroupedListRenderer");
    }

protected:
    kit::StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }
};

}  // namespace app
