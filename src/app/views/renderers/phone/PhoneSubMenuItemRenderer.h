#pragma once

#include "models/vo/MenuItem.h"
#include "views/renderers/MenuRowRenderer.h"

namespace app {

// A row of a sub-menu: the item's picture, title and second line.
class PhoneSubMenuItemRenderer : public MenuRowRenderer {
public:
    PhoneSubMenuItemRenderer() : MenuRowRenderer(false, 106, 71) {}

protected:
    void commitData() override;
};

}  // namespace app
