#pragma once

#include "models/vo/Player.h"
#include "views/renderers/tablet/TabletSubMenuItemRenderer.h"

namespace app {

// A player's row: the portrait, "surname, forename" and the country.
class TabletPlayerRenderer : public TabletSubMenuItemRenderer {
protected:
    void initialize() override;
    void commitData() override;
};

}  // namespace app
