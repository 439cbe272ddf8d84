#pragma once

#include <optional>
#include <string>

#include "platform/Subscription.h"

namespace kit {
class Control;
}

namespace app {

// What the rest of the app needs of the screen navigation without knowing the screens: the
// start-up root builds it and hands it the back key, the models ask whether the user is away
// from the root. ScreenNavigator installs itself as the one implementation; tests install a
// fake the same way.
class Navigation {
public:
    virtual ~Navigation() = default;

    // Builds the screens inside the drawer container; once.
    virtual void init(kit::Control& drawers) = 0;
    virtual bool isInitialized() const = 0;
    virtual std::string activeScreenID() const = 0;
    virtual std::string rootScreenID() const = 0;
    virtual bool isTransitionActive() const = 0;
    virtual void popScreen() = 0;

    // Makes `navigation` the installed one until the returned Subscription is dropped; a newer
    // installation replaces an older one.
    [[nodiscard]] static platform::Subscription install(Navigation& navigation);
    // The installed navigation, or null.
    static Navigation* installed();
    // Whether the active screen is not the root screen; nullopt while no installed navigation
    // shows any screens.
    static std::optional<bool> isActiveScreenNotRoot();
};

}  // namespace app
