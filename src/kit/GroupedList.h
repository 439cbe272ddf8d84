#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/GroupedListHeaderRenderer.h"
#include "kit/GroupedListItemRenderer.h"
#include "kit/Scroller.h"

namespace kit {

class ScrollerViewPort;
class VerticalLayout;

// One section of a grouped list: its header value and its items.
struct ListGroup {
    std::any header;
    std::vector<std::any> items;
};

// A vertically scrolling list of groups, each a header followed by its items, every row with
// a renderer of its own. With a sticky header the header of the group at the top of the view
// stays pinned there until the next group's header pushes it away. One item at most is
// selected; "change" follows every change of the selection.
class GroupedList : public Scroller {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    // An item renderer was triggered; data: its item (std::any).
    static constexpr std::string_view EVENT_TRIGGERED = "triggered";

    using ItemFactory = std::function<std::unique_ptr<GroupedListItemRenderer>()>;
    using HeaderFactory = std::function<std::unique_ptr<GroupedListHeaderRenderer>()>;
    using FactoryIDFunction =
        std::function<std::string(const std::any& item, int groupIndex, int itemIndex)>;

    GroupedList();
    ~GroupedList() override;

    void dispose() override;

    const std::vector<ListGroup>& dataProvider() const { return mGroups; }
    void setDataProvider(std::vector<ListGroup> groups);

    void setItemRendererFactory(ItemFactory factory);
    void setItemRendererFactory(std::string_view id, ItemFactory factory);
    void setFactoryIDFunction(FactoryIDFunction function);
    // Without a header factory groups show no header.
    void setHeaderRendererFactory(HeaderFactory factory);

    // Gaps, paddings and alignment of the rows (items stretched to the width by default).
    VerticalLayout& layout() { return *mLayout; }

    bool isStickyHeader() const { return mStickyHeader; }
    void setIsStickyHeader(bool sticky);
    GroupedListHeaderRenderer* stickyHeader() const { return mSticky; }

    bool isSelectable() const { return mIsSelectable; }
    void setIsSelectable(bool selectable);
    int selectedGroupIndex() const { return mSelectedGroup; }
    int selectedItemIndex() const { return mSelectedItem; }
    void setSelectedLocation(int groupIndex, int itemIndex);
    const std::any* selectedItem() const;

    GroupedListItemRenderer* itemToItemRenderer(int groupIndex, int itemIndex) const;
    GroupedListHeaderRenderer* headerRenderer(int groupIndex) const;

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("GroupedList");
    }

    void describeAccessible(access::AccessibleDescription& description) const override;

protected:
    void layoutViewPort(double viewWidth, double viewHeight, double& contentWidth,
                        double& contentHeight) override;
    void onScrollPositionChanged() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    void rebuild();
    void clearRenderers();
    std::unique_ptr<GroupedListItemRenderer> createItem(int group, int item);
    void onItemChange(GroupedListItemRenderer& renderer);
    void syncSelection();
    void updateSticky();
    void cull();

    ScrollerViewPort* mViewPort = nullptr;
    std::shared_ptr<VerticalLayout> mLayout;
    ScopedConnection mLayoutChange;
    std::vector<ListGroup> mGroups;
    bool mDataInvalid = true;
    ItemFactory mDefaultFactory;
    std::map<std::string, ItemFactory, std::less<>> mFactories;
    FactoryIDFunction mFactoryIDFunction;
    HeaderFactory mHeaderFactory;

    std::vector<GroupedListHeaderRenderer*> mHeaders;           // per group, may be null
    std::vector<std::vector<GroupedListItemRenderer*>> mItems;  // per group, per item
    std::vector<DisplayObject*> mRows;                          // in layout order
    std::vector<ScopedConnection> mItemConnections;

    bool mStickyHeader = false;
    GroupedListHeaderRenderer* mSticky = nullptr;
    int mStickyGroup = -1;

    bool mIsSelectable = true;
    bool mSyncing = false;
    int mSelectedGroup = -1;
    int mSelectedItem = -1;
};

}  // namespace kit
