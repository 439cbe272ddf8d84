/*
 * Shows a gallery as a grid of tiles and opens a pop-up on the tile that is selected. The images
 * come from the model or, on the way back, from saved properties, and both ways lead through
 * showImages(). That keeps them for saveInstanceState() and asks for a redraw, in which draw()
 * scrolls once to the saved position. Whenever the size is invalid, draw() first works out the
 * tiles anew. Saved images are looked at only in initialize(), so applyProperties() has to come
 * before it.
 */
#include "views/screens/GalleryScreen.h"

#include <cmath>

#include "AppTheme.h"
#include "controls/Spinner.h"
#include "kit/List.h"
#include "kit/PopUpManager.h"
#include "kit/Stage.h"
#include "kit/TiledRowsLayout.h"
#include "models/GalleryModel.h"
#include "views/popups/GalleyPopUp.h"
#include "views/renderers/GalleryThumbRenderer.h"
#include "views/screens/ScreenProperty.h"

namespace app {

namespace {
constexpr int COLUMNS_UPRIGHT = 2;
constexpr int COLUMNS_SIDEWAYS = 3;
}  // namespace

GalleryScreen::TileSize GalleryScreen::tileSize(double screenWidth, bool landscape,
                                                double padding) {
    TileSize size;
    size.columns = landscape ? COLUMNS_SIDEWAYS : COLUMNS_UPRIGHT;
    const double available = screenWidth - 2 * padding;
    // Gaps lie between columns only, one fewer than there are columns. A width of 1000 with a
    // padding of 20 leaves 960, so upright each of the two tiles gets (960 - TILE_GAP) / 2.
    size.width = (available - (size.columns - 1) * TILE_GAP) / size.columns;
    size.height = size.width * TILE_ASPECT;
    return size;
}

void GalleryScreen::dispose() {
    // The callbacks of the request and of the pop-up capture `this`, so both are cut off before
    // the base tears the screen down.
    mRequest.stop();
    mPopUpClose.disconnect();
    BaseScreen::dispose();
}

void GalleryScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* images = kit::property(properties, ScreenProperty::RESTORED_IMAGES)) {
        restoredImages = *images;
    }
    if (const auto* position =
            kit::property(properties, ScreenProperty::RESTORED_SCROLL_POSITION)) {
        restoredScrollPosition = *position;
    }
}

std::optional<kit::Properties> GalleryScreen::saveInstanceState() {
    kit::Properties state;
    // Without images the property is left out, and the next initialize() loads the gallery again.
    if (restoredImages) {
        kit::setProperty(state, ScreenProperty::RESTORED_IMAGES, restoredImages);
    }
    kit::setProperty(state, ScreenProperty::RESTORED_SCROLL_POSITION,
                     mList ? mList->verticalScrollPosition() : 0.0);
    return state;
}

void GalleryScreen::initialize() {
    BaseScreen::initialize();
    auto spinner = std::make_unique<Spinner>();
    anchorBelowHeader(*spinner);
    mSpinner = addChild(std::move(spinner));
    mSpinner->start();

    auto list = std::make_unique<kit::List>();
    auto layout = std::make_unique<kit::TiledRowsLayout>();
    layout->setUseSquareTiles(false);
    layout->setGap(TILE_GAP);
    layout->setPadding(AppTheme::GAP_LARGE());
    layout->setHorizontalAlign(kit::HorizontalAlign::Left);
    layout->setVerticalAlign(kit::VerticalAlign::Top);
    list->setLayout(std::move(layout));
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    list->setVisible(false);
    // Reads mTiles when a tile is made, not when the factory is set, so a tile made after a resize
    // gets the new size.
    list->setItemRendererFactory([this] {
        auto tile = std::make_unique<GalleryThumbRenderer>();
        tile->setSize(mTiles.width, mTiles.height);
        return tile;
    });
    anchorBelowHeader(*list);
    mList = addChild(std::move(list));
    mChange = mList->addEventListener(kit::List::EVENT_CHANGE,
                                      [this](kit::Event&) { onSelectionChange(); });

    // Saved images replace the load. They are wrapped in a new Gallery because the pop-up takes a
    // gallery, not a list of images.
    if (restoredImages) {
        mGallery = std::make_shared<Gallery>();
        mGallery->images = restoredImages;
        showImages(restoredImages);
        return;
    }
    const MenuItemPtr& item = menuItem();
    mRequest.load<GalleryModel>(
        item ? item->contentParams : std::string{},
        [this](const GalleryPtr& gallery) {
            // A null result becomes an empty gallery, so that the next line can read its images.
            mGallery = gallery ? gallery : std::make_shared<Gallery>();
            showImages(mGallery->images);
        },
        [this] { onError(); });
}

