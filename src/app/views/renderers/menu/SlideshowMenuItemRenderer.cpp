/*
 * Shows a menu item's children as tiles in a horizontal list and passes a chosen tile up to the
 * menu as an event. commitData rebuilds the list for its item, with social icons or picture tiles,
 * and on phones restores the remembered scroll position. A tap runs through onTileChange to the
 * menu, while on tablets changes of the navigation come back through syncSelection. Both paths
 * touch the list's selection, so mSyncing is set while this class changes the list itself, and
 * onTileChange ignores what happens meanwhile.
 */
#include "views/renderers/menu/SlideshowMenuItemRenderer.h"

#include "AppTheme.h"
#include "Globals.h"
#include "kit/HorizontalLayout.h"
#include "kit/List.h"
#include "kit/TextureCache.h"
#include "kit/UnstyledProvider.h"
#include "kit/access/Accessible.h"
#include "managers/Environment.h"
#include "managers/Navigation.h"
#include "views/renderers/menu/MenuScreenMemory.h"
#include "views/renderers/menu/SlideshowMenuItemSocialsInnerRenderer.h"

namespace app {

namespace {
constexpr double SOCIAL_GAP = 36;
constexpr double SOCIAL_MARGIN = 18;
constexpr double TILE_GAP = 6;
}  // namespace

SlideshowMenuItemRenderer::SlideshowMenuItemRenderer(Navigation& navigation,
                                                     std::shared_ptr<kit::TextureCache> tiles,
                                                     std::shared_ptr<kit::TextureCache> icons)
    : mNavigation(navigation),
      mIsTablet(Environment::isTablet()),
      mTileCache(std::move(tiles)),
      mIconCache(std::move(icons)) {
    setStyleName(AppTheme::STYLE_MENU_RENDERER);
    // The strip is no element itself: its tiles are.
    accessible().setRole(kit::access::AccessibleRole::None);
    accessible().setReadAsOne(false);
}

SlideshowMenuItemRenderer::~SlideshowMenuItemRenderer() = default;

void SlideshowMenuItemRenderer::dispose() {
    // The callbacks capture this row, so they are cut before the base class takes the row down.
    mStripChange.disconnect();
    mNavigatorChange.disconnect();
    BaseListRenderer::dispose();
}

bool SlideshowMenuItemRenderer::isSocials() const {
    const auto* item = this->item();
    return item && *item && (*item)->id == Globals::CONTENT_ID_SOCIALS;
}

void SlideshowMenuItemRenderer::initialize() {
    auto strip = std::make_unique<kit::List>();
    strip->setStyleProvider(&kit::UnstyledProvider::instance());
    strip->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    strip->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::On);
    strip->setHasElasticEdges(Environment::isIos());
    strip->setPosition(EDGE, EDGE);
    mStrip = addChild(std::move(strip));
    mStripChange =
        mStrip->addEventListener(kit::List::EVENT_CHANGE, [this](kit::Event&) { onTileChange(); });
    // Only tablets mark the active item, so phones need not follow the navigation.
    if (mIsTablet) {
        mNavigatorChange = mNavigation.onChange([this] { syncSelection(); });
    }
}

