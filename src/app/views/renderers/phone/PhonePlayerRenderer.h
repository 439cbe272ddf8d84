#pragma once

#include "models/vo/Player.h"
#include "views/renderers/phone/PhoneSubMenuItemRenderer.h"

namespace app {

// A player's row: the portrait, "surname, forename" and the country.
class PhonePlayerRenderer : public PhoneSubMenuItemRenderer {
protected:
    void initialize() override;
    void commitData() override;
};

}  // namespace app
