/*
 * Puts the main menu together and keeps it in step with the menu model, the navigation and the
 * app's comings and goings. Rows travel from MenuModel into the list in draw(), which runs after
 * an invalidation, so a finished refresh merely sets the data flag. A tapped row or strip tile
 * goes the other way, to the navigation, which answers whether a screen was shown.
 * mSyncingSelection marks changes the code makes itself, so that they are not taken for taps. A
 * refresh passes through refresh(), a timer, startRequest() and finishRefresh(); cancelling the
 * dialog or disposing the screen can break it off at each stage.
 */
#include "views/screens/MenuScreen.h"

#include "controls/TypedItemRenderer.h"

#include <algorithm>
#include <utility>

#include "AppTheme.h"
#include "Log.h"
#include "controls/PullToRefreshButton.h"
#include "kit/Quad.h"
#include "kit/TextureCache.h"
#include "kit/VerticalLayout.h"
#include "managers/DialogBuilder.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "managers/NativeDialog.h"
#include "models/MenuModel.h"
#include "tools/setAnchorLayoutData.h"
#include "views/controls/MenuHeader.h"
#include "views/controls/Newsticker.h"
#include "views/renderers/menu/MainMenuItemRenderer.h"
#include "views/renderers/menu/MenuScreenMemory.h"
#include "views/renderers/menu/SlideshowMenuItemRenderer.h"
#include "views/renderers/menu/TeaserMenuItemRenderer.h"
#include "views/screens/ScreenProperty.h"

namespace app {

namespace {
// Opacity of the shadow strip nearest the menu; the strips further out fade down from it.
constexpr double SHADOW_ALPHA = 0.2;
}  // namespace

MenuScreen::MenuScreen() : mIsTablet(Environment::isTablet()) {}

MenuScreen::~MenuScreen() = default;

// Without an installed navigation the answer is empty, the same as when a choice shows no screen,
// so callers need not tell the two apart.
std::optional<std::string> MenuScreen::chooseMenuItem(const MenuItemPtr& item) {
    auto* navigation = Navigation::installed();
    return navigation ? navigation->chooseMenuItem(item) : std::nullopt;
}

// The header is only parked here. initialize() moves it into the display list, so it has to be set
// before then.
void MenuScreen::setHeader(std::unique_ptr<MenuHeader> header) {
    mPendingHeader = std::move(header);
}

void MenuScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* position =
            kit::property(properties, ScreenProperty::RESTORED_SCROLL_POSITION)) {
        restoredScrollPosition = *position;
    }
}

std::optional<kit::Properties> MenuScreen::saveInstanceState() {
    kit::Properties state;
    // Before initialize() there is no list yet, and the position is saved as 0.
    kit::setProperty(state, ScreenProperty::RESTORED_SCROLL_POSITION,
                     mList ? mList->verticalScrollPosition() : 0.0);
    return state;
}

