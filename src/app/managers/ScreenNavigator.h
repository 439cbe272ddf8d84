#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SingleInstance.h"
#include "kit/Connection.h"
#include "kit/EventDispatcher.h"
#include "kit/Properties.h"
#include "models/vo/MenuItem.h"
#include "platform/Subscription.h"

namespace kit {
class Control;
class DisplayObject;
class Drawers;
}  // namespace kit

namespace app {

class ExtStackScreenNavigator;
class MenuHeader;
class MenuScreen;

// The app's one stack of screens, and what a menu choice opens: which screen under which id
// with which data, or an action without a screen.
class ScreenNavigator : public kit::EventDispatcher, public SingleInstance<ScreenNavigator> {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr const char* EVENT_POP_SCREEN = "popScreen";
    static constexpr const char* MENU_SCREEN = "menuScreen";
    static constexpr const char* TABLET_HOME_SCREEN = "tabletHomeScreen";
    static constexpr const char* PLAYER_SCREEN = "playerScreen";
    static constexpr const char* NEWS_DETAIL_SCREEN = "newsDetailScreen";
    static constexpr double TRANSITION_SECONDS = 0.5;
    static constexpr double TRANSITION_DELAY_SECONDS = 0.25;

    using ScreenFactory = std::function<std::unique_ptr<kit::DisplayObject>()>;

    // Actions that belong to other parts of the app (sharing, pop-ups, the scanner, the music
    // stream). Each part installs its own; until then the defaults below apply.
    struct Actions {
        // Offers the share the item names by its content params; false when it cannot be.
        std::function<bool(const MenuItem&)> share;
        std::function<void(const MenuItem&)> showWebPopUp;
        std::function<void(const std::string& redirect)> scan;
        // Releases the code scanner a scan link may have started.
        std::function<void()> disposeScanner;
        std::function<void()> closeStreams;
        std::function<bool()> isMusicPlaying;
        std::function<void()> pauseStream;
        std::function<void()> unpauseStream;
    };

    explicit ScreenNavigator(Token);
    ~ScreenNavigator() override;

    // Makes the start-up root build this navigation (call once before the app starts).
    static void install();

    // Builds the navigator and the layout of the form factor inside the drawer container.
    void init(kit::Control& drawers);
    bool isInitialized() const { return nav() != nullptr; }

    // Routes a menu item by its content type; the id of the screen shown, or none.
    std::optional<std::string> setMenuItem(const MenuItemPtr& item,
                                           std::optional<kit::Properties> data = std::nullopt,
                                           bool replace = false, bool clearStack = false);
    void pushScreen(const std::string& screenId, std::optional<kit::Properties> data = std::nullopt,
                    bool replace = false, bool clearStack = false);
    void popScreen();
    void popToRootScreen();

    std::string rootScreenID() const;
    std::string activeScreenID() const;
    std::size_t stackCount() const;
    bool isTransitionActive() const;
    MenuItemPtr activeMenuItem() const;
    kit::DisplayObject* activeScreen() const;

    // The screen class a screen word (the id before "_") stands for; later screens replace
    // the stand-ins this way.
    void setScreenClass(const std::string& word, ScreenFactory factory);
    bool hasScreen(const std::string& screenId) const;

    Actions& actions() { return mActions; }
    ExtStackScreenNavigator* navigator() const { return nav(); }
    MenuHeader* menuHeader() const { return nav() ? mMenuHeader : nullptr; }
    MenuScreen* sideMenu() const { return nav() ? mSideMenu : nullptr; }
    // The header (phone) or side menu (tablet) docked beside the navigator.
    kit::Drawers* drawers() const { return nav() ? mLayout : nullptr; }

private:
    // The navigator while the display tree that owns it exists.
    ExtStackScreenNavigator* nav() const;
    std::optional<std::string> route(const MenuItemPtr& item, kit::Properties& data, bool replace,
                                     bool clearStack, std::vector<int>& chain);
    std::optional<std::string> screenIdFor(const MenuItem& item, kit::Properties& data);
    void openVideoOutside(const MenuItem& item);
    void openWebPopUp(const MenuItem& item);
    void share(const MenuItem& item);
    void registerScreen(const std::string& screenId);
    void registerDefaultClasses();
    void layout();
    void onChange();
    std::string wordOf(const std::string& screenId) const;

    kit::Control* mDrawers = nullptr;
    kit::Drawers* mLayout = nullptr;
    ExtStackScreenNavigator* mNavigator = nullptr;
    std::weak_ptr<void> mNavigatorLife;
    MenuHeader* mMenuHeader = nullptr;
    MenuScreen* mSideMenu = nullptr;
    bool mIsTablet = false;
    std::map<std::string, ScreenFactory, std::less<>> mClasses;
    Actions mActions;
    kit::ScopedConnection mNavigatorChange;
    kit::ScopedConnection mDrawersResize;
    platform::Subscription mQueryProvider;
};

}  // namespace app
