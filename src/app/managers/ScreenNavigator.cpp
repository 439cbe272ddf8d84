/*
 * Builds the app's screen stack inside the drawer container and turns menu items into screens on
 * it. An item passes from setMenuItem() through route(), which follows shortcuts, to
 * screenIdFor(), which either names a screen or performs an action such as sharing. A named screen
 * is registered if new and then pushed. The part of its id before the underscore selects the
 * factory in mClasses that creates it. The display tree owns the navigator, so methods ask nav()
 * for it, which answers null before init() and after that tree is gone.
 */
#include "managers/ScreenNavigator.h"

#include <algorithm>

#include "AppTheme.h"
#include "Globals.h"
#include "Log.h"
#include "Velantis.h"
#include "controls/ExtStackScreenNavigator.h"
#include "kit/Drawers.h"
#include "kit/PopUpManager.h"
#include "kit/Stage.h"
#include "managers/DialogBuilder.h"
#include "managers/Environment.h"
#include "managers/NativeDialog.h"
#include "models/ActiveScreenQuery.h"
#include "models/MenuModel.h"
#include "tools/ObjField.h"
#include "views/controls/MenuHeader.h"
#include "views/popups/WebviewPopUp.h"
#include "views/screens/BaseScreen.h"
#include "views/screens/ContentScreen.h"
#include "views/screens/MenuScreen.h"
#include "views/screens/NewsDetailScreen.h"
#include "views/screens/NewsScreen.h"
#include "views/screens/PhoneSubMenuScreen.h"
#include "views/screens/PlaceholderScreen.h"
#include "views/screens/TabletHomeScreen.h"
#include "views/screens/TabletSubMenuScreen.h"
#include "views/screens/WebViewScreen.h"
#include "views/screens/YoutubeFeedScreen.h"
#include "views/screens/YoutubeVideoScreen.h"

