/*
 * Declares a control that wraps a kit::Header and follows the Navigation given to it. It holds
 * that navigator by reference, so the navigator must outlive it. The setters may be called before
 * initialize() has built the header.
 */
#pragma once

#include <memory>
#include <string>

#include "kit/Connection.h"
#include "kit/Control.h"

namespace kit {
class Button;
class Header;
}  // namespace kit

namespace app {

class Navigation;

// A tablet screen's own bar: its title and, away from the root, a back button.
class TabletHeader : public kit::Control {
public:
    explicit TabletHeader(Navigation& navigation);
    ~TabletHeader() override;

    const std::string& title() const { return mTitle; }
    void setTitle(const std::string& title);
    bool isBackButtonVisible() const { return mIsBackButtonVisible; }
    void setBackButtonVisible(bool visible);
    kit::Header* header() const { return mHeader; }
    kit::Button* backButton() const { return mBackButton; }

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void onNavigatorChange();

    Navigation& mNavigation;
    std::string mTitle;
    bool mIsBackButtonVisible = false;
    kit::Header* mHeader = nullptr;
    kit::Button* mBackButton = nullptr;
    // Owns the back button while it is out of the header and is null while the header holds it;
    // mBackButton points at the button in both cases.
    std::unique_ptr<kit::DisplayObject> mParkedBackButton;
    kit::ScopedConnection mBackTriggered;
    kit::ScopedConnection mChange;
};

}  // namespace app
