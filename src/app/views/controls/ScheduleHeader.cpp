/*
 * Shows the date of the current day between two buttons that carry the dates of its neighbours.
 * setSchedule() and setDay() store their value and mark the data invalid; draw() then derives
 * titles, labels and visibility from both. The buttons do not change the day themselves: they
 * dispatch events, and mDay moves only when setDay() is called. On the first day the left button
 * leaves the screen instead.
 */
#include "views/controls/ScheduleHeader.h"

#include "AppTheme.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/access/Accessible.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "managers/Navigation.h"
#include "tools/LocaleDateFormat.h"

namespace app {

ScheduleHeader::ScheduleHeader(Navigation& navigation)
    : mNavigation(navigation),
      mIsTablet(Environment::isTablet()),
      mDateFormat(std::make_unique<LocaleDateFormat>(LocaleDateFormat::Part::Date)) {}

ScheduleHeader::~ScheduleHeader() = default;

void ScheduleHeader::dispose() {
    mPreviousTriggered.disconnect();
    mNextTriggered.disconnect();
    kit::LayoutGroup::dispose();
}

void ScheduleHeader::initialize() {
    auto header = std::make_unique<kit::Header>();
    // Only the tablet's bar gets this style and the extra room for the status bar.
    if (mIsTablet) {
        header->setStyleName(AppTheme::STYLE_TABLET_HEADER);
        header->setUseExtraPaddingForOSStatusBar(true);
    }
    auto previous = std::make_unique<kit::Button>();
    previous->setStyleName(AppTheme::STYLE_BACK_BUTTON);
    // Before a schedule arrives, a tablet already offers the way back, while a phone shows no
    // button.
    previous->setVisible(mIsTablet);
    // The pointers are taken before the buttons move into the header, which owns them from then
    // on.
    mPrevious = previous.get();
    mPreviousTriggered = previous->addEventListener(kit::Button::EVENT_TRIGGERED,
                                                    [this](kit::Event&) { onPrevious(); });
    auto next = std::make_unique<kit::Button>();
    next->setStyleName(AppTheme::STYLE_FOWARD_BUTTON);
    next->setVisible(false);
    mNext = next.get();
    mNextTriggered = next->addEventListener(
        kit::Button::EVENT_TRIGGERED, [this](kit::Event&) { dispatchEventWith(EVENT_NEXT_DAY); });
    kit::Header::Items left;
    left.push_back(std::move(previous));
    header->setLeftItems(std::move(left));
    kit::Header::Items right;
    right.push_back(std::move(next));
    header->setRightItems(std::move(right));
    mHeader = addChild(std::move(header));
}

void ScheduleHeader::setSchedule(SchedulePtr schedule) {
    if (schedule == mSchedule) {
        return;
    }
    mSchedule = std::move(schedule);
    invalidate(INVALIDATION_FLAG_DATA);
}

void ScheduleHeader::setDay(int day) {
    if (day == mDay) {
        return;
    }
    mDay = day;
    invalidate(INVALIDATION_FLAG_DATA);
}

std::string ScheduleHeader::dateOfDay(int index) const {
    // Empty for an index outside the schedule, a missing day or a day without a sequence, so
    // callers may pass a neighbour's index unchecked.
    if (!mSchedule || index < 0 || static_cast<std::size_t>(index) >= mSchedule->days.size()) {
        return {};
    }
    const auto& day = mSchedule->days[static_cast<std::size_t>(index)];
    if (!day || !day->sequence) {
        return {};
    }
    return mDateFormat->format(day->sequence->date);
}

void ScheduleHeader::onPrevious() {
    // The same boundary as `first` in draw(): where the button has no date, it closes the screen.
    if (mDay < 1) {
        mNavigation.popScreen();
        return;
    }
    dispatchEventWith(EVENT_PREVIOUS_DAY);
}

// Larger text can leave the day's date no room between its neighbours' dates: the arrows then
// go on alone, and the day's date shows whole.
void ScheduleHeader::makeRoomForTheDate() {
    if (!(Environment::textScale() > Environment::MIN_TEXT_SCALE) || mHeader->titleFits()) {
        return;
    }
    // With both labels already empty there is no more room to win, and another layout would change
    // nothing.
    if (mPrevious->label().empty() && mNext->label().empty()) {
        return;
    }
    mPrevious->setLabel("");
    mNext->setLabel("");
    // The buttons take their smaller size first; the header is then laid out again around them.
    mPrevious->validate();
    mNext->validate();
    mHeader->invalidate(INVALIDATION_FLAG_SIZE);
    mHeader->validate();
}

void ScheduleHeader::draw() {
    if (isInvalid(INVALIDATION_FLAG_DATA) && mSchedule) {
        const int count = static_cast<int>(mSchedule->days.size());
        // A schedule without days has no date to show, and nowhere to step to.
        mHeader->setTitle(dateOfDay(mDay));
        // With three days, day 0 has no date on the left and day 1 on the right; day 2 has day 1
        // on the left and no next button.
        const bool first = mDay <= 0;
        mPrevious->setLabel(first ? "" : dateOfDay(mDay - 1));
        // On the first day the left button closes the screen.
        mPrevious->accessible().setName(first ? Locale::getString("accessibility_back")
                                              : dateOfDay(mDay - 1));
        // On a phone the button disappears on the first day; a tablet keeps it, without a date, as
        // the way out.
        mPrevious->setVisible(!first || mIsTablet);
        const bool hasNext = count > 1 && mDay < count - 1;
        mNext->setLabel(hasNext ? dateOfDay(mDay + 1) : "");
        mNext->setVisible(hasNext);
    }
    mHeader->setWidth(width());
    // The header is validated before makeRoomForTheDate() asks whether the title fits, and
    // measured last, since that step may lay it out again.
    mHeader->validate();
    makeRoomForTheDate();
    saveMeasurements(mHeader->width(), mHeader->height());
}

}  // namespace app
