#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/Connection.h"
#include "kit/LayoutGroup.h"
#include "models/vo/Schedule.h"

namespace kit {
class Button;
class Header;
}  // namespace kit

namespace app {

class Navigation;

class LocaleDateFormat;

// The bar above the day pages: the shown day's date as its title, and buttons labelled with
// the dates of the day before and after. On the first day the left button closes the screen.
class ScheduleHeader : public kit::LayoutGroup {
public:
    static constexpr std::string_view EVENT_PREVIOUS_DAY = "previousDay";
    static constexpr std::string_view EVENT_NEXT_DAY = "nextDay";

    explicit ScheduleHeader(Navigation& navigation);
    ~ScheduleHeader() override;

    const SchedulePtr& schedule() const { return mSchedule; }
    void setSchedule(SchedulePtr schedule);
    int day() const { return mDay; }
    void setDay(int day);

    kit::Header* header() const { return mHeader; }
    kit::Button* previousButton() const { return mPrevious; }
    kit::Button* nextButton() const { return mNext; }

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void makeRoomForTheDate();
    std::string dateOfDay(int index) const;
    void onPrevious();

    Navigation& mNavigation;
    SchedulePtr mSchedule;
    int mDay = 0;
    bool mIsTablet = false;
    std::unique_ptr<LocaleDateFormat> mDateFormat;
    kit::Header* mHeader = nullptr;
    kit::Button* mPrevious = nullptr;
    kit::Button* mNext = nullptr;
    kit::ScopedConnection mPreviousTriggered;
    kit::ScopedConnection mNextTriggered;
};

}  // namespace app