void SlideshowMenuItemRenderer::commitData() {
    const auto* item = this->item();
    if (!item || !*item) {
        return;
    }
    const bool socials = isSocials();
    auto layout = std::make_unique<kit::HorizontalLayout>();
    if (socials) {
        layout->setGap(SOCIAL_GAP);
        layout->setPaddingTop(SOCIAL_MARGIN);
        layout->setPaddingBottom(SOCIAL_MARGIN);
        layout->setHorizontalAlign(kit::HorizontalAlign::Center);
    } else {
        layout->setGap(TILE_GAP);
        layout->setPadding(TILE_GAP);
        layout->setHorizontalAlign(kit::HorizontalAlign::Left);
    }
    mStrip->setLayout(std::move(layout));
    // The factories below capture this bare pointer, while the row's shared pointers hold the
    // caches. On tablets it is null.
    kit::TextureCache* cache = mIsTablet ? nullptr : (socials ? mIconCache : mTileCache).get();
    if (socials) {
        mStrip->setItemRendererFactory(
            [cache] { return std::make_unique<SlideshowMenuItemSocialsInnerRenderer>(cache); });
    } else {
        mStrip->setItemRendererFactory(
            [cache] { return std::make_unique<SlideshowMenuItemInnerRenderer>(cache); });
    }
    std::vector<std::any> children;
    // An item without a list of children gets an empty strip, which also clears the tiles of a
    // former item.
    if ((*item)->elements) {
        children.assign((*item)->elements->begin(), (*item)->elements->end());
    }
    // Replacing the data can change the selection, which must not count as a tap.
    mSyncing = true;
    mStrip->setDataProvider(std::move(children));
    mSyncing = false;
    // The row's height follows from its kind of tile: pictures give 90 + 2 * 6 + 2 * 6 = 114,
    // social icons 35 + 2 * 18 + 2 * 6 = 83.
    const double tile = socials
                            ? SlideshowMenuItemSocialsInnerRenderer::ICON_SIZE + 2 * SOCIAL_MARGIN
                            : SlideshowMenuItemInnerRenderer::TILE_HEIGHT + 2 * TILE_GAP;
    setHeight(tile + 2 * EDGE);
    if (!mIsTablet) {
        // Taking the position also forgets it, so a later commit of the same item does not move
        // the strip back.
        if (auto position = MenuScreenMemory::instance().takeStripPosition((*item)->id)) {
            // The strip takes in its new layout and tiles before it is scrolled.
            mStrip->validate();
            mStrip->scrollToPosition(*position, 0, 0);
        }
    }
    syncSelection();
}

void SlideshowMenuItemRenderer::preLayout() {
    mStrip->setSize(std::max(0.0, width() - 2 * EDGE), std::max(0.0, height() - 2 * EDGE));
}

void SlideshowMenuItemRenderer::onOwnerScrollStart() {
    BaseListRenderer::onOwnerScrollStart();
    // The owner may scroll before initialize has made the strip.
    if (mStrip) {
        mStrip->stopScrolling();
        mStrip->dispatchEventWith(kit::Scroller::EVENT_SCROLL_START);
    }
}

void SlideshowMenuItemRenderer::onTileChange() {
    // The change came from this class, not from the user.
    if (mSyncing) {
        return;
    }
    const std::any* selected = mStrip->selectedItem();
    const auto* child = rowAs<MenuItemPtr>(selected);
    if (!child) {
        return;
    }
    const auto* item = this->item();
    if (!mIsTablet && item && *item) {
        // Remembered before the event goes out, since handling the choice may dispose of this row.
        MenuScreenMemory::instance().rememberStripPosition((*item)->id,
                                                           mStrip->horizontalScrollPosition());
    }
    // Taken before the dispatch, and tested first after it: once the row is gone, none of its
    // members may be touched, not even to ask whether it is disposed.
    auto alive = lifetime();
    kit::Event choice(EVENT_CHOOSE, Choice{*child}, true);
    dispatchEvent(choice);
    // Routing may have disposed of the menu, and this row with it.
    if (alive.expired() || isDisposed() || choice.dataAs<Choice>()->shown) {
        return;
    }
    // No screen took the choice, so the tile does not stay marked. Clearing the selection would
    // otherwise come back here as another change.
    mSyncing = true;
    mStrip->setSelectedIndex(-1);
    mSyncing = false;
}

// Marks the tile whose child is the navigation's active item. The index stays -1, which clears the
// mark, when there is no active item or it belongs to another strip; if the item occurs twice, the
// last tile is marked.
void SlideshowMenuItemRenderer::syncSelection() {
    if (!mIsTablet || !mStrip) {
        return;
    }
    auto active = mNavigation.activeMenuItem();
    int index = -1;
    const auto& items = mStrip->dataProvider();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* child = rowAs<MenuItemPtr>(&items[i]);
        if (child && active && *child == active) {
            index = static_cast<int>(i);
        }
    }
    mSyncing = true;
    mStrip->setSelectedIndex(index);
    mSyncing = false;
}

}  // namespace app
