#pragma once

#include "models/vo/Player.h"
#include "views/renderers/SubMenuItemRenderer.h"

namespace app {

// A player's row: the portrait (as high as the row's picture, and square), "surname,
// forename" and the country.
class PlayerRenderer : public SubMenuItemRenderer {
public:
    using SubMenuItemRenderer::SubMenuItemRenderer;

protected:
    void initialize() override;
    void commitData() override;
};

}  // namespace app
