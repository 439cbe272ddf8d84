/*
 * Shows groups of data as one scrolling column, each group an optional header followed by its
 * items, and keeps at most one item selected. Changes to the data or factories only mark the
 * renderers as outdated; the next layout pass builds them anew, places them, hides those out of
 * view and positions the sticky header. Scrolling repeats just the last two steps. Headers and
 * items are kept by group index with null for a missing renderer, while a flat list without nulls
 * feeds the layout. The selection is stored as a pair of indices, so it outlives the renderers.
 */
#include "GroupedList.h"

#include <algorithm>
#include <cmath>

#include "kit/ScrollerViewPort.h"
#include "kit/VerticalLayout.h"
#include "kit/access/AccessibleDescription.h"

namespace kit {

GroupedList::GroupedList() {
    auto viewPort = std::make_unique<ScrollerViewPort>();
    // Taken before the move, which leaves the unique_ptr empty.
    mViewPort = viewPort.get();
    setViewPort(std::move(viewPort));
    mLayout = std::make_shared<VerticalLayout>();
    mLayout->setHorizontalAlign(HorizontalAlign::Justify);
    mLayoutChange = mLayout->addEventListener(
        Layout::EVENT_CHANGE, [this](Event&) { invalidate(INVALIDATION_FLAG_LAYOUT); });
}

GroupedList::~GroupedList() = default;

void GroupedList::dispose() {
    mLayoutChange.disconnect();
    mItemConnections.clear();
    Scroller::dispose();
}

// The old location means nothing in the new groups, so a selection is dropped, not carried over.
// The event goes out after the swap: a listener that calls selectedItem() gets nullptr.
void GroupedList::setDataProvider(std::vector<ListGroup> groups) {
    mGroups = std::move(groups);
    mDataInvalid = true;
    invalidate(INVALIDATION_FLAG_DATA);
    if (mSelectedGroup >= 0) {
        mSelectedGroup = mSelectedItem = -1;
        dispatchEventWith(EVENT_CHANGE);
    }
}

void GroupedList::setItemRendererFactory(ItemFactory factory) {
    mDefaultFactory = std::move(factory);
    mDataInvalid = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

// Setting an id again replaces its factory. One stored under an empty id is not used, since
// createItem() takes the default factory for that.
void GroupedList::setItemRendererFactory(std::string_view id, ItemFactory factory) {
    mFactories[std::string(id)] = std::move(factory);
    mDataInvalid = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void GroupedList::setFactoryIDFunction(FactoryIDFunction function) {
    mFactoryIDFunction = std::move(function);
    mDataInvalid = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void GroupedList::setHeaderRendererFactory(HeaderFactory factory) {
    mHeaderFactory = std::move(factory);
    if (mSticky) {
        GroupedListHeaderRenderer* old = mSticky;
        // The old header came from the previous factory. With the pointer null, updateSticky()
        // creates a new one when it next needs it.
        mSticky = nullptr;
        removeChild(old, true);
    }
    mDataInvalid = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void GroupedList::setIsStickyHeader(bool sticky) {
    mStickyHeader = sticky;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

// The lists hold plain pointers to children of the view port, so they are emptied before those
// children are disposed.
void GroupedList::clearRenderers() {
    mItemConnections.clear();
    mRows.clear();
    mHeaders.clear();
    mItems.clear();
    mViewPort->removeChildren(true);
}

// Returns nullptr when there is no factory or it yields nothing; rebuild() then stores a null so
// that later items keep their index.
std::unique_ptr<GroupedListItemRenderer> GroupedList::createItem(int group, int item) {
    const std::any& value =
        mGroups[static_cast<std::size_t>(group)].items[static_cast<std::size_t>(item)];
    const std::string id = mFactoryIDFunction ? mFactoryIDFunction(value, group, item) : "";
    const ItemFactory* factory = &mDefaultFactory;
    // An id without a registered factory falls back to the default one, though the renderer still
    // records that id.
    if (auto found = mFactories.find(id); !id.empty() && found != mFactories.end()) {
        factory = &found->second;
    }
    if (!*factory) {
        return nullptr;
    }
    auto renderer = (*factory)();
    if (!renderer) {
        return nullptr;
    }
    renderer->setFactoryID(id);
    renderer->setLocation(group, item);
    renderer->setData(value);
    renderer->setOwner(this);
    // Set before the change listener is attached, so restoring the selection in a rebuild does not
    // arrive in onItemChange().
    renderer->setSelected(group == mSelectedGroup && item == mSelectedItem);
    GroupedListItemRenderer* raw = renderer.get();
    mItemConnections.emplace_back(raw->addEventListener(
        GroupedListItemRenderer::EVENT_CHANGE, [this, raw](Event&) { onItemChange(*raw); }));
    mItemConnections.emplace_back(raw->addEventListener(
        GroupedListItemRenderer::EVENT_TRIGGERED,
        [this, raw](Event&) { dispatchEventWith(EVENT_TRIGGERED, raw->data()); }));
    return renderer;
}

void GroupedList::rebuild() {
    clearRenderers();
    // Makes updateSticky() hand over the header data again even if the same group index is on top,
    // as the data behind it may differ.
    mStickyGroup = -1;
    for (std::size_t g = 0; g < mGroups.size(); ++g) {
        const int group = static_cast<int>(g);
        GroupedListHeaderRenderer* header = nullptr;
        if (mHeaderFactory) {
            if (auto created = mHeaderFactory()) {
                created->setGroupIndex(group);
                created->setOwner(this);
                created->setData(mGroups[g].header);
                header = mViewPort->addChild(std::move(created));
                mRows.push_back(header);
            }
        }
        // Added even when null, to keep mHeaders in step with mGroups. Two groups of 2 and 1
        // items, all with renderers, give 2 headers but 5 entries in mRows.
        mHeaders.push_back(header);
        auto& row = mItems.emplace_back();
        for (std::size_t i = 0; i < mGroups[g].items.size(); ++i) {
            auto created = createItem(group, static_cast<int>(i));
            GroupedListItemRenderer* raw =
                created ? mViewPort->addChild(std::move(created)) : nullptr;
            row.push_back(raw);
            if (raw) {
                mRows.push_back(raw);
            }
        }
    }
}

void GroupedList::layoutViewPort(double viewWidth, double viewHeight, double& contentWidth,
                                 double& contentHeight) {
    mViewPort->setIgnoreChildChanges(true);
    if (mDataInvalid) {
        mDataInvalid = false;
        rebuild();
    }
    // cull() may have hidden rows in the last pass; showing them all gives the layout the same
    // input wherever the list is scrolled.
    for (DisplayObject* row : mRows) {
        row->setVisible(true);
    }
    ViewPortBounds bounds;
    bounds.explicitWidth = viewWidth;
    bounds.minHeight = std::isnan(viewHeight) ? 0 : viewHeight;
    LayoutBoundsResult result;
    mLayout->layout(mRows, bounds, result);
    contentWidth = result.contentWidth;
    contentHeight = result.contentHeight;
    mViewPort->setContentSize(contentWidth, contentHeight);
    mViewPort->setIgnoreChildChanges(false);
    // Both calls read the row positions the layout has just set.
    cull();
    updateSticky();
}

void GroupedList::onScrollPositionChanged() {
    cull();
    updateSticky();
}

// A row that merely touches an edge is hidden. Scrolled to 100 with a view height of 200, a row
// from 60 to 100 is hidden, one starting at 299 is shown and one at 300 is not.
void GroupedList::cull() {
    const double top = verticalScrollPosition();
    const double bottom = top + viewHeight();
    for (DisplayObject* row : mRows) {
        row->setVisible(row->y() + row->height() > top && row->y() < bottom);
    }
}

void GroupedList::updateSticky() {
    if (!mStickyHeader || !mHeaderFactory || mHeaders.empty()) {
        if (mSticky) {
            mSticky->setVisible(false);
        }
        return;
    }
    const double scroll = verticalScrollPosition();
    int group = -1;
    // The last header at or above the scroll position wins. A group without a header is passed
    // over, so the header before it keeps sticking through its items.
    for (std::size_t g = 0; g < mHeaders.size(); ++g) {
        if (mHeaders[g] && mHeaders[g]->y() <= scroll) {
            group = static_cast<int>(g);
        }
    }
    const GroupedListHeaderRenderer* first = nullptr;
    for (auto* header : mHeaders) {
        if (header) {
            first = header;
            break;
        }
    }
    // At rest on (or pulled above) the first header, the real header shows itself.
    if (group < 0 || (first && scroll <= first->y())) {
        if (mSticky) {
            mSticky->setVisible(false);
        }
        return;
    }
    if (!mSticky) {
        auto created = mHeaderFactory();
        if (!created) {
            return;
        }
        created->setOwner(this);
        // A child of the list and not of the view port, so clearRenderers() leaves it in place.
        mSticky = addChild(std::move(created));
    }
    const GroupedListHeaderRenderer* source = mHeaders[static_cast<std::size_t>(group)];
    if (group != mStickyGroup) {
        mStickyGroup = group;
        mSticky->setGroupIndex(group);
        mSticky->setData(mGroups[static_cast<std::size_t>(group)].header);
    }
    mSticky->setWidth(source->width());
    // The height is needed just below, so the new data and width have to take effect first.
    mSticky->validate();
    double offset = 0;
    for (std::size_t g = static_cast<std::size_t>(group) + 1; g < mHeaders.size(); ++g) {
        if (mHeaders[g]) {
            // The next header pushes this one up. With the scroll at 180, the next header at 200
            // and a height of 40, the offset is -20; with the next header at 300 it would be 80
            // and is capped at 0.
            offset = std::min(0.0, mHeaders[g]->y() - scroll - mSticky->height());
            break;
        }
    }
    mSticky->setPosition(paddingLeft() + source->x(), paddingTop() + offset);
    mSticky->setVisible(true);
}

// --- selection ---------------------------------------------------------------------------

void GroupedList::setIsSelectable(bool selectable) {
    mIsSelectable = selectable;
    if (!selectable) {
        setSelectedLocation(-1, -1);
    }
}

// An invalid location, or one given while selecting is off, clears the selection. Both indices
// become -1 together, so testing the group alone tells whether something is selected. The check is
// against the data, not the renderers, so an item can be selected before its renderer exists.
void GroupedList::setSelectedLocation(int groupIndex, int itemIndex) {
    const bool valid = mIsSelectable && groupIndex >= 0 &&
                       static_cast<std::size_t>(groupIndex) < mGroups.size() && itemIndex >= 0 &&
                       static_cast<std::size_t>(itemIndex) <
                           mGroups[static_cast<std::size_t>(groupIndex)].items.size();
    if (!valid) {
        groupIndex = itemIndex = -1;
    }
    if (groupIndex == mSelectedGroup && itemIndex == mSelectedItem) {
        return;
    }
    mSelectedGroup = groupIndex;
    mSelectedItem = itemIndex;
    // Renderers are updated before the event, so listeners find them in agreement with the new
    // location.
    syncSelection();
    dispatchEventWith(EVENT_CHANGE);
}

// Points into the list's own groups; do not keep it across setDataProvider().
const std::any* GroupedList::selectedItem() const {
    if (mSelectedGroup < 0) {
        return nullptr;
    }
    return &mGroups[static_cast<std::size_t>(mSelectedGroup)]
                .items[static_cast<std::size_t>(mSelectedItem)];
}

// Selecting (1,0) while (0,1) is selected makes syncSelection() deselect the old renderer. A
// change reported from there is ignored through mSyncing, so the list sends one change event, not
// several.
void GroupedList::onItemChange(GroupedListItemRenderer& renderer) {
    if (mSyncing) {
        return;
    }
    if (renderer.isSelected()) {
        if (!mIsSelectable) {
            // Guards against the change that undoing the selection may itself report.
            mSyncing = true;
            renderer.setSelected(false);
            mSyncing = false;
            return;
        }
        setSelectedLocation(renderer.groupIndex(), renderer.itemIndex());
    } else if (renderer.groupIndex() == mSelectedGroup && renderer.itemIndex() == mSelectedItem) {
        setSelectedLocation(-1, -1);
    }
}

void GroupedList::syncSelection() {
    mSyncing = true;
    for (std::size_t g = 0; g < mItems.size(); ++g) {
        for (std::size_t i = 0; i < mItems[g].size(); ++i) {
            if (GroupedListItemRenderer* renderer = mItems[g][i]) {
                renderer->setSelected(static_cast<int>(g) == mSelectedGroup &&
                                      static_cast<int>(i) == mSelectedItem);
            }
        }
    }
    mSyncing = false;
}

// The bounds come from the last rebuild, so new data is reflected here only after the next layout.
// Also nullptr for an item whose factory gave no renderer.
GroupedListItemRenderer* GroupedList::itemToItemRenderer(int groupIndex, int itemIndex) const {
    if (groupIndex < 0 || static_cast<std::size_t>(groupIndex) >= mItems.size()) {
        return nullptr;
    }
    const auto& row = mItems[static_cast<std::size_t>(groupIndex)];
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= row.size()) {
        return nullptr;
    }
    return row[static_cast<std::size_t>(itemIndex)];
}

GroupedListHeaderRenderer* GroupedList::headerRenderer(int groupIndex) const {
    if (groupIndex < 0 || static_cast<std::size_t>(groupIndex) >= mHeaders.size()) {
        return nullptr;
    }
    return mHeaders[static_cast<std::size_t>(groupIndex)];
}

void GroupedList::describeAccessible(access::AccessibleDescription& description) const {
    description.role = access::AccessibleRole::List;
    // Takes focus only when there is some distance to scroll.
    description.focusable = maxVerticalScrollPosition() > minVerticalScrollPosition();
}

}  // namespace kit
