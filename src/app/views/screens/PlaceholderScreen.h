#pragma once

#include <string>

#include "views/screens/BaseScreen.h"

namespace kit {
class Label;
}

namespace app {

// Stands in for a content screen that is not built yet: it shows the item's title, so that
// every menu choice leads somewhere visible.
class PlaceholderScreen : public BaseScreen {
public:
    explicit PlaceholderScreen(std::string kind) : mKind(std::move(kind)) {}
    const std::string& kind() const { return mKind; }

protected:
    void initialize() override;
    void draw() override;

private:
    std::string mKind;
    kit::Label* mTitle = nullptr;
};

}  // namespace app
