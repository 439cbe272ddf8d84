#pragma once

#include <cstdint>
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
    platform::Subscription mTimer;
    RetryPolicy mRetry;
    platform::Subscription mActivate;
    PendingRequest mRequest;
    kit::ScopedConnection mPrevious;
    kit::ScopedConnection mNext;
    kit::ScopedConnection mScrollComplete;
    kit::ScopedConnection mRefresh;
    kit::ScopedConnection mMatchTap;
};

}  // namespace app
