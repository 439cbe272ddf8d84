#pragma once

#include "kit/AnchorLayoutData.h"
#include "kit/Control.h"

namespace app {

// Sets or replaces a control's anchor constraints in one call; an unset (NaN) value clears
// that constraint. Existing anchor layout data is reused, keeping its anchor objects.
void setAnchorLayoutData(kit::Control& control, double top = kit::AnchorLayoutData::UNSET,
                         double right = kit::AnchorLayoutData::UNSET,
                         double bottom = kit::AnchorLayoutData::UNSET,
                         double left = kit::AnchorLayoutData::UNSET,
                         double horizontalCenter = kit::AnchorLayoutData::UNSET,
                         double verticalCenter = kit::AnchorLayoutData::UNSET);

}  // namespace app
