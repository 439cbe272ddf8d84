#pragma once

#include <optional>
#include <string>

#include "kit/AnchorLayoutData.h"
#include "kit/Connection.h"
#include "kit/Properties.h"
#include "kit/Screen.h"
#include "managers/Navigation.h"
#include "models/vo/MenuItem.h"

namespace kit {
class ScrollContainer;
}

namespace app {

class TabletHeader;

// The base of every screen: the menu item it shows, what it hands back for the way back, its
// header title and, on tablets, its own header bar.
class BaseScreen : public kit::Screen {
public:
    BaseScreen();
    ~BaseScreen() override;

    // The navigation that shows this screen (the installed one, so that a test's fake stands
    // in for it); not to be asked while the app goes down.
    static Navigation& navigation();

    const MenuItemPtr& menuItem() const { return mMenuItem; }
    void setMenuItem(MenuItemPtr item);

    // What the screen needs when it is shown again after the screen above it is popped.
    virtual std::optional<kit::Properties> saveInstanceState() { return std::nullopt; }
    // Empty: no title (the phone header shows the logo).
    virtual std::optional<std::string> getHeaderTitle() const;
    virtual bool isHeaderHidden() const { return false; }

    TabletHeader* tabletHeader() const { return mTabletHeader; }
    bool isTransitionedIn() const { return mIsTransitionedIn; }

    void applyProperties(const kit::Properties& properties) override;

protected:
    void initialize() override;
    void draw() override;
    virtual void onTransitionedIn() {}
    virtual void onTransitionOut() {}
    // Anchors content below the tablet header when there is one, else at `top`.
    void anchorBelowHeader(kit::Control& control, double top = 0, double right = 0,
                           double bottom = 0, double left = 0);
    // Content that scrolls vertically only, laid out by anchors, filling the screen below the
    // tablet header.
    kit::ScrollContainer* addVerticalScrollContainer();
    // Opens the live scores of the menu on that day of play (a sequence id); false when the
    // menu has no live scores.
    static bool openScoresOn(const std::string& sequenceId);

private:
    MenuItemPtr mMenuItem;
    TabletHeader* mTabletHeader = nullptr;
    bool mIsTransitionedIn = false;
    kit::ScopedConnection mTransitionIn;
    kit::ScopedConnection mTransitionOut;
};

}  // namespace app
