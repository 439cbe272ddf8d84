/*
 * Declares a control that separates what is wanted (count, selection, factories, spacing) from
 * what was last built, so that several changes before a draw cost one update.
 */
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "kit/Control.h"

namespace kit {

// A row of symbols, one per page, the selected page's symbol different. A tap before or after
// the selected symbol steps the selection and raises "change".
class PageIndicator : public Control {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";

    using SymbolFactory = std::function<std::unique_ptr<DisplayObject>()>;

    PageIndicator();

    int pageCount() const { return mPageCount; }
    void setPageCount(int count);
    int selectedIndex() const { return mSelectedIndex; }
    // Out-of-range values are clamped to the existing pages, and the event is raised only if the
    // clamped index differs.
    void setSelectedIndex(int index);
    void setNormalSymbolFactory(SymbolFactory factory);
    void setSelectedSymbolFactory(SymbolFactory factory);
    double gap() const { return mGap; }
    void setGap(double gap);
    void setPadding(double padding);

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("PageIndicator");
    }

protected:
    void draw() override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    void onTouch(Event& event);
    void rebuildSymbols();
    void moveSelectedSymbol();

    int mPageCount = 1;
    int mSelectedIndex = 0;
    double mGap = 0;
    double mPadding = 0;
    SymbolFactory mNormalFactory;
    SymbolFactory mSelectedFactory;
    // Not owning: the symbols belong to the container as children, and the list is refilled
    // whenever they are rebuilt.
    std::vector<DisplayObject*> mSymbols;
    int mBuiltCount = -1;
    int mBuiltSelected = -1;
    // Negative while no touch is being followed.
    int mTouchPointId = -1;
    ScopedConnection mTouchConnection;
};

}  // namespace kit
