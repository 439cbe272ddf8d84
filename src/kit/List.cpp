/*
 * Shows a list of data items through renderers made by factories and placed by a layout. Setters
 * only change state and invalidate; the work happens in layoutViewPort(), which resets the
 * per-item tables if the data changed and then picks one of three paths: virtual rows, virtual
 * tiles, or a renderer for every item. The virtual paths take renderers from pools by factory id,
 * bind them with assign() and hand them back with releaseRenderer(). mIndexToRenderer maps an item
 * to its renderer, and mVisible lists the items the virtual paths must check for release.
 * Selection lives in mSelected and is pushed to the renderers, with mSyncingSelection keeping
 * their change events from coming back as input.
 */
#include "List.h"

#include <algorithm>
#include <cmath>

#include "kit/LinearLayout.h"
#include "kit/ScrollerViewPort.h"
#include "kit/Stage.h"
#include "kit/VerticalLayout.h"
#include "kit/access/AccessibleDescription.h"

namespace kit {

// The view port's ownership passes to the base class, and mViewPort stays as a plain pointer for
// adding and removing renderers. Justify makes the layout hand its rows the view's width instead
// of leaving them their own.
List::List() {
    auto viewPort = std::make_unique<ScrollerViewPort>();
    mViewPort = viewPort.get();
    setViewPort(std::move(viewPort));
    auto layout = std::make_shared<VerticalLayout>();
    layout->setHorizontalAlign(HorizontalAlign::Justify);
    setLayout(std::move(layout));
    mLayoutItems.reserve(64);
    mVisible.reserve(64);
    mReleased.reserve(64);
}

List::~List() = default;

// The connections capture this and the renderers' plain pointers, so they are cut before the base
// class disposes of the rest.
void List::dispose() {
    mLayoutChange.disconnect();
    mAllRenderers.clear();
    mReleased.clear();
    Scroller::dispose();
}

// --- data and renderers ------------------------------------------------------------------

void List::setDataProvider(std::vector<std::any> data) {
    // Rows show the items they were given without a copy: none may look at the old items once
    // they are gone; the next layout gives every row its new item.
    for (auto& slot : mAllRenderers) {
        slot->renderer->forgetDataView();
    }
    mData = std::move(data);
    mDataInvalid = true;
    invalidate(INVALIDATION_FLAG_DATA);
    // Selected indices refer to places in the old data, so they mean nothing now. The event goes
    // out after mData is replaced, so a listener already finds the new items and an empty
    // selection.
    if (!mSelected.empty()) {
        mSelected.clear();
        selectionChanged();
    }
}

void List::updateItemAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mData.size()) {
        return;
    }
    if (ListItemRenderer* renderer = itemToItemRenderer(index)) {
        renderer->setDataView(mData[static_cast<std::size_t>(index)]);
    }
    // The size table gets its new length only in the next layout pass, so it can be shorter than
    // mData here and needs its own check. Clearing the size makes a virtual layout use the typical
    // size until the item is measured again.
    if (static_cast<std::size_t>(index) < mItemSizes.size()) {
        mItemSizes[static_cast<std::size_t>(index)] = NOT_SET;
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void List::setItemRendererFactory(Factory factory) {
    mDefaultFactory = std::move(factory);
    dropRenderers();
}

void List::setItemRendererFactory(std::string_view id, Factory factory) {
    if (id.empty()) {
        setItemRendererFactory(std::move(factory));
        return;
    }
    mFactories[std::string(id)] = std::move(factory);
    dropRenderers();
}

void List::setFactoryIDFunction(FactoryIDFunction function) {
    mFactoryIDFunction = std::move(function);
    dropRenderers();
}

// Called when a factory or the id function changes, because existing renderers may come from the
// wrong factory. The pools, mVisible and mReleased go together with the slots: a leftover entry
// would point to a removed renderer, or name an item that has none.
void List::dropRenderers() {
    for (auto& slot : mAllRenderers) {
        mViewPort->removeChild(slot->renderer, true);
    }
    mAllRenderers.clear();
    mPools.clear();
    mVisible.clear();
    mReleased.clear();
    // The table keeps its length, so itemToItemRenderer() answers nullptr for these items until
    // the next layout makes new renderers.
    std::fill(mIndexToRenderer.begin(), mIndexToRenderer.end(), nullptr);
    mDataInvalid = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

ListItemRenderer* List::itemToItemRenderer(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= mIndexToRenderer.size()) {
        return nullptr;
    }
    return mIndexToRenderer[static_cast<std::size_t>(index)];
}

std::string List::factoryIDFor(int index) const {
    if (!mFactoryIDFunction) {
        return std::string(DEFAULT_FACTORY_ID);
    }
    return mFactoryIDFunction(mData[static_cast<std::size_t>(index)], index);
}

// Returns a renderer not yet bound to an item: the caller must call assign() next. The result is
// nullptr when there is no usable factory or the factory returns nothing, and callers then leave
// the item without a renderer.
ListItemRenderer* List::acquireRenderer(int index) {
    const std::string id = factoryIDFor(index);
    auto pool = mPools.find(id);
    // The renderer put back last is taken first. It leaves the pool here, so two items can't be
    // given the same one.
    if (pool != mPools.end() && !pool->second.empty()) {
        ListItemRenderer* renderer = pool->second.back();
        pool->second.pop_back();
        return renderer;
    }
    const Factory* factory = &mDefaultFactory;
    // An id without a registered factory falls back to the default factory.
    if (!id.empty()) {
        auto found = mFactories.find(id);
        factory = found != mFactories.end() ? &found->second : &mDefaultFactory;
    }
    if (!*factory) {
        return nullptr;
    }
    std::unique_ptr<ListItemRenderer> created = (*factory)();
    if (!created) {
        return nullptr;
    }
    auto slot = std::make_unique<RendererSlot>();
    slot->renderer = created.get();
    // The slot holds both connections, so they last as long as the slot does. The lambdas may keep
    // the plain pointer because dropRenderers() clears the slots together with the renderers.
    slot->change = created->addEventListener(
        ListItemRenderer::EVENT_CHANGE,
        [this, renderer = created.get()](Event&) { onRendererChange(*renderer); });
    slot->triggered = created->addEventListener(
        ListItemRenderer::EVENT_TRIGGERED, [this, renderer = created.get()](Event&) {
            dispatchEventWith(EVENT_TRIGGERED, renderer->data());
        });
    // The id asked for is stored even when the default factory stood in for it. releaseRenderer()
    // pools by this id, so the renderer is found again by the next item with the same id.
    created->setFactoryID(id);
    created->setOwner(this);
    mViewPort->addChild(std::move(created));
    mAllRenderers.push_back(std::move(slot));
    return mAllRenderers.back()->renderer;
}

// Takes a renderer off its item and puts it in its pool. The renderer stays a child of the view
// port, only hidden. It must not be in the pool already, or it could later be given to two items.
void List::releaseRenderer(ListItemRenderer* renderer) {
    const int index = renderer->index();
    // The table entry is cleared only if it still names this renderer. The index can also lie
    // beyond the table when the renderer was bound under an earlier table.
    if (index >= 0 && static_cast<std::size_t>(index) < mIndexToRenderer.size() &&
        mIndexToRenderer[static_cast<std::size_t>(index)] == renderer) {
        mIndexToRenderer[static_cast<std::size_t>(index)] = nullptr;
    }
    renderer->setIndex(-1);
    renderer->setVisible(false);
    mPools[renderer->factoryID()].push_back(renderer);
    // Only noted here, since a later item in the same pass may take the renderer straight back
    // from the pool.
    mReleased.push_back(renderer);
}

// Binds a renderer to an item. The index must be valid in both mData and mIndexToRenderer, so this
// runs only within a layout pass, after the tables have been sized.
void List::assign(ListItemRenderer* renderer, int index) {
    const auto position = static_cast<std::size_t>(index);
    renderer->setIndex(index);
    renderer->setDataView(mData[position]);
    // A reused renderer may still carry the selected state of its former item. The flag makes
    // onRendererChange() ignore the change event this can cause, which would otherwise alter
    // mSelected.
    mSyncingSelection = true;
    renderer->setSelected(std::find(mSelected.begin(), mSelected.end(), index) != mSelected.end());
    mSyncingSelection = false;
    renderer->setVisible(true);
    mIndexToRenderer[position] = renderer;
}

// --- layout ------------------------------------------------------------------------------

void List::setLayout(std::shared_ptr<Layout> layout) {
    if (mLayout == layout) {
        return;
    }
    mLayoutChange.disconnect();
    mLayout = std::move(layout);
    if (mLayout) {
        mLayoutChange = mLayout->addEventListener(
            Layout::EVENT_CHANGE, [this](Event&) { invalidate(INVALIDATION_FLAG_LAYOUT); });
    }
    // Sizes measured under the old layout may be along another axis or for another width, so they
    // are forgotten and measured again.
    mTypicalSize = -1;
    std::fill(mItemSizes.begin(), mItemSizes.end(), NOT_SET);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void List::setUseVirtualLayout(bool virtualLayout) {
    if (mUseVirtualLayout == virtualLayout) {
        return;
    }
    mUseVirtualLayout = virtualLayout;
    // layoutAll() does not fill mVisible, while the virtual paths release only what is listed
    // there. Treating the data as new puts the renderers back in the pools, so the other mode
    // starts with matching tables.
    mDataInvalid = true;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

// A custom layout that is neither linear nor tiled rows gets a renderer for every item, whatever
// the setting, because the virtual paths compute positions for these two kinds only.
bool List::isVirtual() const {
    return mUseVirtualLayout && (dynamic_cast<LinearLayout*>(mLayout.get()) != nullptr ||
                                 dynamic_cast<TiledRowsLayout*>(mLayout.get()) != nullptr);
}

void List::layoutViewPort(double viewWidth, double viewHeight, double& contentWidth,
                          double& contentHeight) {
    // On for the whole pass, which adds, sizes and moves children itself, and off again once the
    // content size is set.
    mViewPort->setIgnoreChildChanges(true);
    if (mDataInvalid) {
        mDataInvalid = false;
        mVisible.clear();
        for (auto& slot : mAllRenderers) {
            // Renderers already pooled have index -1 and are hidden, so they are passed over and
            // don't enter their pool twice. The index is tested as well because a tile waiting out
            // of view is hidden yet still bound.
            if (slot->renderer->index() >= 0 || slot->renderer->visible()) {
                releaseRenderer(slot->renderer);
            }
        }
        mIndexToRenderer.assign(mData.size(), nullptr);
        mItemSizes.assign(mData.size(), NOT_SET);
        mItemPositions.assign(mData.size(), 0);
        mTypicalSize = -1;
    }
    auto* tiled = dynamic_cast<TiledRowsLayout*>(mLayout.get());
    if (isVirtual() && tiled) {
        layoutVirtualTiles(*tiled, viewWidth, viewHeight, contentWidth, contentHeight);
    } else if (isVirtual()) {
        layoutVirtual(viewWidth, viewHeight, contentWidth, contentHeight);
    } else {
        layoutAll(viewWidth, viewHeight, contentWidth, contentHeight);
    }
    mViewPort->setContentSize(contentWidth, contentHeight);
    mViewPort->setIgnoreChildChanges(false);
    // Only renderers no item took back in this pass are put aside.
    for (ListItemRenderer* renderer : mReleased) {
        if (renderer->index() < 0) {
            renderer->onRecycled();
        }
    }
    mReleased.clear();
}

void List::layoutAll(double viewWidth, double viewHeight, double& contentWidth,
                     double& contentHeight) {
    mLayoutItems.clear();
    for (std::size_t i = 0; i < mData.size(); ++i) {
        // Renderers are kept from pass to pass, so only items without one acquire it. Items whose
        // factory gives none are skipped, which can leave mLayoutItems shorter than mData.
        ListItemRenderer* renderer = mIndexToRenderer[i];
        if (!renderer) {
            renderer = acquireRenderer(static_cast<int>(i));
            if (!renderer) {
                continue;
            }
            assign(renderer, static_cast<int>(i));
        }
        renderer->setVisible(true);
        mLayoutItems.push_back(renderer);
    }
    ViewPortBounds bounds;
    // Any linear layout that is not a VerticalLayout counts as horizontal. The view's size is
    // fixed across the layout but only a minimum along it, so content can grow past the view and
    // scroll; an unknown length becomes a minimum of 0.
    const bool horizontal =
        dynamic_cast<LinearLayout*>(mLayout.get()) && !dynamic_cast<VerticalLayout*>(mLayout.get());
    if (horizontal) {
        bounds.explicitHeight = viewHeight;
        bounds.minWidth = std::isnan(viewWidth) ? 0 : viewWidth;
    } else {
        bounds.explicitWidth = viewWidth;
        bounds.minHeight = std::isnan(viewHeight) ? 0 : viewHeight;
    }
    LayoutBoundsResult result;
    if (mLayout) {
        mLayout->layout(mLayoutItems, bounds, result);
    }
    contentWidth = result.contentWidth;
    contentHeight = result.contentHeight;
    // Must follow the layout, since it compares the positions just set with the view.
    cullRenderers();
}

// Measures item 0 once and keeps the result as the estimate for items not measured yet. A negative
// mTypicalSize means not measured, and an empty list gives 0.
double List::typicalItemSize(bool vertical, double across) {
    if (mTypicalSize >= 0 || mData.empty()) {
        return std::max(0.0, mTypicalSize);
    }
    ListItemRenderer* renderer = mIndexToRenderer.empty() ? nullptr : mIndexToRenderer[0];
    if (!renderer) {
        renderer = acquireRenderer(0);
        if (!renderer) {
            return 0;
        }
        assign(renderer, 0);
    }
    // The size across is set before validating because a renderer's length can depend on it, as
    // with wrapped text.
    if (!std::isnan(across)) {
        vertical ? renderer->setWidth(across) : renderer->setHeight(across);
    }
    renderer->validate();
    mTypicalSize = vertical ? renderer->height() : renderer->width();
    mItemSizes[0] = mTypicalSize;
    // Item 0 may be far out of view. Listing it in mVisible lets the release loop in
    // layoutVirtual() hand its renderer back in the same pass.
    if (std::find(mVisible.begin(), mVisible.end(), 0) == mVisible.end()) {
        mVisible.push_back(0);
    }
    return mTypicalSize;
}

// Walks all items to add up their positions but gives renderers only to those that overlap the
// view. The caller has ruled out tiles, so the layout must be a LinearLayout here.
void List::layoutVirtual(double viewWidth, double viewHeight, double& contentWidth,
                         double& contentHeight) {
    auto* linear = static_cast<LinearLayout*>(mLayout.get());
    const bool vertical = dynamic_cast<VerticalLayout*>(linear) != nullptr;
    const double padStart = vertical ? linear->paddingTop() : linear->paddingLeft();
    const double padEnd = vertical ? linear->paddingBottom() : linear->paddingRight();
    const double padAcrossStart = vertical ? linear->paddingLeft() : linear->paddingTop();
    const double padAcrossEnd = vertical ? linear->paddingRight() : linear->paddingBottom();
    const double gap = linear->gap();
    const bool justify = vertical ? linear->horizontalAlign() == HorizontalAlign::Justify
                                  : linear->verticalAlign() == VerticalAlign::Justify;
    const double viewAcross = vertical ? viewWidth : viewHeight;
    // With a view 200 wide and paddings of 10 on both sides, across is 180. It reaches the items
    // only with Justify; otherwise they keep their own size.
    const double across = std::isnan(viewAcross)
                              ? NOT_SET
                              : std::max(0.0, viewAcross - padAcrossStart - padAcrossEnd);
    const double acrossForItems = justify ? across : NOT_SET;
    const double typical = typicalItemSize(vertical, acrossForItems);

    const double scroll = vertical ? verticalScrollPosition() : horizontalScrollPosition();
    const double viewLength = vertical ? viewHeight : viewWidth;
    // A list measured before it has a length (an anchored one) makes the rows of a stage's
    // length, not every row.
    const double stageLength = !stage()   ? NOT_SET
                               : vertical ? stage()->stageHeight()
                                          : stage()->stageWidth();
    // Without a view length and without a stage the end is infinite, and every item from the
    // scroll position on gets a renderer.
    const double reachLength = std::isnan(viewLength) ? stageLength : viewLength;
    const double visibleEnd =
        std::isnan(reachLength) ? std::numeric_limits<double>::infinity() : scroll + reachLength;

    // Renderers that left the view go back to their pools.
    for (std::size_t i = 0; i < mVisible.size();) {
        const int index = mVisible[i];
        const auto position = static_cast<std::size_t>(index);
        ListItemRenderer* renderer = mIndexToRenderer[position];
        const double start = mItemPositions[position];
        const double size = std::isnan(mItemSizes[position]) ? typical : mItemSizes[position];
        if (renderer && (start + size > scroll && start < visibleEnd)) {
            ++i;
            continue;
        }
        if (renderer) {
            releaseRenderer(renderer);
        }
        mVisible[i] = mVisible.back();
        mVisible.pop_back();
    }

    double position = padStart;
    double largestAcross = 0;
    for (std::size_t i = 0; i < mData.size(); ++i) {
        mItemPositions[i] = position;
        double size = std::isnan(mItemSizes[i]) ? typical : mItemSizes[i];
        // With scroll 100 and a view of 50, an item at 90 of size 20 counts as in view (110 >
        // 100), while one at 80 of size 20 ends exactly at 100 and does not.
        if (position + size > scroll && position < visibleEnd) {
            ListItemRenderer* renderer = mIndexToRenderer[i];
            if (!renderer) {
                renderer = acquireRenderer(static_cast<int>(i));
                if (renderer) {
                    assign(renderer, static_cast<int>(i));
                    mVisible.push_back(static_cast<int>(i));
                }
            }
            if (renderer) {
                if (!std::isnan(acrossForItems)) {
                    vertical ? renderer->setWidth(acrossForItems)
                             : renderer->setHeight(acrossForItems);
                }
                renderer->validate();
                // The measured size replaces the estimate before the next position is computed. If
                // the typical size is 20 and this row turns out 30, the rows after it start 10
                // further on.
                size = vertical ? renderer->height() : renderer->width();
                mItemSizes[i] = size;
                largestAcross =
                    std::max(largestAcross, vertical ? renderer->width() : renderer->height());
            }
        }
        position += size + gap;
    }
    // The loop adds a gap after the last item too, which is taken off here. Three items of 20 with
    // gap 5 and padding 10 reach position 85, so the length is 85 - 5 + 10 = 90. An empty list has
    // no gap to take off.
    const double length = (mData.empty() ? position : position - gap) + padEnd;
    mItemAcross = std::isnan(across) ? largestAcross : across;
    placeVirtualRenderers(*linear, vertical, alongShift(*linear, vertical, length, viewLength),
                          padAcrossStart);
    const double acrossTotal = mItemAcross + padAcrossStart + padAcrossEnd;
    contentWidth = vertical ? acrossTotal : length;
    contentHeight = vertical ? length : acrossTotal;
}

// The size of a tile already showing (its picture may have changed it), else of the first.
Point List::sampleTileSize() {
    ListItemRenderer* sample = nullptr;
    for (const int index : mVisible) {
        if ((sample = mIndexToRenderer[static_cast<std::size_t>(index)])) {
            break;
        }
    }
    if (!sample) {
        sample = acquireRenderer(0);
        if (!sample) {
            return {};
        }
        assign(sample, 0);
        mVisible.push_back(0);
    }
    sample->validate();
    return {sample->width(), sample->height()};
}

void List::layoutVirtualTiles(TiledRowsLayout& tiled, double viewWidth, double viewHeight,
                              double& contentWidth, double& contentHeight) {
    const Point tile = mData.empty() ? Point{} : sampleTileSize();
    ViewPortBounds bounds;
    bounds.explicitWidth = viewWidth;
    bounds.minHeight = std::isnan(viewHeight) ? 0 : viewHeight;
    mGrid = tiled.grid(tile.x, tile.y, mData.size(), bounds);

    // Rows within one view above and below the visible ones are in reach. A list measured
    // before it has a height (an anchored one) takes the stage's, not every tile, and only the
    // rows that view shows: its height, which comes next, is smaller, and tiles made for rows
    // beyond its reach would be put aside at once with their pictures half loaded.
    const double scroll = verticalScrollPosition();
    const double rowStep = mGrid.tileHeight + tiled.verticalGap();
    const bool measuring = std::isnan(viewHeight);
    const double reachView = !measuring ? viewHeight : stage() ? stage()->stageHeight() : NOT_SET;
    std::size_t first = 0;
    std::size_t end = mData.size();
    // A row step of zero or less can't be divided by, so the range stays at all tiles, as it does
    // when no view height is known.
    if (!std::isnan(reachView) && rowStep > 0) {
        const double reachTop =
            measuring ? scroll - mGrid.startY : scroll - reachView - mGrid.startY;
        const double reachBottom =
            measuring ? scroll + reachView - mGrid.startY : scroll + 2 * reachView - mGrid.startY;
        // Example: scroll 1000, view 400, row step 100, startY 0 and 3 columns give a reach from
        // 600 to 1800, so rows 6 to 18 and items 18 up to but not including 57. Rows are raised to
        // 0 first because a negative double must not be cast to an unsigned type.
        const double firstRow = std::max(0.0, std::floor(reachTop / rowStep));
        const double endRow = std::max(0.0, std::floor(reachBottom / rowStep) + 1);
        first = std::min(end, static_cast<std::size_t>(firstRow) * mGrid.columns);
        end = std::min(end, static_cast<std::size_t>(endRow) * mGrid.columns);
    }
    // Tiles outside the reach are released before new ones are acquired, so their renderers can be
    // reused in this pass. As i is not advanced on removal, the entry moved into its place is
    // checked too.
    for (std::size_t i = 0; i < mVisible.size();) {
        const auto index = static_cast<std::size_t>(mVisible[i]);
        if (index >= first && index < end && mIndexToRenderer[index]) {
            ++i;
            continue;
        }
        if (ListItemRenderer* renderer = mIndexToRenderer[index]) {
            releaseRenderer(renderer);
        }
        mVisible[i] = mVisible.back();
        mVisible.pop_back();
    }
    const double viewBottom =
        std::isnan(viewHeight) ? std::numeric_limits<double>::infinity() : scroll + viewHeight;
    for (std::size_t i = first; i < end; ++i) {
        ListItemRenderer* renderer = mIndexToRenderer[i];
        if (!renderer) {
            renderer = acquireRenderer(static_cast<int>(i));
            if (!renderer) {
                continue;
            }
            assign(renderer, static_cast<int>(i));
            mVisible.push_back(static_cast<int>(i));
        }
        // The tile is placed first because the visibility test below reads its new position.
        tiled.placeItem(*renderer, i, mGrid);
        // Tiles in reach but out of view wait unseen, and cost no drawing.
        renderer->setVisible(renderer->y() + renderer->height() > scroll &&
                             renderer->y() < viewBottom);
    }
    contentWidth = mGrid.result.contentWidth;
    contentHeight = mGrid.result.contentHeight;
}

// Returns how far short content moves along the layout. With a view of 300 and content of 200,
// Middle or Center gives 50, Bottom or Right gives 100, and other alignments 0. Content that fills
// the view, or a view of unknown length, gives 0.
double List::alongShift(const LinearLayout& layout, bool vertical, double length,
                        double viewLength) {
    if (std::isnan(viewLength) || length >= viewLength) {
        return 0;
    }
    const double free = viewLength - length;
    if (vertical) {
        return layout.verticalAlign() == VerticalAlign::Middle   ? free / 2
               : layout.verticalAlign() == VerticalAlign::Bottom ? free
                                                                 : 0;
    }
    return layout.horizontalAlign() == HorizontalAlign::Center  ? free / 2
           : layout.horizontalAlign() == HorizontalAlign::Right ? free
                                                                : 0;
}

// Content shorter than the view sits where the layout aligns it, and each row sits across as
// the layout aligns it, like the full layout places them.
void List::placeVirtualRenderers(const LinearLayout& layout, bool vertical, double shift,
                                 double padAcrossStart) {
    const bool center = vertical ? layout.horizontalAlign() == HorizontalAlign::Center
                                 : layout.verticalAlign() == VerticalAlign::Middle;
    const bool end = vertical ? layout.horizontalAlign() == HorizontalAlign::Right
                              : layout.verticalAlign() == VerticalAlign::Bottom;
    for (std::size_t i = 0; i < mData.size(); ++i) {
        // Positions of items without a renderer are shifted as well, since itemBounds() and the
        // next pass's release loop read them. The shift is added in place, so this must run once
        // after layoutVirtual() has rewritten the positions.
        mItemPositions[i] += shift;
        ListItemRenderer* renderer = mIndexToRenderer[i];
        if (!renderer) {
            continue;
        }
        const double size = vertical ? renderer->width() : renderer->height();
        double across = padAcrossStart;
        // With 100 across, an item of 40 and padding 10, centering gives 10 + 30 = 40 and end
        // alignment 10 + 60 = 70.
        if (center) {
            across += (mItemAcross - size) / 2;
        } else if (end) {
            across += mItemAcross - size;
        }
        vertical ? renderer->setPosition(across, mItemPositions[i])
                 : renderer->setPosition(mItemPositions[i], across);
    }
}

// Works on mLayoutItems as layoutAll() left it, so it only suits the non-virtual path. An item
// that merely touches the view's edge is hidden.
void List::cullRenderers() {
    const double left = horizontalScrollPosition();
    const double top = verticalScrollPosition();
    const double right = left + viewWidth();
    const double bottom = top + viewHeight();
    for (DisplayObject* item : mLayoutItems) {
        const bool inView = item->x() + item->width() > left && item->x() < right &&
                            item->y() + item->height() > top && item->y() < bottom;
        item->setVisible(inView);
    }
}

void List::onScrollPositionChanged() {
    // Virtual layouts need nothing here: layoutOnScroll() asks for a layout pass instead, which
    // also changes which items have renderers.
    if (!isVirtual()) {
        cullRenderers();
    }
}

// Gives an item's place in the content, even for virtual items without a renderer, from the tables
// of the last layout pass. The caller must have validated the list first.
Rectangle List::itemBounds(int index) const {
    const auto position = static_cast<std::size_t>(index);
    if (!isVirtual()) {
        ListItemRenderer* renderer = itemToItemRenderer(index);
        return renderer
                   ? Rectangle{renderer->x(), renderer->y(), renderer->width(), renderer->height()}
                   : Rectangle{};
    }
    if (auto* tiled = dynamic_cast<TiledRowsLayout*>(mLayout.get())) {
        // At least one column, so the division below works even before a grid was computed. With 3
        // columns, item 7 is in column 1 of row 2, both counted from 0.
        const std::size_t columns = std::max<std::size_t>(1, mGrid.columns);
        return {mGrid.startX + static_cast<double>(position % columns) *
                                   (mGrid.tileWidth + tiled->horizontalGap()),
                mGrid.rowTop(position / columns, tiled->verticalGap()), mGrid.tileWidth,
                mGrid.tileHeight};
    }
    const bool vertical = dynamic_cast<VerticalLayout*>(mLayout.get()) != nullptr;
    const double start = position < mItemPositions.size() ? mItemPositions[position] : 0;
    // An item not measured yet gets the typical size, so its bounds are an estimate. Across the
    // layout the rectangle starts at 0 and leaves out padding and alignment.
    const double size = position < mItemSizes.size() && !std::isnan(mItemSizes[position])
                            ? mItemSizes[position]
                            : std::max(0.0, mTypicalSize);
    return vertical ? Rectangle{0, start, mItemAcross, size}
                    : Rectangle{start, 0, size, mItemAcross};
}

void List::scrollToDisplayIndex(int index, double duration) {
    if (index < 0 || static_cast<std::size_t>(index) >= mData.size()) {
        return;
    }
    // Brings the positions, sizes and scroll limits up to date before they are read.
    validate();
    const Rectangle item = itemBounds(index);
    // Moves no further than needed. With position 100 and a view of 50, an item at 80 gives 80, an
    // item at 130 of size 40 gives 170 - 50 = 120, and one wholly inside leaves the position
    // alone.
    auto nearest = [](double position, double start, double size, double view, double max) {
        if (start < position) {
            return std::clamp(start, 0.0, max);
        }
        if (start + size > position + view) {
            return std::clamp(start + size - view, 0.0, max);
        }
        return position;
    };
    const double x = nearest(horizontalScrollPosition(), item.x, item.width, viewWidth(),
                             maxHorizontalScrollPosition());
    const double y = nearest(verticalScrollPosition(), item.y, item.height, viewHeight(),
                             maxVerticalScrollPosition());
    scrollToPosition(x, y, duration);
}

// --- selection ---------------------------------------------------------------------------

void List::setIsSelectable(bool selectable) {
    if (mIsSelectable == selectable) {
        return;
    }
    mIsSelectable = selectable;
    if (!selectable && !mSelected.empty()) {
        mSelected.clear();
        selectionChanged();
    }
}

void List::setAllowMultipleSelection(bool allow) {
    if (mAllowMultipleSelection == allow) {
        return;
    }
    mAllowMultipleSelection = allow;
    if (!allow && mSelected.size() > 1) {
        // mSelected is in the order of selection, so the entry kept is the one selectedIndex()
        // already reports.
        mSelected.erase(mSelected.begin() + 1, mSelected.end());
        selectionChanged();
    }
}

void List::setSelectedIndex(int index) {
    // An index out of range, or any index while selection is off, clears the selection. The two
    // checks below keep an unchanged selection from sending an event.
    if (index < 0 || static_cast<std::size_t>(index) >= mData.size() || !mIsSelectable) {
        index = -1;
    }
    if (index < 0 && mSelected.empty()) {
        return;
    }
    if (index >= 0 && mSelected.size() == 1 && mSelected.front() == index) {
        return;
    }
    mSelected.clear();
    if (index >= 0) {
        mSelected.push_back(index);
    }
    selectionChanged();
}

void List::setSelectedIndices(std::vector<int> indices) {
    // Invalid indices go before the cut to one entry, so {-1, 4, 2} leaves 4, not an empty
    // selection, when only one is allowed and 4 is in range.
    std::erase_if(indices, [this](int index) {
        return index < 0 || static_cast<std::size_t>(index) >= mData.size();
    });
    if (!mIsSelectable) {
        indices.clear();
    }
    if (!mAllowMultipleSelection && indices.size() > 1) {
        indices.erase(indices.begin() + 1, indices.end());
    }
    // The comparison includes the order, so {1, 2} after {2, 1} counts as a change; the first
    // entry is what selectedIndex() returns.
    if (indices == mSelected) {
        return;
    }
    mSelected = std::move(indices);
    selectionChanged();
}

// The pointer leads into mData and is valid only until the data provider is replaced.
const std::any* List::selectedItem() const {
    const int index = selectedIndex();
    return index < 0 ? nullptr : &mData[static_cast<std::size_t>(index)];
}

// Takes over a selection change that began in a renderer. Changes made by the list itself, and
// those from renderers bound to no item, are ignored.
void List::onRendererChange(ListItemRenderer& renderer) {
    if (mSyncingSelection) {
        return;
    }
    const int index = renderer.index();
    if (index < 0) {
        return;
    }
    if (!mIsSelectable) {
        // The renderer has already switched itself on, so it is switched back, under the flag to
        // keep this from coming in again.
        if (renderer.isSelected()) {
            mSyncingSelection = true;
            renderer.setSelected(false);
            mSyncingSelection = false;
        }
        return;
    }
    const auto found = std::find(mSelected.begin(), mSelected.end(), index);
    if (renderer.isSelected()) {
        if (found != mSelected.end()) {
            return;
        }
        if (!mAllowMultipleSelection) {
            // Only the list's own record is cleared here; the renderer selected before is switched
            // off by syncSelection() within selectionChanged().
            mSelected.clear();
        }
        mSelected.push_back(index);
    } else {
        if (found == mSelected.end()) {
            return;
        }
        mSelected.erase(found);
    }
    selectionChanged();
}

// Renderers without an item are not touched, since assign() sets their state when they are bound
// again.
void List::syncSelection() {
    mSyncingSelection = true;
    for (std::size_t i = 0; i < mIndexToRenderer.size(); ++i) {
        if (ListItemRenderer* renderer = mIndexToRenderer[i]) {
            const int index = static_cast<int>(i);
            renderer->setSelected(std::find(mSelected.begin(), mSelected.end(), index) !=
                                  mSelected.end());
        }
    }
    mSyncingSelection = false;
}

// Renderers are updated before the event goes out, so listeners see them agree with mSelected.
void List::selectionChanged() {
    syncSelection();
    dispatchEventWith(EVENT_CHANGE);
}

void List::describeAccessible(access::AccessibleDescription& description) const {
    description.role = access::AccessibleRole::List;
    // The list itself takes focus only when there is a range to scroll in at least one direction.
    description.focusable = maxVerticalScrollPosition() > minVerticalScrollPosition() ||
                            maxHorizontalScrollPosition() > minHorizontalScrollPosition();
}

}  // namespace kit