namespace app {

namespace {

// What the start-up root needs of the navigation, answered by the single navigator.
class NavigatorNavigation : public Velantis::Navigation {
public:
    void init(kit::Control& drawers) override { ScreenNavigator::instance().init(drawers); }
    std::string activeScreenID() const override {
        return ScreenNavigator::instance().activeScreenID();
    }
    std::string rootScreenID() const override { return ScreenNavigator::instance().rootScreenID(); }
    bool isTransitionActive() const override {
        return ScreenNavigator::instance().isTransitionActive();
    }
    void popScreen() override { ScreenNavigator::instance().popScreen(); }
};

template <typename T>
ScreenNavigator::ScreenFactory factoryOf() {
    return [] { return std::make_unique<T>(); };
}

// The factory holds its own copy of the word, because it is stored and called after this function
// has returned.
ScreenNavigator::ScreenFactory placeholder(const std::string& word) {
    return [word] { return std::make_unique<PlaceholderScreen>(word); };
}

// A cross-fade is the same both ways, so `push` matters only for slides: a push goes left, a pop
// right. The delay is 0.25 s and the movement takes 0.5 s.
kit::ScreenTransition transition(bool crossFade, bool push) {
    using T = kit::ScreenTransition;
    const double d = ScreenNavigator::TRANSITION_SECONDS;
    const double delay = ScreenNavigator::TRANSITION_DELAY_SECONDS;
    if (crossFade) {
        return T::crossFade(d, kit::Tween::Transition::EaseOut, delay);
    }
    return push ? T::slideLeft(d, kit::Tween::Transition::EaseOut, delay)
                : T::slideRight(d, kit::Tween::Transition::EaseOut, delay);
}

}  // namespace

// The factories have to be there before init(), which registers its first screens at once. The web
// pop-up action is a default that can be replaced through actions().
ScreenNavigator::ScreenNavigator(Token) {
    registerDefaultClasses();
    mActions.showWebPopUp = [this](const MenuItem& item) { openWebPopUp(item); };
}

ScreenNavigator::~ScreenNavigator() = default;

// The objects this factory makes hold no state and forward to the single ScreenNavigator, so they
// all share one stack.
void ScreenNavigator::install() {
    Velantis::setNavigationFactory([] { return std::make_unique<NavigatorNavigation>(); });
}

void ScreenNavigator::registerDefaultClasses() {
    mClasses[MENU_SCREEN] = factoryOf<MenuScreen>();
    mClasses[TABLET_HOME_SCREEN] = factoryOf<TabletHomeScreen>();
    mClasses[NEWS_DETAIL_SCREEN] = factoryOf<NewsDetailScreen>();
    mClasses[NewsScreen::ID] = factoryOf<NewsScreen>();
    mClasses[PhoneSubMenuScreen::ID] = factoryOf<PhoneSubMenuScreen>();
    mClasses[TabletSubMenuScreen::ID] = factoryOf<TabletSubMenuScreen>();
    mClasses[ContentScreen::ID] = factoryOf<ContentScreen>();
    mClasses[WebViewScreen::ID] = factoryOf<WebViewScreen>();
    mClasses[YoutubeFeedScreen::ID] = factoryOf<YoutubeFeedScreen>();
    mClasses[YoutubeVideoScreen::ID] = factoryOf<YoutubeVideoScreen>();
    // These words get a placeholder, so their ids can be registered and shown; setScreenClass()
    // with the same word replaces it.
    for (const char* word : {PLAYER_SCREEN, "scheduleScreen", "musicplayerScreen", "playersScreen",
                             "galleryScreen", "scanCompetitionScreen"}) {
        mClasses[word] = placeholder(word);
    }
}

void ScreenNavigator::setScreenClass(const std::string& word, ScreenFactory factory) {
    mClasses[word] = std::move(factory);
}

// Cuts at the first underscore: "scheduleScreen_12" gives "scheduleScreen", while "menuScreen" has
// none and stays whole. A word must therefore not contain an underscore itself.
std::string ScreenNavigator::wordOf(const std::string& screenId) const {
    return screenId.substr(0, screenId.find('_'));
}

bool ScreenNavigator::hasScreen(const std::string& screenId) const {
    return nav() && nav()->hasScreen(screenId);
}

// An id is registered once; for a repeated visit only the properties change, in pushScreen().
void ScreenNavigator::registerScreen(const std::string& screenId) {
    if (!nav() || nav()->hasScreen(screenId)) {
        return;
    }
    auto it = mClasses.find(wordOf(screenId));
    if (it == mClasses.end()) {
        Log::error("No screen class for " + screenId, this);
        return;
    }
    // Looked up at creation, so that a class installed later still applies.
    const std::string word = it->first;
    mNavigator->addScreen(screenId, kit::StackScreenNavigatorItem(
                                        [this, word]() -> std::unique_ptr<kit::DisplayObject> {
                                            auto found = mClasses.find(word);
                                            return found == mClasses.end() ? nullptr
                                                                           : found->second();
                                        },
                                        EVENT_POP_SCREEN));
}

void ScreenNavigator::init(kit::Control& drawers) {
    // A further call does nothing while the navigator lives; once its display tree is gone, a new
    // one is built.
    if (nav()) {
        return;
    }
    mDrawers = &drawers;
    mIsTablet = Environment::isTablet();
    // Only iOS phones slide; tablets and all other phones cross-fade.
    const bool crossFade = mIsTablet || !Environment::isIos();
    auto navigator = std::make_unique<ExtStackScreenNavigator>();
    navigator->setName("screenNavigator");
    navigator->setPushTransition(transition(crossFade, true));
    navigator->setPopTransition(transition(crossFade, false));
    // The pointer and the lifetime token are taken before ownership moves into the frame below;
    // nav() needs both.
    mNavigator = navigator.get();
    mNavigatorLife = navigator->lifetime();
    mNavigatorChange = navigator->addEventListener(kit::StackScreenNavigator::EVENT_CHANGE,
                                                   [this](kit::Event&) { onChange(); });
    // One header serves both layouts: it moves into the side menu on a tablet and into the top
    // drawer on a phone, and mMenuHeader merely points to it.
    auto header = std::make_unique<MenuHeader>();
    mMenuHeader = header.get();
    auto frame = std::make_unique<kit::Drawers>();
    frame->setName("screenDrawers");
    frame->setContent(std::move(navigator));
    if (mIsTablet) {
        mNavigator->setClipContent(true);
        auto menu = std::make_unique<MenuScreen>();
        menu->setHeader(std::move(header));
        menu->setWidth(AppTheme::TABLET_MENU_WIDTH);
        mSideMenu = menu.get();
        frame->setLeftDrawer(std::move(menu));
        frame->setLeftDrawerDockMode(kit::Drawers::DockMode::Both);
        registerScreen(TABLET_HOME_SCREEN);
    } else {
        frame->setTopDrawer(std::move(header));
        frame->setTopDrawerDockMode(kit::Drawers::DockMode::Both);
        registerScreen(MENU_SCREEN);
    }
    mLayout = drawers.addChild(std::move(frame));
    // screenIdFor() never names these two, so they are registered up front for pushScreen() to
    // find.
    registerScreen(PLAYER_SCREEN);
    registerScreen(NEWS_DETAIL_SCREEN);
    mDrawersResize =
        drawers.addEventListener(kit::Control::EVENT_RESIZE, [this](kit::Event&) { layout(); });
    // The listener covers later resizes; this call applies the size the container has now.
    layout();
    // With the navigator gone both ids are empty and therefore equal, so the answer is then false.
    mQueryProvider = ActiveScreenQuery::instance().registerProvider(
        [this] { return activeScreenID() != rootScreenID(); });
    // Comes last, because the root's id has to be registered and the change listener connected by
    // then.
    mNavigator->setRootScreenID(mIsTablet ? TABLET_HOME_SCREEN : MENU_SCREEN);
}

void ScreenNavigator::layout() {
    // The navigator sits inside mLayout, so while nav() answers, mLayout can be used as well.
    if (!mDrawers || !nav()) {
        return;
    }
    mLayout->setSize(mDrawers->width(), mDrawers->height());
    mLayout->validate();
}

void ScreenNavigator::onChange() {
    // On a phone the title is set before the event goes out, so listeners find the header up to
    // date. An active screen that is no BaseScreen gives it nullopt.
    if (!mIsTablet && mMenuHeader) {
        auto* screen = dynamic_cast<BaseScreen*>(activeScreen());
        mMenuHeader->setTitle(screen ? screen->getHeaderTitle() : std::nullopt);
    }
    dispatchEventWith(EVENT_CHANGE);
}

std::optional<std::string> ScreenNavigator::setMenuItem(const MenuItemPtr& item,
                                                        std::optional<kit::Properties> data,
                                                        bool replace, bool clearStack) {
    if (!item) {
        return std::nullopt;
    }
    kit::Properties properties = data ? std::move(*data) : kit::Properties{};
    std::vector<int> chain;
    return route(item, properties, replace, clearStack, chain);
}

std::optional<std::string> ScreenNavigator::route(const MenuItemPtr& item, kit::Properties& data,
                                                  bool replace, bool clearStack,
                                                  std::vector<int>& chain) {
    // Written again on every hop, so behind a shortcut the screen receives the target item and not
    // the shortcut; the caller's other entries travel along.
    data[BaseScreen::PROPERTY_MENU_ITEM] = item;
    Log::info("Setting menu item to " + std::to_string(item->id) + " (type " +
                  std::to_string(item->contentType) + ")",
              this);
    if (item->contentType == MenuModel::CONTENT_INTERNAL_SHORTCUT) {
        chain.push_back(item->id);
        auto target =
            MenuModel::instance().getById(static_cast<int>(leadingInt(item->contentLink)));
        if (!target) {
            return std::nullopt;
        }
        // Stops loops: if item 5 points to 7 and 7 back to 5, the chain is [5, 7] when 5 turns up
        // again. An item that points to itself is caught on the first hop.
        if (std::find(chain.begin(), chain.end(), target->id) != chain.end()) {
            Log::warning("Shortcut " + std::to_string(item->id) + " leads back to item " +
                             std::to_string(target->id) + "; nothing opened",
                         this);
            return std::nullopt;
        }
        return route(target, data, replace, clearStack, chain);
    }
    // Has to run before pushScreen(), as it may add entries to `data`.
    auto screenId = screenIdFor(*item, data);
    if (!screenId) {
        return std::nullopt;
    }
    registerScreen(*screenId);
    pushScreen(*screenId, data, replace, clearStack);
    return screenId;
}

// Answers nullopt both when the item's action was carried out here and when there is nothing to
// show. The words spelled out below must match keys of mClasses, or registerScreen() finds no
// factory for the id.
std::optional<std::string> ScreenNavigator::screenIdFor(const MenuItem& item,
                                                        kit::Properties& data) {
    const std::string id = std::to_string(item.id);
    switch (item.contentType) {
        case MenuModel::CONTENT_SUBNAV:
            return std::string(mIsTablet ? TabletSubMenuScreen::ID : PhoneSubMenuScreen::ID) + "_" +
                   id;
        // Scores and schedule share one screen word and differ in the mode: item 12 gives
        // "scheduleScreen_12" either way.
        case MenuModel::CONTENT_SCORES:
            data["mode"] = std::string("scores");
            return "scheduleScreen_" + id;
        case MenuModel::CONTENT_SCHEDULE:
            data["mode"] = std::string("schedule");
            return "scheduleScreen_" + id;
        case MenuModel::CONTENT_MUSICPLAYER:
            return "musicplayerScreen_" + id;
        case MenuModel::CONTENT_YOUTUBE_VIDEO:
            if (Environment::isIos()) {
                return "youtubeVideoScreen_" + id;
            }
            openVideoOutside(item);
            return std::nullopt;
        case MenuModel::CONTENT_DETAILPAGE:
            return "contentScreen_" + id;
        case MenuModel::CONTENT_PLAYERS:
            return "playersScreen_" + id;
        case MenuModel::CONTENT_NEWS:
            return std::string(NewsScreen::ID) + "_" + id;
        case MenuModel::CONTENT_EXTERNAL_SHORTCUT:
            return "webViewScreen_" + id;
        case MenuModel::CONTENT_VIRTUAL_TOUR:
            // The action can be replaced, even by an empty function, and calling an empty
            // std::function throws.
            if (mActions.showWebPopUp) {
                mActions.showWebPopUp(item);
            }
            return std::nullopt;
        case MenuModel::CONTENT_SHARE:
            share(item);
            return std::nullopt;
        case MenuModel::CONTENT_PHOTOS_FEED:
            return "galleryScreen_" + id;
        case MenuModel::CONTENT_YOUTUBE_FEED:
            return "youtubeFeedScreen_" + id;
        case MenuModel::CONTENT_SCAN_COMPETITION:
            return "scanCompetitionScreen_" + id;
        // These known types open nothing and stay silent, whereas an unknown type is logged.
        case MenuModel::CONTENT_TEASER:
        case MenuModel::CONTENT_PHOTOS:
        case MenuModel::CONTENT_TWEET:
        case MenuModel::CONTENT_GOOGLE_MAP:
        case MenuModel::CONTENT_MULTI_TEASER:
            return std::nullopt;
        default:
            Log::error("No screen defined for content type " + std::to_string(item.contentType),
                       this);
            return std::nullopt;
    }
}

void ScreenNavigator::openVideoOutside(const MenuItem& item) {
    if (!item.contentVideos || item.contentVideos->empty()) {
        return;
    }
    // Streams are closed before the first video's address is opened; an item without videos has
    // returned above and leaves them alone.
    if (mActions.closeStreams) {
        mActions.closeStreams();
    }
    auto* platform = Environment::platform();
    if (platform && platform->links) {
        platform->links->open(YoutubeVideoScreen::watchAddress(item.contentVideos->front()));
    }
}

void ScreenNavigator::openWebPopUp(const MenuItem& item) {
    auto* stage = mDrawers ? mDrawers->stage() : nullptr;
    if (!stage) {
        return;
    }
    kit::PopUpManager::forStage(*stage).addPopUp(
        std::make_unique<WebviewPopUp>(item.title, item.contentParams), false, false);
}

void ScreenNavigator::share(const MenuItem& item) {
    const std::string& target = item.contentParams;
    // Matches anywhere in the content params. An unknown target, no installed share action and an
    // action that answers false all end in the alert.
    const bool known = target.find("mailto") != std::string::npos ||
                       target.find("facebook") != std::string::npos ||
                       target.find("twitter") != std::string::npos ||
                       target.find("google") != std::string::npos;
    if (known && mActions.share && mActions.share(item)) {
        return;
    }
    if (auto alert =
            DialogBuilder::createAlert("alert_title_error", "alert_message_share_not_supported")) {
        alert->show();
    }
}

// Expects an id that is already registered. clearStack counts only together with replace; without
// it the screen is pushed on top as usual.
void ScreenNavigator::pushScreen(const std::string& screenId, std::optional<kit::Properties> data,
                                 bool replace, bool clearStack) {
    if (!nav()) {
        return;
    }
    auto* item = nav()->getScreen(screenId);
    if (!item) {
        Log::error("No screen registered as " + screenId, this);
        return;
    }
    // Set before navigating, so the properties are in place when the screen is shown. Without data
    // an empty set is passed, so that those of an earlier push of this id do not linger.
    item->setProperties(data ? std::move(*data) : kit::Properties{});
    if (replace && clearStack) {
        nav()->popToRootScreenAndPush(screenId);
        return;
    }
    if (replace) {
        nav()->replaceScreen(screenId);
        return;
    }
    // Only a plain push saves state, since the active screen stays in the stack and can come back;
    // both replacing paths have returned by now. Without an active BaseScreen nothing is saved.
    auto* active = dynamic_cast<BaseScreen*>(nav()->activeScreen());
    std::optional<kit::Properties> saved;
    if (active) {
        saved = active->saveInstanceState();
    }
    nav()->pushScreen(screenId, std::move(saved));
}

void ScreenNavigator::popScreen() {
    // At a count of 1 only the root is left, and it has to stay.
    if (nav() && nav()->stackCount() > 1) {
        nav()->popScreen();
    }
}

void ScreenNavigator::popToRootScreen() {
    if (nav() && nav()->stackCount() > 1) {
        nav()->popToRootScreen();
    }
}

// mNavigator is not reset when the display tree goes, so the token decides. Before init() the weak
// pointer is empty and counts as expired.
ExtStackScreenNavigator* ScreenNavigator::nav() const {
    return mNavigatorLife.expired() ? nullptr : mNavigator;
}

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

MenuItemPtr ScreenNavigator::activeMenuItem() const {
    // The cast passes null through, so no navigator, no active screen and a screen of another kind
    // all give null.
    auto* screen = dynamic_cast<BaseScreen*>(activeScreen());
    return screen ? screen->menuItem() : nullptr;
}

}  // namespace app
