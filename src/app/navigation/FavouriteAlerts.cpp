/*
 * Keeps the live scores current while a favourite has an unfinished match today and turns changes
 * in such matches into local notifications. start() connects the triggers, which lead to
 * reschedule(); that leaves at most one timer or check pending, which runs onTick() to load the
 * scores. The reply comes back through onScoresComplete(), which notes its time in mLastScoresMs,
 * hands a fresh schedule to announceChanges() and reschedules. The ledger decides whether a match
 * has changed, and announce() sends the text to the notification centre or, failing that, to a
 * toast.
 */
#include "navigation/FavouriteAlerts.h"

#include <algorithm>
#include <ctime>
#include <set>

#include "Globals.h"
#include "Log.h"
#include "Main.h"
#include "managers/Environment.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
#include "managers/Locale.h"
#include "models/MenuModel.h"
#include "models/ScheduleModel.h"
#include "navigation/ScreenNavigator.h"
#include "tools/fillPlaceholders.h"
#include "views/screens/ScreenProperty.h"

namespace app {

namespace {

constexpr const char* TITLE = "alert_title_live_scores";
constexpr const char* ACTION = "label_button_scores";
constexpr const char* TEXT_LIVE = "alert_match_live";
constexpr const char* TEXT_WON = "alert_match_won";
constexpr const char* TEXT_ENDED = "alert_match_ended";
constexpr const char* TEXT_FINISHED_HIDDEN = "alert_match_finished_hidden";

std::string surnameOf(const PlayerPtr& player) {
    return player && player->surname ? *player->surname : "?";
}

// Team A is the first player (the first two in a double), team B the rest.
std::string teamName(const Match& match, bool teamA) {
    const std::size_t size = match.players.size();
    // More than two players means a double: with four, half is 2 and the teams are players 0-1 and
    // 2-3; with two, half is 1. With a single player the range of team B is empty and its name
    // falls back to a question mark.
    const std::size_t half = size > 2 ? 2 : 1;
    const std::size_t first = teamA ? 0 : half;
    const std::size_t last = teamA ? std::min(half, size) : size;
    std::string name;
    for (std::size_t i = first; i < last; ++i) {
        name += (i == first ? "" : "/") + surnameOf(match.players[i]);
    }
    return name.empty() ? "?" : name;
}

std::string setsText(const Match& match, bool fromA) {
    std::string text;
    for (const auto& set : match.sets) {
        const int own = fromA ? set.pointsA : set.pointsB;
        const int other = fromA ? set.pointsB : set.pointsA;
        text += (text.empty() ? "" : " ") + std::to_string(own) + ":" + std::to_string(other);
    }
    return text;
}

// Takes Unix seconds, not milliseconds, and compares calendar dates in the local time zone: 23:30
// and 00:30 are an hour apart yet on different days.
bool sameLocalDay(std::int64_t a, std::int64_t b) {
    const auto ta = static_cast<std::time_t>(a);
    const auto tb = static_cast<std::time_t>(b);
    std::tm da{};
    std::tm db{};
    localtime_r(&ta, &da);
    localtime_r(&tb, &db);
    return da.tm_year == db.tm_year && da.tm_mon == db.tm_mon && da.tm_mday == db.tm_mday;
}

// The keys of a match's players, or nothing when they cannot tell who plays: a player
// without a key, or one key twice.
std::optional<std::vector<std::string>> playerKeys(const Match& match) {
    std::vector<std::string> keys;
    for (const auto& player : match.players) {
        const std::string key = player ? Favourites::keyOf(*player) : std::string{};
        if (key.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) {
            return std::nullopt;
        }
        keys.push_back(key);
    }
    return keys;
}

}  // namespace

FavouriteAlerts::~FavouriteAlerts() = default;

bool FavouriteAlerts::isEnabled() {
    // The editors can turn them off for everyone, the fan for herself.
    return Globals::FAVOURITE_ALERTS() && FanSwitches::instance().alerts();
}

std::int64_t FavouriteAlerts::nowMs() {
    auto* platform = &Environment::platform();
    return platform && platform->clock ? platform->clock->wallTimeMs() : 0;
}

bool FavouriteAlerts::isForeground() {
    return Main::isAppRunningInForeground();
}

void FavouriteAlerts::start() {
    if (mStarted) {
        return;
    }
    mStarted = true;
    mComplete =
        ScheduleModel::instance().onComplete([this](const SchedulePtr&) { onScoresComplete(); });
    mFavouritesChange = Favourites::instance().addEventListener(
        Favourites::EVENT_CHANGE, [this](kit::Event&) { reschedule(); });
    // Her alerts or her live rate switched: the timers stop, start or take the new rate.
    mSwitchesChange = FanSwitches::instance().addEventListener(
        FanSwitches::EVENT_CHANGE, [this](kit::Event&) { reschedule(); });
    auto* platform = &Environment::platform();
    if (platform && platform->localNotifications) {
        mChosen =
            platform->localNotifications->onChosen([this](const std::string& id) { onChosen(id); });
        mFailed =
            platform->localNotifications->onFailed([this](const std::string& id) { onFailed(id); });
    }
    if (platform && platform->application) {
        // Main turns its foreground flag first (it listened earlier); a turn of the loop later
        // the rate follows.
        auto later = [this] {
            if (auto* p = &Environment::platform(); p && p->clock) {
                mCheck = p->clock->setTimeout(0, [this] { reschedule(); });
            }
        };
        mActivate = platform->application->onActivate(later);
        mDeactivate = platform->application->onDeactivate(later);
    }
    reschedule();
}

// Works on the last schedule in ScheduleModel and loads nothing itself; with no schedule yet the
// answer is false, which is why onTick() does not require a match before the first load.
bool FavouriteAlerts::hasFavouriteMatchToday() const {
    const SchedulePtr& schedule = ScheduleModel::instance().schedule();
    auto& favourites = Favourites::instance();
    if (!schedule || favourites.entries().empty()) {
        return false;
    }
    const std::int64_t today = nowMs() / 1000;
    for (const auto& day : schedule->days) {
        if (!day || !day->sequence || !day->sequence->date.valid ||
            !sameLocalDay(day->sequence->date.unixSeconds, today)) {
            continue;
        }
        for (const auto& court : day->courts) {
            for (const auto& match : court ? court->matches : std::vector<MatchPtr>{}) {
                if (!match || match->status == Match::STATUS_COMPLETED) {
                    continue;
                }
                for (const auto& player : match->players) {
                    if (player && favourites.contains(*player)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// Zero means no refresh. Otherwise the background rate applies first, whatever the live setting
// says; in the foreground a live rate of 30000 is used only with the fan's faster refresh on, and
// a live rate of 0 or less falls back to 300000.
std::int64_t FavouriteAlerts::currentIntervalMs() const {
    if (!isEnabled() || !hasFavouriteMatchToday()) {
        return 0;
    }
    if (!isForeground()) {
        return BACKGROUND_REFRESH_MS;
    }
    const std::int64_t live = Globals::LIVE_REFRESH_MS();
    return live > 0 && FanSwitches::instance().fastLiveRefresh() ? live : FOREGROUND_FALLBACK_MS;
}

void FavouriteAlerts::reschedule() {
    // Both are dropped before any early return, so turning the alerts off or removing the last
    // favourite also stops what was pending.
    mTimer.reset();
    mCheck.reset();
    auto* platform = &Environment::platform();
    if (!platform || !platform->clock || !isEnabled() || Favourites::instance().entries().empty()) {
        return;
    }
    if (mLastScoresMs < 0) {
        // Nothing of today's scores seen in this run: look once, then decide.
        mCheck = platform->clock->setTimeout(0, [this] { onTick(); });
        return;
    }
    const std::int64_t interval = currentIntervalMs();
    if (interval <= 0) {
        return;
    }
    // In the background no screen reloads the scores: no one to wait for.
    const std::int64_t grace = isForeground() ? GRACE_MS : 0;
    // Counted from the last scores, not from now, so repeated calls do not push the load back.
    // With scores at 1000000, an interval of 300000 and a grace of 1000, a call at 1200000 waits
    // 101000; an overdue load waits 0.
    const std::int64_t due = std::max<std::int64_t>(0, mLastScoresMs + interval + grace - nowMs());
    mTimer = platform->clock->setTimeout(due, [this] { onTick(); });
}

void FavouriteAlerts::onTick() {
    mTimer.reset();
    mCheck.reset();
    auto& model = ScheduleModel::instance();
    const std::int64_t interval = currentIntervalMs();
    // Before the first scores the interval must not hold back the load: it may be 0 simply because
    // no schedule is known.
    const bool seen = mLastScoresMs >= 0;
    if (model.isLoading() || (seen && interval > 0 && nowMs() - mLastScoresMs < interval)) {
        // Someone else is asking, or has just asked: their answer will do.
        if (auto* platform = &Environment::platform(); platform && platform->clock) {
            // Looks again after a second: by then the other load has either finished, and
            // onScoresComplete() has replaced this timer, or the same test is repeated.
            mTimer = platform->clock->setTimeout(GRACE_MS, [this] { onTick(); });
        }
        return;
    }
    // A failed load counts as the attempt, so a dead network is asked at the same rate.
    mLastScoresMs = nowMs();
    Log::info("Keeping the favourites' scores current", this);
    model.load(std::string(ScheduleModel::SCORES));
    reschedule();
}

void FavouriteAlerts::onScoresComplete() {
    auto& model = ScheduleModel::instance();
    const auto& result = model.lastResult();
    // Only the live scores count: another schedule load neither moves mLastScoresMs nor raises
    // alerts.
    if (result.cacheKey != std::string(ScheduleModel::CACHE_PREFIX) + ScheduleModel::SCORES) {
        return;
    }
    mLastScoresMs = nowMs();
    // A reply from the cache still moves the time and the timer, but only a fresh one is compared,
    // so stored scores raise no alert.
    if (result.source == BaseModel::Freshness::Source::Fresh && isEnabled() && model.schedule() &&
        !Favourites::instance().entries().empty()) {
        announceChanges(*model.schedule());
    }
    reschedule();
}

void FavouriteAlerts::announceChanges(const Schedule& schedule) {
    auto& favourites = Favourites::instance();
    auto& ledger = MatchAlertLedger::instance();
    std::set<std::string> seen;
    for (const auto& day : schedule.days) {
        if (!day) {
            continue;
        }
        const std::string sequenceId = day->sequence ? day->sequence->id : std::string{};
        for (const auto& court : day->courts) {
            for (const auto& match : court ? court->matches : std::vector<MatchPtr>{}) {
                // A match listed under several days or courts is handled once, with the first day
                // and court it appears under.
                if (!match || !seen.insert(match->id).second) {
                    continue;
                }
                const bool followed =
                    std::any_of(match->players.begin(), match->players.end(),
                                [&](const PlayerPtr& p) { return p && favourites.contains(*p); });
                if (!followed) {
                    continue;
                }
                const auto keys = playerKeys(*match);
                if (!keys) {
                    Log::error("Match " + match->id + " does not tell its players apart: no alert",
                               this);
                    continue;
                }
                // A match without a favourite is not observed, so its changes of status go
                // unrecorded here until a favourite plays in it.
                const auto change = ledger.observe(match->id, *keys, match->status);
                if (change != MatchAlertLedger::Change::None) {
                    announce(*match, sequenceId, court->name, change);
                }
            }
        }
    }
    ledger.save();
}

std::string FavouriteAlerts::liveText(const Match& match, const std::string& courtName) {
    return fillPlaceholders(Locale::getString(TEXT_LIVE),
                            {teamName(match, true), teamName(match, false), courtName});
}

std::string FavouriteAlerts::finishedText(const Match& match) {
    if (FanSwitches::instance().spoilerSafe()) {
        // Who won is the result too: neither the winner nor the games.
        return fillPlaceholders(Locale::getString(TEXT_FINISHED_HIDDEN),
                                {teamName(match, true), teamName(match, false)});
    }
    int wonA = 0;
    int wonB = 0;
    // Counts sets won: 4:6 3:6 gives wonA 0 and wonB 2. A set with equal points counts for neither
    // team.
    for (const auto& set : match.sets) {
        wonA += set.pointsA > set.pointsB ? 1 : 0;
        wonB += set.pointsB > set.pointsA ? 1 : 0;
    }
    // No winner can be named, as with one set each or no sets at all; both teams are named and the
    // sets are given from A's side.
    if (wonA == wonB) {
        return fillPlaceholders(
            Locale::getString(TEXT_ENDED),
            {teamName(match, true), teamName(match, false), setsText(match, true)});
    }
    // Name and sets are both taken from the winner's side, so 4:6 3:6 reads 6:4 6:3 when B won.
    const bool aWon = wonA > wonB;
    return fillPlaceholders(Locale::getString(TEXT_WON),
                            {teamName(match, aWon), setsText(match, aWon)});
}

void FavouriteAlerts::announce(const Match& match, const std::string& sequenceId,
                               const std::string& courtName, MatchAlertLedger::Change change) {
    const bool live = change == MatchAlertLedger::Change::Live;
    platform::LocalNotification notification;
    // Match id and kind make up the key: match 17 gives favourite-match:17:live and later
    // favourite-match:17:finished, so the two have separate entries in the maps.
    notification.id = ID_PREFIX + match.id + (live ? ":live" : ":finished");
    notification.title = Locale::getString(TITLE);
    notification.body = live ? liveText(match, courtName) : finishedText(match);
    notification.action = Locale::getString(ACTION);
    // Both maps are filled before show(), because onFailed() looks up the body and onChosen() the
    // day by the id alone.
    mDayOfAlert[notification.id] = sequenceId;
    mBodyOfAlert[notification.id] = notification.body;
    Log::info("Favourite alert: " + notification.body, this);
    auto* platform = &Environment::platform();
    if (platform && platform->localNotifications &&
        platform->localNotifications->show(notification)) {
        return;
    }
    onFailed(notification.id);
}

void FavouriteAlerts::onFailed(const std::string& id) {
    const auto body = mBodyOfAlert.find(id);
    // The texts live in memory only, so an id from an earlier run has nothing to show.
    if (body == mBodyOfAlert.end()) {
        return;
    }
    Log::error("No notification centre for the alert: shown in the app", this);
    if (auto* platform = &Environment::platform(); platform && platform->dialogs) {
        platform->dialogs->showToast(body->second);
    }
}

void FavouriteAlerts::onChosen(const std::string& id) {
    if (id.rfind(ID_PREFIX, 0) != 0) {
        return;
    }
    const MenuItemPtr item = MenuModel::instance().firstOfContentType(MenuModel::CONTENT_SCORES);
    if (!item || !ScreenNavigator::hasInstance()) {
        Log::error("No live scores to open for " + id, this);
        return;
    }
    kit::Properties properties;
    const auto day = mDayOfAlert.find(id);
    // The day is optional: an alert from an earlier run, or one whose day has no sequence id,
    // opens the scores without it.
    if (day != mDayOfAlert.end() && !day->second.empty()) {
        kit::setProperty(properties, ScreenProperty::DAY, day->second);
    }
    ScreenNavigator::instance().setMenuItem(item, std::move(properties));
}

}  // namespace app
