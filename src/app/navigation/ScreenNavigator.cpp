/*
 * Turns menu items and screen words into screens on a stack navigator, or into actions such as
 * sharing or opening a video. Menu choices end in open(), which asks RouteTable for a route, then
 * runs its action or registers and pushes its screen. init() has to run before a screen can show;
 * without a living navigator, nav() is null and the methods that need it do nothing or return
 * empty values. Changes of the stack come back through onNavigatorChange, which updates the phone
 * header and then tells the listeners.
 */
#include "navigation/ScreenNavigator.h"

#include <algorithm>

#include "Globals.h"
#include "Log.h"
#include "controls/ExtStackScreenNavigator.h"
#include "kit/Drawers.h"
#include "kit/PopUpManager.h"
#include "kit/Stage.h"
#include "managers/DialogBuilder.h"
#include "managers/Environment.h"
#include "managers/NativeDialog.h"
#include "managers/Social.h"
#include "models/MenuModel.h"
#include "musicplayer/QuorvelMusicPlayer.h"
#include "navigation/RouteTable.h"
#include "navigation/Scan.h"
#include "navigation/ScreenFrame.h"
#include "navigation/URI.h"
#include "views/controls/MenuHeader.h"
#include "views/popups/WebviewPopUp.h"
#include "views/screens/BaseScreen.h"
#include "views/screens/ScreenProperty.h"
#include "views/screens/YoutubeVideoScreen.h"