void MenuScreen::initialize() {
    BaseScreen::initialize();
    // Stays null when no header was set; otherwise the ticker hangs below the header.
    kit::DisplayObject* above = nullptr;
    if (mPendingHeader) {
        setAnchorLayoutData(*mPendingHeader, 0, 0, kit::AnchorLayoutData::UNSET, 0);
        mHeader = addChild(std::move(mPendingHeader));
        above = mHeader;
    }
    auto ticker = std::make_unique<Newsticker>(navigation());
    setAnchorLayoutData(*ticker, 0, 0, kit::AnchorLayoutData::UNSET, 0);
    static_cast<kit::AnchorLayoutData*>(ticker->layoutData())->setTopAnchorDisplayObject(above);
    mNewsticker = addChild(std::move(ticker));

    auto list = std::make_unique<kit::List>();
    auto layout = std::make_unique<kit::VerticalLayout>();
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    list->setLayout(std::move(layout));
    list->setUseVirtualLayout(false);
    list->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::On);
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    list->setItemRendererFactory(FACTORY_TEASER,
                                 [] { return std::make_unique<TeaserMenuItemRenderer>(); });
    // One cache per kind of picture for all strips of the menu, on phones only.
    std::shared_ptr<kit::TextureCache> tiles;
    std::shared_ptr<kit::TextureCache> icons;
    // On tablets both pointers stay null and the strips are created without shared caches. The
    // factory below captures them by value, so the caches live at least as long as the factory
    // does.
    if (!mIsTablet) {
        tiles = std::make_shared<kit::TextureCache>(SlideshowMenuItemRenderer::TILE_CACHE_SIZE);
        icons = std::make_shared<kit::TextureCache>(SlideshowMenuItemRenderer::ICON_CACHE_SIZE);
    }
    list->setItemRendererFactory(FACTORY_SLIDESHOW, [tiles, icons] {
        return std::make_unique<SlideshowMenuItemRenderer>(navigation(), tiles, icons);
    });
    list->setItemRendererFactory(FACTORY_ROW,
                                 [] { return std::make_unique<MainMenuItemRenderer>(); });
    // A row that holds no item, or a null one, counts as a title and gets the plain row. Headers
    // and teasers share one renderer, and display types not named here fall through to the plain
    // row as well.
    list->setFactoryIDFunction([](const std::any& data, int) -> std::string {
        const auto* item = rowAs<MenuItemPtr>(&data);
        const int type = item && *item ? (*item)->displayType : MenuModel::DISPLAY_TITLE;
        if (type == MenuModel::DISPLAY_HEADER || type == MenuModel::DISPLAY_TEASER) {
            return FACTORY_TEASER;
        }
        return type == MenuModel::DISPLAY_SLIDESHOW ? FACTORY_SLIDESHOW : FACTORY_ROW;
    });
    setAnchorLayoutData(*list, 0, 0, 0, 0);
    static_cast<kit::AnchorLayoutData*>(list->layoutData())->setTopAnchorDisplayObject(mNewsticker);
    mList = addChild(std::move(list));
    mListChange =
        mList->addEventListener(kit::List::EVENT_CHANGE, [this](kit::Event&) { onListChange(); });
    // A strip reports a tapped tile through this event. Whether a screen was shown is written back
    // into the event's own data, where the sender can read it once the dispatch returns.
    mStripChoice =
        mList->addEventListener(SlideshowMenuItemRenderer::EVENT_CHOOSE, [this](kit::Event& event) {
            if (const auto* choice = event.dataAs<SlideshowMenuItemRenderer::Choice>()) {
                event.stopPropagation();
                choice->shown = navigation().chooseMenuItem(choice->item).has_value();
            }
        });

    auto pull = std::make_unique<PullToRefreshButton>();
    pull->setLabel(Locale::getString("label_match_pull_to_refresh"));
    pull->setDirection(PullToRefreshButton::DIRECTION_VERTICAL);
    pull->setIncludeInLayout(false);
    mPull = addChild(std::move(pull));
    mPull->setScroller(mList);
    mPullRefresh = mPull->addEventListener(PullToRefreshButton::EVENT_REFRESH,
                                           [this](kit::Event&) { refresh(); });

    if (mIsTablet) {
        auto shadow = std::make_unique<kit::Sprite>();
        // One-pixel columns fade to the right: with a width of 6, column 0 gets 0.2 * 6 / 6 = 0.2,
        // column 3 gets 0.1 and column 5 about 0.033. SHADOW_WIDTH is a double, so the division
        // keeps its fraction.
        for (int i = 0; i < SHADOW_WIDTH; ++i) {
            auto strip = std::make_unique<kit::Quad>(1, 1, 0x000000);
            strip->setX(i);
            strip->setAlpha(SHADOW_ALPHA * (SHADOW_WIDTH - i) / SHADOW_WIDTH);
            shadow->addChild(std::move(strip));
        }
        shadow->setTouchable(false);
        mShadow = addChild(std::move(shadow));
        // On tablets the highlighted row follows the navigation even when the change did not start
        // in this menu.
        mNavigatorChange =
            navigation().onChange([this] { invalidate(INVALIDATION_FLAG_SELECTED); });
    }
    invalidate(INVALIDATION_FLAG_DATA | INVALIDATION_FLAG_SELECTED);
    // The time of the last refresh lives outside the screen, so a menu built again within five
    // minutes does not reload. Tablets skip this check and refresh by themselves only on return
    // from the background.
    if (!mIsTablet &&
        Environment::nowMs() - MenuScreenMemory::instance().lastRefresh > AUTO_REFRESH_MS) {
        Log::info("Auto refreshing contents", this);
        refresh();
    }
    mDeactivate = Environment::platform().application->onDeactivate([this] { onDeactivate(); });
}

void MenuScreen::draw() {
    if (isInvalid(INVALIDATION_FLAG_DATA) && mList) {
        const auto& items = MenuModel::instance().menuItems();
        // While the model has no items the list is given an empty set of rows.
        std::vector<std::any> data;
        if (items) {
            data.assign(items->begin(), items->end());
        }
        // Replacing the rows may disturb the selection; the flag keeps onListChange() from opening
        // a screen because of it.
        mSyncingSelection = true;
        mList->setDataProvider(std::move(data));
        mSyncingSelection = false;
    }
    // New data also calls for a new selection, because the old index may now point at a different
    // row.
    const bool selection =
        isInvalid(INVALIDATION_FLAG_SELECTED) || isInvalid(INVALIDATION_FLAG_DATA);
    BaseScreen::draw();
    if (mShadow) {
        // The shadow lies just outside the menu's right edge, over whatever stands beside it.
        mShadow->setPosition(width(), 0);
        for (std::size_t i = 0; i < mShadow->numChildren(); ++i) {
            mShadow->getChildAt(i)->setHeight(height());
        }
    }
    if (!mList) {
        return;
    }
    if (restoredScrollPosition) {
        // The list has to measure its rows first, or the limits used below would not fit the new
        // data. With limits 0 and 500, a saved -40 becomes 0 and a saved 530 becomes 500.
        mList->validate();
        // A list left while pulled past an edge comes back at that edge, not pulled.
        mList->scrollToPosition(
            0,
            std::clamp(*restoredScrollPosition, mList->minVerticalScrollPosition(),
                       mList->maxVerticalScrollPosition()),
            0);
        // Used once, so that later redraws leave the user's own scrolling alone.
        restoredScrollPosition.reset();
    }
    // Runs after the restore, so on phones an active item is scrolled to from the restored
    // position and has the last word.
    if (selection) {
        syncSelection();
    }
}

