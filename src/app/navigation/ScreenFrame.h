#pragma once

#include <memory>

#include "kit/Connection.h"
#include "navigation/Route.h"

namespace kit {
class Control;
class Drawers;
}  // namespace kit

namespace app {

class ExtStackScreenNavigator;
class MenuHeader;
class MenuScreen;
class Navigation;

// The frame around the screens for a form factor, inside the drawer container: the stack
// navigator with its transitions, and docked beside it the header on top (phone) or the side
// menu on the left (tablet). The display tree owns what it builds; the frame only borrows,
// and answers null once the tree has let the navigator go.
class ScreenFrame {
public:
    ScreenFrame(kit::Control& drawers, Navigation& navigation, FormFactor formFactor,
                OperatingSystem os);
    ~ScreenFrame();
    ScreenFrame(const ScreenFrame&) = delete;
    ScreenFrame& operator=(const ScreenFrame&) = delete;

    ExtStackScreenNavigator* navigator() const;
    MenuHeader* menuHeader() const { return navigator() ? mMenuHeader : nullptr; }
    MenuScreen* sideMenu() const { return navigator() ? mSideMenu : nullptr; }
    kit::Drawers* drawers() const { return navigator() ? mLayout : nullptr; }

private:
    void layout();

    kit::Control* mContainer;
    kit::Drawers* mLayout = nullptr;
    ExtStackScreenNavigator* mNavigator = nullptr;
    std::weak_ptr<void> mNavigatorLife;
    MenuHeader* mMenuHeader = nullptr;
    MenuScreen* mSideMenu = nullptr;
    kit::ScopedConnection mContainerResize;
};

}  // namespace app
