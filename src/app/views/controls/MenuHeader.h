#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Connection.h"
#include "kit/Control.h"

namespace kit {
class Button;
class Header;
class Image;
}  // namespace kit

namespace app {

class Navigation;

class Ticker;

// The bar above the screens on phones (logo or the screen's title, back button, stop button
// for the music stream) and on top of the side menu on tablets (logo and stop button only).
// There is one, made by the screen navigator; instance() finds it. Where the bar leaves its
// left side free (the phone's main menu, the tablet's side menu), a button opens My Velantis.
class MenuHeader : public kit::Control {
public:
    static constexpr double TICKER_WIDTH_RATIO = 0.66;
    static constexpr const char* KEY_MY_VELANTIS = "title_my_velantis";
    // The tablet's button shows the filled favourite star of the app's atlas.
    static constexpr const char* MY_VELANTIS_ICON = "favourite-star-on";

    explicit MenuHeader(Navigation& navigation);
    ~MenuHeader() override;

    // The one the navigator made, or null before the navigation exists.
    static MenuHeader* instance();

    const std::optional<std::string>& title() const { return mTitle; }
    void setTitle(std::optional<std::string> title);
    bool isBackButtonVisible() const { return mIsBackButtonVisible; }
    void setBackButtonVisible(bool visible);
    // The music stream started or closed.
    void onPlaybackChanged() { invalidate(INVALIDATION_FLAG_STATE); }

    kit::Header* header() const { return mHeader; }
    Ticker* ticker() const { return mTicker; }
    kit::Button* backButton() const { return mBackButton; }
    kit::Button* logoButton() const { return mLogoButton; }
    kit::Button* stopButton() const { return mStopButton; }
    kit::Button* myVelantisButton() const { return mMyVelantisButton; }
    kit::Image* line() const { return mLine; }

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void onNavigatorChange();
    void onStop();
    void openMyVelantis();
    void updateSlots();
    // Moves the slot's items back into the parking list.
    void park(std::vector<std::unique_ptr<kit::DisplayObject>> items);
    std::unique_ptr<kit::DisplayObject> unpark(kit::DisplayObject* object);

    Navigation& mNavigation;
    std::optional<std::string> mTitle;
    bool mIsBackButtonVisible = false;
    bool mIsTablet = false;
    kit::Header* mHeader = nullptr;
    Ticker* mTicker = nullptr;
    kit::Button* mBackButton = nullptr;
    kit::Button* mLogoButton = nullptr;
    kit::Button* mStopButton = nullptr;
    kit::Button* mMyVelantisButton = nullptr;
    bool mMyVelantisMeasured = false;
    kit::Image* mLine = nullptr;
    std::vector<std::unique_ptr<kit::DisplayObject>> mParked;
    std::vector<kit::ScopedConnection> mConnections;
    kit::ScopedConnection mChange;
};

}  // namespace app
