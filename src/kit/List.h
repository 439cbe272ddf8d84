#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Layout.h"
#include "kit/ListItemRenderer.h"
#include "kit/Scroller.h"
#include "kit/TiledRowsLayout.h"

namespace kit {

class LinearLayout;
class ScrollerViewPort;

// A scrolling list of items, each shown by an item renderer made by a factory. The layout is
// any kit layout (vertical by default, rows stretched to the width; horizontal, optionally
// snapping to pages; tiled rows). With a virtual layout (vertical, horizontal and tiled rows)
// renderers exist only for the items in view and are reused as the list scrolls; otherwise
// every item has its own renderer for the list's whole life and scrolling only moves them.
// A virtual tiled list keeps renderers for the rows within one view of the visible ones, so
// their pictures are there before they scroll in; every tile has the size of the first one
// measured.
//
// Selection: one index, or several with allowMultipleSelection; "change" after every change.
class List : public Scroller {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    // A renderer was triggered; data: the renderer's item (std::any).
    static constexpr std::string_view EVENT_TRIGGERED = "triggered";
    static constexpr std::string_view DEFAULT_FACTORY_ID = "";

    using Factory = std::function<std::unique_ptr<ListItemRenderer>()>;
    using FactoryIDFunction = std::function<std::string(const std::any& item, int index)>;

    List();
    ~List() override;

    void dispose() override;

    // Data. A new data provider clears the selection.
    const std::vector<std::any>& dataProvider() const { return mData; }
    void setDataProvider(std::vector<std::any> data);
    std::size_t itemCount() const { return mData.size(); }
    // The item changed in place: its renderer shows it again.
    void updateItemAt(int index);

    // Renderers: one factory, or several chosen per item by a factory id.
    void setItemRendererFactory(Factory factory);
    void setItemRendererFactory(std::string_view id, Factory factory);
    void setFactoryIDFunction(FactoryIDFunction function);
    // The renderer that shows an item now, or nullptr (not in view with a virtual layout).
    ListItemRenderer* itemToItemRenderer(int index) const;
    // Every renderer that exists, in view or pooled.
    std::size_t rendererCount() const { return mAllRenderers.size(); }
    ListItemRenderer* rendererAt(std::size_t i) const {
        return i < mAllRenderers.size() ? mAllRenderers[i]->renderer : nullptr;
    }

    Layout* layout() const { return mLayout.get(); }
    void setLayout(std::shared_ptr<Layout> layout);
    template <typename T>
    T* setLayout(std::unique_ptr<T> layout) {
        T* raw = layout.get();
        setLayout(std::shared_ptr<Layout>(std::move(layout)));
        return raw;
    }
    bool useVirtualLayout() const { return mUseVirtualLayout; }
    void setUseVirtualLayout(bool virtualLayout);

    // Selection.
    bool isSelectable() const { return mIsSelectable; }
    void setIsSelectable(bool selectable);
    bool allowMultipleSelection() const { return mAllowMultipleSelection; }
    void setAllowMultipleSelection(bool allow);
    int selectedIndex() const { return mSelected.empty() ? -1 : mSelected.front(); }
    void setSelectedIndex(int index);
    const std::vector<int>& selectedIndices() const { return mSelected; }
    void setSelectedIndices(std::vector<int> indices);
    // The selected item, or nullptr.
    const std::any* selectedItem() const;

    // Scrolls so that the item is in view (its top edge first), animated over `duration`.
    void scrollToDisplayIndex(int index, double duration = 0);

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("List");
    }

    void describeAccessible(access::AccessibleDescription& description) const override;

protected:
    void layoutViewPort(double viewWidth, double viewHeight, double& contentWidth,
                        double& contentHeight) override;
    bool layoutOnScroll() const override { return isVirtual(); }
    void onScrollPositionChanged() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    bool isVirtual() const;
    std::string factoryIDFor(int index) const;
    ListItemRenderer* acquireRenderer(int index);
    void releaseRenderer(ListItemRenderer* renderer);
    void assign(ListItemRenderer* renderer, int index);
    void layoutAll(double viewWidth, double viewHeight, double& contentWidth,
                   double& contentHeight);
    void layoutVirtual(double viewWidth, double viewHeight, double& contentWidth,
                       double& contentHeight);
    void layoutVirtualTiles(TiledRowsLayout& tiled, double viewWidth, double viewHeight,
                            double& contentWidth, double& contentHeight);
    Point sampleTileSize();
    double typicalItemSize(bool vertical, double across);
    static double alongShift(const LinearLayout& layout, bool vertical, double length,
                             double viewLength);
    void placeVirtualRenderers(const LinearLayout& layout, bool vertical, double shift,
                               double padAcrossStart);
    void cullRenderers();
    void syncSelection();
    void onRendererChange(ListItemRenderer& renderer);
    void selectionChanged();
    void dropRenderers();
    Rectangle itemBounds(int index) const;

    ScrollerViewPort* mViewPort = nullptr;
    std::vector<std::any> mData;
    std::shared_ptr<Layout> mLayout;
    ScopedConnection mLayoutChange;
    bool mUseVirtualLayout = true;
    bool mDataInvalid = true;
    Factory mDefaultFactory;
    std::map<std::string, Factory, std::less<>> mFactories;
    FactoryIDFunction mFactoryIDFunction;

    struct RendererSlot {
        ListItemRenderer* renderer = nullptr;
        ScopedConnection change;
        ScopedConnection triggered;
    };
    std::vector<std::unique_ptr<RendererSlot>> mAllRenderers;
    std::vector<ListItemRenderer*> mIndexToRenderer;
    std::map<std::string, std::vector<ListItemRenderer*>, std::less<>> mPools;
    std::vector<DisplayObject*> mLayoutItems;
    std::vector<double> mItemSizes;      // virtual: the size along the layout, NaN when unknown
    std::vector<double> mItemPositions;  // virtual: the start along the layout
    double mItemAcross = 0;              // virtual: the size across the layout
    std::vector<int> mVisible;
    std::vector<ListItemRenderer*> mReleased;  // this layout pass's, told once it ends
    double mTypicalSize = -1;
    TiledRowsLayout::Grid mGrid;  // virtual tiles: where they go

    bool mIsSelectable = true;
    bool mAllowMultipleSelection = false;
    bool mSyncingSelection = false;
    std::vector<int> mSelected;
};

}  // namespace kit