// An absent list shows an empty grid, as an empty one does, but only the empty one is saved and
// spares the next showing a load.
void GalleryScreen::showImages(std::optional<std::vector<GalleryImagePtr>> images) {
    restoredImages = images;
    mSpinner->stop();
    mSpinner->setVisible(false);
    std::vector<std::any> items;
    if (images) {
        items.assign(images->begin(), images->end());
    }
    mList->setDataProvider(std::move(items));
    mList->setVisible(true);
    mScrollPending = !std::isnan(restoredScrollPosition);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

// Leaves restoredImages unset, so a failed load is not saved as an empty gallery. mGallery stays
// null too, but with no tiles in the list there is none to open a pop-up on.
void GalleryScreen::onError() {
    mSpinner->stop();
    mSpinner->setVisible(false);
    mList->setDataProvider({});
    mList->setVisible(true);
}

void GalleryScreen::draw() {
    // Sized before the base draw and before validate() below, so that tiles made there already
    // have the right measures.
    if (isInvalid(INVALIDATION_FLAG_SIZE)) {
        layoutTiles();
    }
    BaseScreen::draw();
    if (!mScrollPending) {
        return;
    }
    // Once, when the grid has its size and tiles.
    mScrollPending = false;
    // The grid must be laid out before it can be scrolled to a place in it.
    mList->validate();
    mList->scrollToPosition(0, restoredScrollPosition, 0);
    // One restore uses the position up; NaN keeps a later showImages() from scrolling again.
    restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();
}

void GalleryScreen::layoutTiles() {
    const kit::Stage* shown = stage();
    // The stage's proportions choose the number of columns, while the tile width comes from the
    // screen's own width. Off the stage the grid counts as upright.
    const bool landscape = shown && shown->stageWidth() > shown->stageHeight();
    mTiles = tileSize(width(), landscape, AppTheme::GAP_LARGE());
    if (auto* layout = dynamic_cast<kit::TiledRowsLayout*>(mList->layout())) {
        layout->setRequestedColumnCount(mTiles.columns);
    }
    // Tiles put aside for reuse take the new size too.
    for (std::size_t i = 0; i < mList->rendererCount(); ++i) {
        // The factory sizes only the tiles it makes from now on, so existing ones are resized
        // here.
        mList->rendererAt(i)->setSize(mTiles.width, mTiles.height);
    }
}

void GalleryScreen::onSelectionChange() {
    const int index = mList->selectedIndex();
    // The index is -1 when onPopUpClose() clears the selection, which must not open anything. The
    // stage is tested because openPopUp() dereferences it.
    if (index < 0 || popUp() || !stage()) {
        return;
    }
    openPopUp(index);
}

void GalleryScreen::openPopUp(int index) {
    auto popUp = std::make_unique<GalleyPopUp>(mGallery, index);
    // The listener and the lifetime handle are taken first, because `popUp` is empty once it is
    // moved to the manager. After that mPopUp is a plain pointer that owns nothing.
    mPopUpClose =
        popUp->addEventListener(BasePopUp::EVENT_CLOSE, [this](kit::Event&) { onPopUpClose(); });
    mPopUpLife = popUp->lifetime();
    mPopUp = kit::PopUpManager::forStage(*stage()).addPopUp(std::move(popUp), true, true);
}

// Forgets the pop-up first and clears the selection last; a change event raised by that finds an
// index below 0 and ends in onSelectionChange().
void GalleryScreen::onPopUpClose() {
    mPopUpClose.disconnect();
    mPopUp = nullptr;
    mPopUpLife.reset();
    mList->setSelectedIndex(-1);
}

}  // namespace app
