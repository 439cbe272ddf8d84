#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "kit/Connection.h"
#include "models/PendingRequest.h"
#include "models/vo/Schedule.h"
#include "platform/Subscription.h"
#include "tools/RetryPolicy.h"
#include "views/screens/BaseScreen.h"

namespace kit {
class List;
class TextBlockTextRenderer;
}  // namespace kit

namespace app {

class ScheduleHeader;
class Spinner;

// The order of play or the live scores, one day of play per page. It opens on today's day
// (or the last one), reloads every five minutes, when the app comes back to the foreground
// and when a page is pulled down, and every completed load shows today again.
class ScheduleScreen : public BaseScreen {
public:
    static constexpr const char* ID = "scheduleScreen";
    static constexpr std::int64_t AUTO_REFRESH_INTERVAL = 300000;
    static constexpr const char* LABEL_EMPTY = "label_schedule_empty";
    // The freshness line (beyond what the backend describes): when the copy shown came.
    static constexpr const char* LABEL_UPDATED = "label_schedule_updated";
    static constexpr const char* LABEL_OFFLINE = "label_schedule_offline";
    static constexpr const char* LABEL_OFFLINE_UNKNOWN = "label_schedule_offline_unknown";
    static constexpr double FRESHNESS_HEIGHT = 22;

    ScheduleScreen();

    const std::string& mode() const { return mMode; }
    void setMode(const std::string& mode);
    bool isHeaderHidden() const override { return true; }

    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

    // The day shown (also after a swipe, once the scroll has ended).
    int day() const;
    bool isAutoRefreshRunning() const { return mTimer.active(); }
    Spinner* spinner() const { return mSpinner; }
    ScheduleHeader* scheduleHeader() const { return mHeader; }
    kit::List* dayList() const { return mDayList; }
    kit::TextBlockTextRenderer* emptyText() const { return mEmptyText; }
    kit::TextBlockTextRenderer* freshnessText() const { return mFreshness; }
    // How long the running timer waits between reloads: the live rate while the day shown of
    // the live scores has a match under way (and the fan keeps the faster refresh on), the
    // ordinary one otherwise.
    std::int64_t refreshIntervalMs() const;

    // Today's day of play in the device's local time, else the last day; 0 without days.
    static int todayIndex(const Schedule& schedule, std::int64_t nowUnixSeconds);

protected:
    void initialize() override;
    void draw() override;
    void onTransitionedIn() override;

private:
    void invalidateData();
    void refreshSchedule();
    void onScheduleComplete();
    void onScheduleError();
    void onTimer();
    void stepDay(int step);
    void armTimer();
    void rearmIfRateChanged();
    void showFreshness();
    // Gives the pages the new days where they are the days already shown: rows change in
    // place and every page keeps its place. False when the days differ.
    bool updatePagesInPlace(const Schedule& schedule);
    int dayToOpen(const Schedule& schedule);
    void restorePagePositions();
    void layoutPages();
    void setPageFactory();
    void openMatchSheet(const MatchPtr& match);

    std::string mMode = "schedule";
    bool mIsDataInvalid = false;
    bool mScrollToDayPending = false;
    double mPageWidth = 0;
    Spinner* mSpinner = nullptr;
    ScheduleHeader* mHeader = nullptr;
    kit::List* mDayList = nullptr;
    kit::TextBlockTextRenderer* mEmptyText = nullptr;
    kit::TextBlockTextRenderer* mFreshness = nullptr;
    // Content is on the screen: a reload then shows no spinner over it.
    bool mHasShown = false;
    // A day of play the screen was asked to open on (a sequence id), for its first load only.
    std::string mOpenDay;
    std::int64_t mTimerIntervalMs = 0;
    // Where each day's page was scrolled to before a reload, by sequence id.
    std::map<std::string, double> mKeptPositions;
    platform::Subscription mTimer;
    RetryPolicy mRetry;
    platform::Subscription mActivate;
    PendingRequest mRequest;
    kit::ScopedConnection mPrevious;
    kit::ScopedConnection mNext;
    kit::ScopedConnection mScrollComplete;
    kit::ScopedConnection mRefresh;
    kit::ScopedConnection mMatchTap;
    kit::ScopedConnection mSwitchesChange;
};

}  // namespace app
