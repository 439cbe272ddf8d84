#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/Connection.h"
#include "models/vo/Match.h"
#include "tools/MatchDescription.h"
#include "views/popups/BasePopUp.h"

namespace kit {
class Button;
class Label;
class LayoutGroup;
class ScrollContainer;
}  // namespace kit

namespace app {

// Adds a sheet over the order of play and the live scores: what a match row says and more
// (every set's games, the status in words, the players' countries), with the actions a fan
// takes on one match: follow a player, put the match into the calendar, share it. It keeps
// the match it was opened with; a reload of the scores does not change an open sheet. While
// the fan keeps results hidden, the games show only after a tap, and a share never says them.
class MatchSheetPopUp : public BasePopUp {
public:
    static constexpr const char* KEY_ADD_CALENDAR = "label_match_add_calendar";
    static constexpr const char* KEY_SHARE = "label_match_share";
    static constexpr const char* KEY_PLAYERS_UNKNOWN = "label_match_players_unknown";
    static constexpr const char* KEY_CALENDAR_OPENED = "label_calendar_opened";
    static constexpr const char* KEY_CALENDAR_SAVED = "label_calendar_saved";
    static constexpr const char* KEY_CALENDAR_FAILED = "label_calendar_failed";
    static constexpr const char* KEY_CALENDAR_UNAVAILABLE = "label_calendar_unavailable";
    static constexpr const char* KEY_FOLLOW = "label_match_follow";
    static constexpr const char* KEY_UNFOLLOW = "label_match_unfollow";
    static constexpr const char* KEY_FAVOURITES_FULL = "label_favourites_full";

    MatchSheetPopUp(MatchPtr match, MatchDescription::Context context);
    ~MatchSheetPopUp() override;

    const MatchPtr& match() const { return mMatch; }
    const MatchDescription::Context& context() const { return mContext; }
    kit::ScrollContainer* content() const { return mContent; }
    kit::Button* calendarButton() const { return mCalendarButton; }
    kit::Button* shareButton() const { return mShareButton; }
    // One per player the fan can follow, in the match's order: a player without a key or a
    // name to call her by has none.
    std::vector<kit::Button*> followButtons() const;
    // What the last calendar export ended with, as the sheet shows it ("" before one).
    const std::string& calendarMessage() const { return mCalendarMessage; }

    void addToCalendar();
    // Follows the player of that follow button, or stops following her.
    void toggleFollow(std::size_t index);
    void share();
    // While results are hidden: shows this match's games (the button's tap).
    void showResult();
    // Null when the result shows from the start.
    kit::Button* showResultButton() const { return mRevealButton; }

    void dispose() override;

protected:
    void initialize() override;

private:
    kit::Label* addText(const std::string& text, const char* style);
    kit::Button* addButton(const std::string& label);
    void addPlayers();
    void addScore();
    void addFollowButtons();
    void showFollowing();
    std::string timeLine() const;
    void showCalendarMessage(std::string message);

    MatchPtr mMatch;
    MatchDescription::Context mContext;
    kit::ScrollContainer* mContent = nullptr;
    kit::Button* mCalendarButton = nullptr;
    kit::Button* mShareButton = nullptr;
    kit::Label* mCalendarText = nullptr;
    kit::Label* mSetsText = nullptr;
    kit::Button* mRevealButton = nullptr;
    std::string mCalendarMessage;
    struct FollowButton {
        PlayerPtr player;
        std::string name;
        kit::Button* button = nullptr;
    };
    std::vector<FollowButton> mFollowButtons;
    kit::ScopedConnection mFavouritesChange;
    std::vector<kit::ScopedConnection> mTriggers;
};

}  // namespace app
