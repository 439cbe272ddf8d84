#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "kit/Connection.h"
#include "kit/Properties.h"
#include "models/vo/MenuItem.h"
#include "platform/Subscription.h"

namespace kit {
class Control;
}

namespace app {

class MenuHeader;

// What the rest of the app needs of the screen navigation without knowing the screens: the
// start-up root builds it and hands it the back key, the models ask whether the user is away
// from the root, screens and their controls open what the user chose. ScreenNavigator
// installs itself as the one implementation; tests install a fake the same way. A navigation
// without screens to open (the start-up's plain one, a test's) keeps the defaults: it opens
// nothing and never changes.
class Navigation {
public:
    // Actions that belong to other parts of the app (sharing, pop-ups, the scanner, the music
    // stream). Each part installs its own; until then the navigation's defaults apply.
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

    virtual ~Navigation() = default;

    // Builds the screens inside the drawer container; once.
    virtual void init(kit::Control& drawers) = 0;
    virtual bool isInitialized() const = 0;
    virtual std::string activeScreenID() const = 0;
    virtual std::string rootScreenID() const = 0;
    virtual bool isTransitionActive() const = 0;
    virtual void popScreen() = 0;

    // Shows the screen a menu item stands for on top; the id of the screen shown, or none.
    virtual std::optional<std::string> openMenuItem(const MenuItemPtr&) { return std::nullopt; }
    // The same with `data` among the screen's properties (the day a schedule opens on).
    virtual std::optional<std::string> openMenuItemWith(const MenuItemPtr& item,
                                                        kit::Properties /*data*/) {
        return openMenuItem(item);
    }
    // The same for a choice in the menu: a tablet keeps its home screen under exactly one
    // chosen screen.
    virtual std::optional<std::string> chooseMenuItem(const MenuItemPtr& item) {
        return openMenuItem(item);
    }
    // Shows a fixed screen (by its screen word) with `data` as its properties.
    virtual void showScreen(std::string_view /*screenWord*/, kit::Properties /*data*/) {}
    virtual void popToRootScreen() {}
    // Follows an app://, scan:// or web address; false when it is none of them.
    virtual bool handleUri(const std::optional<std::string>& /*uri*/) { return false; }
    virtual std::size_t stackCount() const { return 0; }
    virtual MenuItemPtr activeMenuItem() const { return nullptr; }
    // The phone's header above the screens, if there is one.
    virtual MenuHeader* menuHeader() const { return nullptr; }
    // Called after every change of the active screen.
    [[nodiscard]] virtual kit::Connection onChange(std::function<void()> /*handler*/) { return {}; }
    Actions& actions() { return mActions; }

    // Makes `navigation` the installed one until the returned Subscription is dropped; a newer
    // installation replaces an older one.
    [[nodiscard]] static platform::Subscription install(Navigation& navigation);
    // The installed navigation, or null.
    static Navigation* installed();
    // Whether the active screen is not the root screen; nullopt while no installed navigation
    // shows any screens.
    static std::optional<bool> isActiveScreenNotRoot();

private:
    Actions mActions;
};

}  // namespace app
