#pragma once

#include "models/vo/MenuItem.h"
#include "views/renderers/MenuRowRenderer.h"

namespace app {

// A row of a sub-menu: the item's picture, title and second line, in the form factor's shape.
class SubMenuItemRenderer : public MenuRowRenderer {
public:
    explicit SubMenuItemRenderer(const Shape& shape) : MenuRowRenderer(shape) {}

protected:
    void commitData() override;
};

}  // namespace app
