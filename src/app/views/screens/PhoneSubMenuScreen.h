#pragma once

#include "views/screens/SubMenuScreen.h"

namespace app {

// The sub-menu on phones.
class PhoneSubMenuScreen : public SubMenuScreen {
public:
    PhoneSubMenuScreen();
};

}  // namespace app