void MenuScreen::syncSelection() {
    auto active = navigation().activeMenuItem();
    // -1 clears the selection when no row is active. The loop does not stop at a match, so if an
    // item is listed twice the later row is marked.
    int index = -1;
    const auto& items = mList->dataProvider();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* item = rowAs<MenuItemPtr>(&items[i]);
        if (item && active && *item == active) {
            index = static_cast<int>(i);
        }
    }
    mSyncingSelection = true;
    mList->setSelectedIndex(index);
    mSyncingSelection = false;
    if (index >= 0 && !mIsTablet) {
        mList->validate();
        mList->scrollToDisplayIndex(index);
    }
}

void MenuScreen::onListChange() {
    if (mSyncingSelection) {
        return;
    }
    const std::any* selected = mList->selectedItem();
    const auto* item = rowAs<MenuItemPtr>(selected);
    if (!item) {
        return;
    }
    // Choosing an item may replace this very screen. The token is tested before any member is
    // touched again.
    auto alive = lifetime();
    const auto shown = navigation().chooseMenuItem(*item);
    if (alive.expired() || isDisposed() || shown) {
        return;
    }
    // Nothing was shown, so the row must not stay highlighted as if its screen were open.
    mSyncingSelection = true;
    mList->setSelectedIndex(-1);
    mSyncingSelection = false;
}

void MenuScreen::refresh() {
    if (mRefreshing) {
        return;
    }
    mRefreshing = true;
    // Going back to the root may destroy this screen, hence the check before the next member
    // access.
    auto alive = lifetime();
    navigation().popToRootScreen();
    if (alive.expired()) {
        return;
    }
    // The refresh goes on even if no dialog could be created; there is then just nothing to cancel
    // it with.
    if (!mDialog) {
        mDialog = DialogBuilder::createProgressDialog(true);
        if (mDialog) {
            mDialog->setOnCancel([this, alive] {
                if (!alive.expired()) {
                    onDialogCancelled();
                }
            });
            mDialog->show();
        }
    }
    // Holding the timer as a member lets a cancel or dispose() drop it before the request begins,
    // two seconds from now.
    mDelayedStart.reset();
    mDelayedStart =
        Environment::platform().clock->setTimeout(REFRESH_DELAY_MS, [this] { startRequest(); });
}

void MenuScreen::startRequest() {
    // The loaded list is ignored here because draw() reads it from the model.
    mRequest.load<MenuModel>([this](const MenuItemList&) { finishRefresh(true); },
                             [this] { finishRefresh(false); });
}

void MenuScreen::finishRefresh(bool complete) {
    mRefreshing = false;
    if (mDialog) {
        mDialog->dismiss();
        mDialog.reset();
    }
    // After a failure the old rows stay and the refresh time is left as it was, so the next age
    // check still counts from the last success.
    if (complete) {
        MenuScreenMemory::instance().lastRefresh = Environment::nowMs();
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

// The cancel can come during the delay or during the request, so both are ended. Clearing
// mRefreshing lets the next pull start afresh.
void MenuScreen::onDialogCancelled() {
    mRefreshing = false;
    mDialog.reset();
    mDelayedStart.reset();
    mRequest.stop();
}

void MenuScreen::onDeactivate() {
    mDeactivatedAt = Environment::nowMs();
    // Listening for the return starts only once the app has gone to the background, and
    // onActivate() ends it again.
    mActivate = Environment::platform().application->onActivate([this] { onActivate(); });
}

void MenuScreen::onActivate() {
    mActivate.reset();
    // 0 stands for no recorded departure. An absence of exactly 300000 ms does not refresh yet;
    // 300001 ms does.
    const bool away =
        mDeactivatedAt != 0 && Environment::nowMs() - mDeactivatedAt > AUTO_REFRESH_MS;
    mDeactivatedAt = 0;
    if (away) {
        Log::info("Auto refreshing contents", this);
        refresh();
    }
}

void MenuScreen::dispose() {
    // The sources outside the screen are cut off before the base class takes it down, so that none
    // calls into a disposed screen.
    mDeactivate.reset();
    mActivate.reset();
    mDelayedStart.reset();
    mNavigatorChange.disconnect();
    mRequest.stop();
    if (mDialog) {
        mDialog->dismiss();
        mDialog.reset();
    }
    BaseScreen::dispose();
}

}  // namespace app
