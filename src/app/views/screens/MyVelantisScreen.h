#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Connection.h"
#include "managers/FanSwitches.h"
#include "models/PendingRequest.h"
#include "models/vo/Player.h"
#include "tools/PlayerMatchFinder.h"
#include "views/screens/BaseScreen.h"

namespace kit {
class Button;
class Label;
class LayoutGroup;
class ScrollContainer;
}  // namespace kit

namespace app {

class NativeDialog;

// Adds the fan's own screen, one tap from the main menu: the players she follows, each with
// her current or next match from the latest scores, and her switches (alerts for favourites,
// faster live refresh, spoiler-safe mode).
class MyVelantisScreen : public BaseScreen {
public:
    static constexpr const char* ID = "myVelantisScreen";
    static constexpr const char* KEY_TITLE = "title_my_velantis";
    static constexpr const char* KEY_ALERTS = "label_switch_alerts";
    static constexpr const char* KEY_FAST_REFRESH = "label_switch_fast_refresh";
    static constexpr const char* KEY_SPOILER_SAFE = "label_switch_spoiler_safe";
    static constexpr const char* KEY_ON = "label_switch_on";
    static constexpr const char* KEY_OFF = "label_switch_off";
    static constexpr const char* KEY_FAVOURITES = "label_my_velantis_favourites";
    static constexpr const char* KEY_EMPTY = "label_my_velantis_empty";
    static constexpr const char* KEY_ERROR_TITLE = "alert_title_error";
    static constexpr const char* KEY_PLAYER_FAILED = "alert_message_load_player_failed";

    // One followed player as the list shows her.
    struct FavouriteRow {
        std::string id;
        kit::Button* name = nullptr;
        // A button when she has a match to open, else a plain line.
        kit::Button* match = nullptr;
        kit::Label* noMatch = nullptr;
        kit::LayoutGroup* noMatchBox = nullptr;
        std::optional<PlayerMatchFinder::Found> found;
    };

    MyVelantisScreen();
    ~MyVelantisScreen() override;

    std::optional<std::string> getHeaderTitle() const override;
    kit::Button* switchButton(FanSwitches::Switch which) const;
    const std::vector<FavouriteRow>& favouriteRows() const { return mRows; }
    kit::Label* emptyText() const { return mEmpty; }
    void openProfile(const std::string& id);
    void openDay(const PlayerMatchFinder::Found& found);

    void dispose() override;

protected:
    void initialize() override;

private:
    struct SwitchRow {
        FanSwitches::Switch which;
        const char* key;
        kit::Button* button = nullptr;
    };

    void addFavourites();
    void showFavourites();
    void showMatches();
    void loadScores();
    void addSwitches();
    void showSwitches();
    void onPlayerLoaded(PlayerPtr player);
    void onPlayerFailed();
    void endPlayerLoad();

    kit::ScrollContainer* mContent = nullptr;
    kit::Label* mFavouritesTitle = nullptr;
    kit::LayoutGroup* mFavouriteList = nullptr;
    kit::Label* mEmpty = nullptr;
    std::vector<FavouriteRow> mRows;
    std::vector<kit::ScopedConnection> mRowTriggers;
    std::vector<SwitchRow> mSwitches;
    std::vector<kit::ScopedConnection> mTriggers;
    kit::ScopedConnection mSwitchesChange;
    kit::ScopedConnection mFavouritesChange;
    kit::ScopedConnection mScoresComplete;
    PendingRequest mScoresRequest;
    PendingRequest mPlayerRequest;
    std::shared_ptr<NativeDialog> mDialog;
};

}  // namespace app
