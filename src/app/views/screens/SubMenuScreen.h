#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "kit/Connection.h"
#include "kit/List.h"
#include "views/screens/BaseScreen.h"

namespace app {

// The list of a sub-menu item's children; choosing one routes it like any menu item. The
// phone and tablet screens differ in their rows and padding.
class SubMenuScreen : public BaseScreen {
public:
    double restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    kit::List* list() const { return mList; }

protected:
    explicit SubMenuScreen(bool tablet, kit::List::Factory rows);
    void initialize() override;
    void draw() override;

private:
    void onSelectionChange();

    bool mIsTablet;
    kit::List::Factory mRows;
    kit::List* mList = nullptr;
    kit::ScopedConnection mChange;
};

}  // namespace app