namespace app {

namespace {

// Everything that is not iOS counts as Android.
OperatingSystem operatingSystem() {
    return Environment::isIos() ? OperatingSystem::Ios : OperatingSystem::Android;
}

}  // namespace

// The actions reach the app-wide player, sharing and the scanner unless a test puts stand-ins
// in their place.
ScreenNavigator::ScreenNavigator(Token) : mClasses(ScreenClasses::defaults()) {
    actions().closeStreams = [] { QuorvelMusicPlayer::instance().closeStreams(); };
    actions().isMusicPlaying = [] { return QuorvelMusicPlayer::instance().isPlaying(); };
    actions().pauseStream = [] { QuorvelMusicPlayer::instance().pauseStream(); };
    actions().unpauseStream = [] { QuorvelMusicPlayer::instance().unpauseStream(); };
    // Needs this instance, unlike the other hooks, because the pop-up opens on the stage of its
    // own drawers.
    actions().showWebPopUp = [this](const MenuItem& item) { openWebPopUp(item); };
    actions().share = [](const MenuItem& item) { return shareThrough(item.contentParams); };
    actions().scan = [](const std::string& redirect) { Scan::instance().scan(redirect); };
    actions().disposeScanner = [] { Scan::instance().dispose(); };
}

ScreenNavigator::~ScreenNavigator() = default;

void ScreenNavigator::install() {
    auto& navigator = instance();
    // The handle is kept in the instance, where init() looks to see whether it still has to
    // install itself.
    navigator.mInstalled = Navigation::install(navigator);
}

// Replaces a known word's factory or adds a new word. A word outside the default table needs its
// class before its first registration, because registerScreen refuses a word without one.
void ScreenNavigator::setScreenClass(std::string_view word, ScreenFactory factory) {
    mClasses.insert_or_assign(std::string(word), std::move(factory));
}

bool ScreenNavigator::hasScreen(const std::string& screenId) const {
    return nav() && nav()->hasScreen(screenId);
}

// Registers a screen on first use and leaves an id that is already there alone, so it can be
// called before each push. Menu items of one type share a factory but not a registration: items 7
// and 9 give "newsScreen_7" and "newsScreen_9", each with its own properties.
void ScreenNavigator::registerScreen(const ScreenKey& key) {
    const std::string id = key.id();
    if (!nav() || nav()->hasScreen(id)) {
        return;
    }
    if (mClasses.find(key.word) == mClasses.end()) {
        Log::error("No screen class for " + id, this);
        return;
    }
    // Looked up at creation, so that a class installed later still applies.
    nav()->addScreen(id, kit::StackScreenNavigatorItem(
                             [this, word = key.word]() -> std::unique_ptr<kit::DisplayObject> {
                                 // Runs long after the key may be gone, hence the lambda's own
                                 // copy of the word.
                                 auto found = mClasses.find(word);
                                 return found == mClasses.end() ? nullptr : found->second();
                             },
                             std::string(EVENT_POP_SCREEN)));
}

// Does nothing while a navigator is alive. Once the display tree has let it go, another call
// builds a new frame.
void ScreenNavigator::init(kit::Control& drawers) {
    if (nav()) {
        return;
    }
    // The screens shown are the ones the models ask about, installed or not.
    if (!mInstalled.active()) {
        mInstalled = Navigation::install(*this);
    }
    mFormFactor = Environment::isTablet() ? FormFactor::Tablet : FormFactor::Phone;
    mFrame = std::make_unique<ScreenFrame>(drawers, *this, mFormFactor, operatingSystem());
    // Connected before the root is set below, so that a change raised by setting it is not missed.
    mNavigatorChange = nav()->addEventListener(kit::StackScreenNavigator::EVENT_CHANGE,
                                               [this](kit::Event&) { onNavigatorChange(); });
    const ScreenKey root = mFormFactor == FormFactor::Tablet ? TABLET_HOME_SCREEN : MENU_SCREEN;
    // These screens have no item id and are shown by word through showScreen, which does not
    // register anything, so they have to be registered up front. Menu items' own screens are
    // registered in open().
    for (const ScreenKey& key : {root, ScreenKey(PLAYER_SCREEN), ScreenKey(NEWS_DETAIL_SCREEN),
                                 ScreenKey(ScreenKey::MY_VELANTIS)}) {
        registerScreen(key);
    }
    nav()->setRootScreenID(root.id());
}

// A screen that is no BaseScreen, or no screen at all, gives the phone header an empty title. The
// listeners are told last, when the header is already up to date.
void ScreenNavigator::onNavigatorChange() {
    if (mFormFactor == FormFactor::Phone && menuHeader()) {
        auto* screen = dynamic_cast<BaseScreen*>(activeScreen());
        menuHeader()->setTitle(screen ? screen->getHeaderTitle() : std::nullopt);
    }
    dispatchEventWith(EVENT_CHANGE);
}

// Returns the id of the screen the item leads to, or nullopt when the item is null, opens nothing
// or stands for an action. Each choice starts with an empty chain, which collects the shortcuts
// followed on the way.
std::optional<std::string> ScreenNavigator::setMenuItem(const MenuItemPtr& item,
                                                        std::optional<kit::Properties> data,
                                                        StackChange change) {
    if (!item) {
        return std::nullopt;
    }
    kit::Properties properties = data ? std::move(*data) : kit::Properties{};
    std::vector<int> chain;
    return open(item, properties, change, chain);
}

std::optional<std::string> ScreenNavigator::openMenuItem(const MenuItemPtr& item) {
    return setMenuItem(item);
}

std::optional<std::string> ScreenNavigator::openMenuItemWith(const MenuItemPtr& item,
                                                             kit::Properties data) {
    return setMenuItem(item, std::move(data));
}

// Keeps choices on a tablet from piling up. With the root and two screens on the stack, a choice
// leaves the root and the new screen, two entries and not four. On a phone, or at the root, the
// screen is simply pushed.
std::optional<std::string> ScreenNavigator::chooseMenuItem(const MenuItemPtr& item) {
    const bool awayFromRoot = activeScreenID() != rootScreenID();
    const bool clear = Environment::isTablet() && awayFromRoot;
    return setMenuItem(item, std::nullopt, clear ? StackChange::ClearToRoot : StackChange::Push);
}

// The word has to be registered without an item id, as init() does for the fixed screens;
// otherwise an error is logged and nothing is shown.
void ScreenNavigator::showScreen(std::string_view screenWord, kit::Properties data) {
    pushScreen(ScreenKey(screenWord), std::move(data));
}

bool ScreenNavigator::handleUri(const std::optional<std::string>& uri) {
    return URI::handleUri(uri);
}

kit::Connection ScreenNavigator::onChange(std::function<void()> handler) {
    return addEventListener(EVENT_CHANGE,
                            [handler = std::move(handler)](kit::Event&) { handler(); });
}

// Calls itself through followShortcut for a shortcut's target. `data` and `chain` are passed by
// reference all the way, so the caller's properties reach the final screen, while MENU_ITEM is set
// again at each step and ends up as the item really shown.
std::optional<std::string> ScreenNavigator::open(const MenuItemPtr& item, kit::Properties& data,
                                                 StackChange change, std::vector<int>& chain) {
    kit::setProperty(data, ScreenProperty::MENU_ITEM, item);
    Log::info("Setting menu item to " + std::to_string(item->id) + " (type " +
                  std::to_string(item->contentType) + ")",
              this);
    Route route = RouteTable::routeFor(*item, mFormFactor, operatingSystem(), change);
    switch (route.action) {
        case RouteAction::None:
            break;
        case RouteAction::FollowShortcut:
            return followShortcut(*item, route.shortcutTarget, data, change, chain);
        case RouteAction::OpenVideoOutside:
            openVideoOutside(*item);
            return std::nullopt;
        case RouteAction::ShowWebPopUp:
            if (actions().showWebPopUp) {
                actions().showWebPopUp(*item);
            }
            return std::nullopt;
        case RouteAction::Share:
            share(*item);
            return std::nullopt;
        case RouteAction::UnknownContentType:
            Log::error("No screen defined for content type " + std::to_string(item->contentType),
                       this);
            return std::nullopt;
    }
    if (!route.screen) {
        return std::nullopt;
    }
    // The route's properties win over the caller's: for a schedule item, the route's MODE replaces
    // a MODE passed in `data`.
    for (auto& [name, value] : route.properties) {
        data.insert_or_assign(name, std::move(value));
    }
    // Has to come before the push, which looks the id up and refuses one that is not registered.
    registerScreen(*route.screen);
    pushScreen(*route.screen, data, route.change);
    return route.screen->id();
}

// Follows one step and stops at a loop, which would otherwise recurse without end. Say item 5
// points to 8 and 8 back to 5: the first call has the chain {5}, does not find 8 in it and opens
// 8; the second has {5, 8}, finds 5 and opens nothing. A shortcut to itself stops at the first
// call.
std::optional<std::string> ScreenNavigator::followShortcut(const MenuItem& item, int targetId,
                                                           kit::Properties& data,
                                                           StackChange change,
                                                           std::vector<int>& chain) {
    chain.push_back(item.id);
    auto target = MenuModel::instance().getById(targetId);
    // An id that names no item ends the choice quietly, without a log entry.
    if (!target) {
        return std::nullopt;
    }
    if (std::find(chain.begin(), chain.end(), target->id) != chain.end()) {
        Log::warning("Shortcut " + std::to_string(item.id) + " leads back to item " +
                         std::to_string(target->id) + "; nothing opened",
                     this);
        return std::nullopt;
    }
    return open(target, data, change, chain);
}

void ScreenNavigator::openVideoOutside(const MenuItem& item) {
    // Checked first, so that an item without videos leaves the streams running.
    if (!item.contentVideos || item.contentVideos->empty()) {
        return;
    }
    if (actions().closeStreams) {
        actions().closeStreams();
    }
    Environment::platform().links->open(
        YoutubeVideoScreen::watchAddress(item.contentVideos->front()));
}

void ScreenNavigator::openWebPopUp(const MenuItem& item) {
    auto* frame = drawers();
    // Pop-ups are managed per stage, so nothing opens while the frame is not on one.
    if (!frame || !frame->stage()) {
        return;
    }
    kit::PopUpManager::forStage(*frame->stage())
        .addPopUp(std::make_unique<WebviewPopUp>(item.title, item.contentParams), false, false);
}

// Searches the whole target for a channel's name, in a fixed order and case-sensitively. A target
// with both "mailto" and "facebook" goes to e-mail, and "Facebook" matches nothing. The result is
// false when no name matches or when the channel itself reports false, and share() answers both
// with an alert.
bool ScreenNavigator::shareThrough(const std::string& target) {
    auto& social = Social::instance();
    const auto names = [&target](std::string_view channel) {
        return target.find(channel) != std::string::npos;
    };
    if (names("mailto")) {
        return social.shareEmail();
    }
    if (names("facebook")) {
        return social.shareFacebook();
    }
    if (names("twitter")) {
        return social.shareTwitter();
    }
    if (names("google")) {
        return social.shareGeneric();
    }
    return false;
}

void ScreenNavigator::share(const MenuItem& item) {
    // An unset hook ends like one that returns false, in the alert below.
    if (actions().share && actions().share(item)) {
        return;
    }
    if (auto alert =
            DialogBuilder::createAlert("alert_title_error", "alert_message_share_not_supported")) {
        alert->show();
    }
}

// Shows a screen that is already registered. For an unknown id it logs an error and leaves the
// stack as it is.
void ScreenNavigator::pushScreen(const ScreenKey& key, std::optional<kit::Properties> data,
                                 StackChange change) {
    if (!nav()) {
        return;
    }
    const std::string id = key.id();
    auto* item = nav()->getScreen(id);
    if (!item) {
        Log::error("No screen registered as " + id, this);
        return;
    }
    // Set before the stack changes, so that the incoming screen gets them. Without data an empty
    // set is passed, so that values from an earlier showing under the same id are not carried
    // over.
    item->setProperties(data ? std::move(*data) : kit::Properties{});
    switch (change) {
        case StackChange::ClearToRoot:
            nav()->popToRootScreenAndPush(id);
            return;
        case StackChange::Replace:
            nav()->replaceScreen(id);
            return;
        case StackChange::Push:
            break;
    }
    // Only a push saves the active screen's state, because it keeps that screen for a later
    // return. The state is passed along with the push; a screen that is no BaseScreen has none to
    // give.
    auto* active = dynamic_cast<BaseScreen*>(nav()->activeScreen());
    std::optional<kit::Properties> saved;
    if (active) {
        saved = active->saveInstanceState();
    }
    nav()->pushScreen(id, std::move(saved));
}

void ScreenNavigator::popScreen() {
    // A stack of one holds just the root, which has to stay, so the call is ignored.
    if (nav() && nav()->stackCount() > 1) {
        nav()->popScreen();
    }
}

void ScreenNavigator::popToRootScreen() {
    if (nav() && nav()->stackCount() > 1) {
        nav()->popToRootScreen();
    }
}

// Asked anew on each use and not stored, because the answer can turn to null when the display tree
// lets the navigator go.
ExtStackScreenNavigator* ScreenNavigator::nav() const {
    return mFrame ? mFrame->navigator() : nullptr;
}

MenuHeader* ScreenNavigator::menuHeader() const {
    return mFrame ? mFrame->menuHeader() : nullptr;
}

MenuScreen* ScreenNavigator::sideMenu() const {
    return mFrame ? mFrame->sideMenu() : nullptr;
}

kit::Drawers* ScreenNavigator::drawers() const {
    return mFrame ? mFrame->drawers() : nullptr;
}

// Empty without a navigator, as is activeScreenID(), so chooseMenuItem then finds the two equal
// and does not ask for a clear.
std::string ScreenNavigator::rootScreenID() const {
    return nav() ? nav()->rootScreenID() : std::string{};
}

std::string ScreenNavigator::activeScreenID() const {
    return nav() ? nav()->activeScreenID() : std::string{};
}

std::size_t ScreenNavigator::stackCount() const {
    return nav() ? nav()->stackCount() : 0;
}

bool ScreenNavigator::isTransitionActive() const {
    return nav() && nav()->isTransitionActive();
}

kit::DisplayObject* ScreenNavigator::activeScreen() const {
    return nav() ? nav()->activeScreen() : nullptr;
}

// Read from the active screen itself and not from a copy kept at opening, so it is still right
// after a pop. Null when that screen is no BaseScreen.
MenuItemPtr ScreenNavigator::activeMenuItem() const {
    auto* screen = dynamic_cast<BaseScreen*>(activeScreen());
    return screen ? screen->menuItem() : nullptr;
}

}  // namespace app
