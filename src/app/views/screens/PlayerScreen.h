#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/Connection.h"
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

class LocalImageLoader;
class PlayerStatsRow;

// A player's profile: the portrait with the free text beside it (wide stage) or below it, and
// the table of personal data, rankings and career figures.
class PlayerScreen : public BaseScreen {
public:
    static constexpr const char* ID = "playerScreen";
    static constexpr double WIDE_PORTRAIT_WIDTH = 150;
    static constexpr double PORTRAIT_WIDTH = 100;
    static constexpr double VIEW_GAP = 18;

    const PlayerPtr& player() const { return mPlayer; }
    void setPlayer(PlayerPtr player);

    std::optional<std::string> getHeaderTitle() const override;
    void applyProperties(const kit::Properties& properties) override;

    kit::ScrollContainer* container() const { return mContainer; }
    kit::LayoutGroup* vita() const { return mVita; }
    LocalImageLoader* portrait() const { return mPortrait; }
    kit::Label* freeText() const { return mFreeText; }
    const std::vector<PlayerStatsRow*>& statsRows() const { return mRows; }
    // The star that follows the player or stops following her (beyond what the backend
    // describes), beside the portrait.
    kit::Button* favouriteButton() const { return mStar; }
    static constexpr const char* STAR_ON = "favourite-star-on";
    static constexpr const char* STAR_OFF = "favourite-star-off";
    static constexpr double STAR_GAP = 12;
    static constexpr const char* LABEL_FOLLOW = "label_favourite_add";
    static constexpr const char* LABEL_FOLLOWING = "label_favourite_remove";
    static constexpr const char* LABEL_FAVOURITES_FULL = "label_favourites_full";
    // Her current or next match from the latest scores (beyond what the backend describes),
    // between the text and the table while she has one; a tap opens the scores on its day.
    static constexpr const char* LABEL_MATCH = "label_player_match";
    kit::Button* matchButton() const { return mMatchLine; }
    const std::optional<PlayerMatchFinder::Found>& match() const { return mMatch; }

protected:
    void initialize() override;
    void draw() override;

private:
    void showPlayer(const Player& player);
    void rebuildRows(const Player& player);
    void layoutVita();
    void toggleFavourite();
    void showFavourite();
    void showMatch();

    PlayerPtr mPlayer;
    kit::ScrollContainer* mContainer = nullptr;
    kit::LayoutGroup* mVita = nullptr;
    LocalImageLoader* mPortrait = nullptr;
    kit::Label* mFreeText = nullptr;
    kit::LayoutGroup* mStats = nullptr;
    std::vector<PlayerStatsRow*> mRows;
    kit::Button* mStar = nullptr;
    kit::ScopedConnection mStarTriggered;
    kit::ScopedConnection mFavouritesChange;
    kit::Button* mMatchLine = nullptr;
    std::optional<PlayerMatchFinder::Found> mMatch;
    kit::ScopedConnection mMatchTriggered;
    kit::ScopedConnection mScoresComplete;
    kit::ScopedConnection mSwitchesChange;
};

}  // namespace app
