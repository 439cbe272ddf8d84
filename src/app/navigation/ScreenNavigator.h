#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SingleInstance.h"
#include "kit/Connection.h"
#include "kit/EventDispatcher.h"
#include "kit/Properties.h"
#include "managers/Navigation.h"
#include "models/vo/MenuItem.h"
#include "navigation/Route.h"
#include "navigation/ScreenClasses.h"
#include "navigation/ScreenFrame.h"
#include "navigation/ScreenKey.h"
#include "platform/Subscription.h"

namespace kit {
class DisplayObject;
}

namespace app {

// The app's one stack of screens and the facade over what a menu choice opens: RouteTable
// decides (screen key, properties, stack change, or an action), this carries it out on the
// stack inside the form factor's ScreenFrame, or runs the action.
class ScreenNavigator : public kit::EventDispatcher,
                        public Navigation,
                        public SingleInstance<ScreenNavigator> {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr std::string_view EVENT_POP_SCREEN = "popScreen";
    static constexpr std::string_view MENU_SCREEN = ScreenKey::MENU;
    static constexpr std::string_view TABLET_HOME_SCREEN = ScreenKey::TABLET_HOME;
    static constexpr std::string_view PLAYER_SCREEN = ScreenKey::PLAYER;
    static constexpr std::string_view NEWS_DETAIL_SCREEN = ScreenKey::NEWS_DETAIL;

    using ScreenFactory = ScreenClasses::Factory;

    explicit ScreenNavigator(Token);
    ~ScreenNavigator() override;

    // Makes this the app's Navigation, built by the start-up root (call once before it starts).
    static void install();

    // Builds the frame of the form factor inside the drawer container, then the root screen.
    void init(kit::Control& drawers) override;
    bool isInitialized() const override { return nav() != nullptr; }

    // Routes a menu item by its content type; the id of the screen shown, or none.
    std::optional<std::string> setMenuItem(const MenuItemPtr& item,
                                           std::optional<kit::Properties> data = std::nullopt,
                                           StackChange change = StackChange::Push);
    // Shows a registered screen with `data` as its properties.
    void pushScreen(const ScreenKey& key, std::optional<kit::Properties> data = std::nullopt,
                    StackChange change = StackChange::Push);
    void popScreen() override;
    void popToRootScreen() override;
    std::optional<std::string> openMenuItem(const MenuItemPtr& item) override;
    std::optional<std::string> openMenuItemWith(const MenuItemPtr& item,
                                                kit::Properties data) override;
    std::optional<std::string> chooseMenuItem(const MenuItemPtr& item) override;
    void showScreen(std::string_view screenWord, kit::Properties data) override;
    bool handleUri(const std::optional<std::string>& uri) override;
    [[nodiscard]] kit::Connection onChange(std::function<void()> handler) override;

    std::string rootScreenID() const override;
    std::string activeScreenID() const override;
    std::size_t stackCount() const override;
    bool isTransitionActive() const override;
    MenuItemPtr activeMenuItem() const override;
    kit::DisplayObject* activeScreen() const;

    // The screen class a screen word stands for, replacing the one ScreenClasses gives;
    // looked up when a screen is created, so it applies to ids registered before.
    void setScreenClass(std::string_view word, ScreenFactory factory);
    bool hasScreen(const std::string& screenId) const;

    ExtStackScreenNavigator* navigator() const { return nav(); }
    MenuHeader* menuHeader() const override;
    MenuScreen* sideMenu() const;
    // The header (phone) or side menu (tablet) docked beside the navigator.
    kit::Drawers* drawers() const;

private:
    // The navigator while the display tree that owns it exists.
    ExtStackScreenNavigator* nav() const;
    std::optional<std::string> open(const MenuItemPtr& item, kit::Properties& data,
                                    StackChange change, std::vector<int>& chain);
    std::optional<std::string> followShortcut(const MenuItem& item, int targetId,
                                              kit::Properties& data, StackChange change,
                                              std::vector<int>& chain);
    void openVideoOutside(const MenuItem& item);
    void openWebPopUp(const MenuItem& item);
    void share(const MenuItem& item);
    // The channel the content params name: "mailto", "facebook", "twitter" or "google".
    static bool shareThrough(const std::string& target);
    void registerScreen(const ScreenKey& key);
    void onNavigatorChange();

    std::unique_ptr<ScreenFrame> mFrame;
    FormFactor mFormFactor = FormFactor::Phone;
    ScreenClasses::Table mClasses;
    kit::ScopedConnection mNavigatorChange;
    platform::Subscription mInstalled;
};

}  // namespace app
