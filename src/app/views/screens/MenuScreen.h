#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "kit/Connection.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/List.h"
#include "models/PendingRequest.h"
#include "platform/Subscription.h"
#include "views/screens/BaseScreen.h"

namespace app {

class MenuHeader;
class NativeDialog;
class Newsticker;
class PullToRefreshButton;

// The main menu: the newsticker above a list of the app structure's top level, each item as
// a plain row, a slideshow strip or a self-paging teaser. It refreshes on a pull and after
// long absences. The root screen on phones; the side menu on tablets.
class MenuScreen : public BaseScreen {
public:
    static constexpr std::int64_t AUTO_REFRESH_MS = 300000;
    static constexpr std::int64_t REFRESH_DELAY_MS = 2000;
    static constexpr const char* FACTORY_TEASER = "teaser";
    static constexpr const char* FACTORY_SLIDESHOW = "slideshow";
    static constexpr const char* FACTORY_ROW = "row";
    static constexpr double SHADOW_WIDTH = 6;

    std::optional<double> restoredScrollPosition;

    MenuScreen();
    ~MenuScreen() override;

    // Routes a choice from the main menu by the form factor's rules through the installed
    // navigation, for callers without a screen at hand; the screen shown, or none.
    static std::optional<std::string> chooseMenuItem(const MenuItemPtr& item);

    // On tablets: the header the side menu carries on top.
    void setHeader(std::unique_ptr<MenuHeader> header);

    void refresh();
    bool isRefreshing() const { return mRefreshing; }

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    bool isHeaderHidden() const override { return true; }
    void dispose() override;

    kit::List* list() const { return mList; }
    Newsticker* newsticker() const { return mNewsticker; }
    PullToRefreshButton* pullToRefresh() const { return mPull; }

protected:
    void initialize() override;
    void draw() override;

private:
    void startRequest();
    void finishRefresh(bool complete);
    void onDialogCancelled();
    void onDeactivate();
    void onActivate();
    void onListChange();
    void syncSelection();

    bool mIsTablet;
    bool mRefreshing = false;
    bool mSyncingSelection = false;
    std::int64_t mDeactivatedAt = 0;
    std::unique_ptr<MenuHeader> mPendingHeader;
    MenuHeader* mHeader = nullptr;
    Newsticker* mNewsticker = nullptr;
    kit::List* mList = nullptr;
    PullToRefreshButton* mPull = nullptr;
    kit::Sprite* mShadow = nullptr;
    std::shared_ptr<NativeDialog> mDialog;
    platform::Subscription mDelayedStart;
    platform::Subscription mDeactivate;
    platform::Subscription mActivate;
    PendingRequest mRequest;
    kit::ScopedConnection mListChange;
    kit::ScopedConnection mStripChoice;
    kit::ScopedConnection mPullRefresh;
    kit::ScopedConnection mNavigatorChange;
};

}  // namespace app
