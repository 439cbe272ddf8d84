#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SingleInstance.h"
#include "kit/Connection.h"
#include "managers/MatchAlertLedger.h"
#include "models/vo/Schedule.h"
#include "platform/Subscription.h"

namespace app {

// Alerts for the matches of favourite players (beyond what the backend describes): each fresh
// reply of the live scores is compared with what was seen before, and a match of a favourite
// that goes live or ends raises one local notification; choosing it opens the live scores on
// that day. While a favourite plays today it keeps the scores current by itself, at the live
// rate in the foreground (every five minutes when the fan turned the faster refresh off) and
// every five minutes in the background, whatever screen is open.
class FavouriteAlerts : public SingleInstance<FavouriteAlerts> {
public:
    static constexpr std::int64_t BACKGROUND_REFRESH_MS = 300000;
    static constexpr std::int64_t FOREGROUND_FALLBACK_MS = 300000;
    // A screen that reloads the scores at the same rate goes first: this one waits a little
    // longer, then finds them current.
    static constexpr std::int64_t GRACE_MS = 1000;
    static constexpr const char* ID_PREFIX = "favourite-match:";

    explicit FavouriteAlerts(Token) {}
    ~FavouriteAlerts();

    // Starts watching; the app calls it once its navigation is up. Repeated calls do nothing.
    void start();
    bool isStarted() const { return mStarted; }
    // The switch of the settings and the fan's own: both must be on.
    static bool isEnabled();
    // Whether a favourite has a match today that has not ended, in the last schedule known.
    bool hasFavouriteMatchToday() const;
    bool isKeepingScoresCurrent() const { return mTimer.active() || mCheck.active(); }
    // The interval at which the scores are kept current now (0: not kept).
    std::int64_t currentIntervalMs() const;

    // The texts of the two alerts, for one match of a reply. Neither says the result while
    // the fan keeps results hidden (the live one never has).
    static std::string liveText(const Match& match, const std::string& courtName);
    static std::string finishedText(const Match& match);

private:
    void onScoresComplete();
    void announceChanges(const Schedule& schedule);
    void announce(const Match& match, const std::string& sequenceId, const std::string& courtName,
                  MatchAlertLedger::Change change);
    void onChosen(const std::string& id);
    void onFailed(const std::string& id);
    void reschedule();
    void onTick();
    static std::int64_t nowMs();
    static bool isForeground();

    bool mStarted = false;
    std::int64_t mLastScoresMs = -1;
    // Which day each alert of this run belongs to, and its text for the in-app fallback.
    std::map<std::string, std::string> mDayOfAlert;
    std::map<std::string, std::string> mBodyOfAlert;
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mFavouritesChange;
    kit::ScopedConnection mSwitchesChange;
    platform::Subscription mChosen;
    platform::Subscription mFailed;
    platform::Subscription mActivate;
    platform::Subscription mDeactivate;
    platform::Subscription mTimer;
    platform::Subscription mCheck;
};

}  // namespace app
