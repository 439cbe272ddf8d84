#pragma once

#include "views/screens/SubMenuScreen.h"

namespace app {

// The sub-menu on tablets.
class TabletSubMenuScreen : public SubMenuScreen {
public:
    TabletSubMenuScreen();
};

}  // namespace app
