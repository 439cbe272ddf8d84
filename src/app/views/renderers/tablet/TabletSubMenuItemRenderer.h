#pragma once

#include "models/vo/MenuItem.h"
#include "views/renderers/MenuRowRenderer.h"

namespace app {

// A row of a sub-menu: the item's picture, title and second line.
class TabletSubMenuItemRenderer : public MenuRowRenderer {
public:
    TabletSubMenuItemRenderer() : MenuRowRenderer(true, 200, 134) {}

protected:
    void commitData() override;
};

}  // namespace app
