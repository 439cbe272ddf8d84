#pragma once

#include <any>
#include <limits>
#include <optional>
#include <vector>

#include "kit/Connection.h"
#include "kit/List.h"
#include "views/screens/BaseScreen.h"

namespace app {

class Spinner;

// The base of screens that show a list their model loads: a spinner until the items come (or
// fail, which shows the list empty), rows of the form factor's kind with its padding, and on
// the way back the list's scroll position restored once.
class ContentListScreen : public BaseScreen {
public:
    double restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();

    // The list's scroll position; subclasses add what they keep.
    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;

    kit::List* list() const { return mList; }
    Spinner* spinner() const { return mSpinner; }

protected:
    ContentListScreen(kit::List::Factory phoneRows, kit::List::Factory tabletRows);

    // Builds the spinner, running, and the hidden list.
    void initialize() override;
    void draw() override;
    // Ends the spinner and shows the list with these items (none: an empty list).
    void showItems(std::vector<std::any> items);
    void clearSelection();
    virtual void onSelectionChange() = 0;

private:
    kit::List::Factory mPhoneRows;
    kit::List::Factory mTabletRows;
    Spinner* mSpinner = nullptr;
    kit::List* mList = nullptr;
    bool mScrollPending = false;
    kit::ScopedConnection mChange;
};

}  // namespace app
