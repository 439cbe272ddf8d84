/*
 * Shows a schedule as a horizontally paged list, one page per day, and keeps it up to date. Most
 * triggers only mark the data stale through invalidateData(); draw() starts the load once the
 * screen has transitioned in. A completed load fills the header and the pages, picks the day,
 * scrolls to it and arms the timer, while a failed one goes to mRetry, which loads again without
 * waiting for a draw. The header holds the schedule and the day shown, and both the scroll target
 * after a resize and the reload rate are read from it.
 */
#include "views/screens/ScheduleScreen.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "AppTheme.h"
#include "Globals.h"
#include "Log.h"
#include "Main.h"
#include "controls/Spinner.h"
#include "kit/GroupedList.h"
#include "kit/HorizontalLayout.h"
#include "kit/List.h"
#include "kit/PopUpManager.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "managers/Environment.h"
#include "managers/FanSwitches.h"
#include "managers/Locale.h"
#include "models/ScheduleModel.h"
#include "tools/LocaleDateFormat.h"
#include "tools/MatchDescription.h"
#include "tools/RetryPolicy.h"
#include "tools/fillPlaceholders.h"
#include "tools/setAnchorLayoutData.h"
#include "views/controls/ScheduleHeader.h"
#include "views/popups/MatchSheetPopUp.h"
#include "views/renderers/schedule/MatchSingleRenderer.h"
#include "views/renderers/schedule/ScheduleDayRenderer.h"
#include "views/screens/ScreenProperty.h"

namespace app {

namespace {

// Converts in the device's time zone, so one instant may fall on different calendar days on two
// devices.
std::tm localDate(std::int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

std::int64_t nowUnixSeconds() {
    return Environment::platform().clock->wallTimeMs() / 1000;
}

}  // namespace

ScheduleScreen::ScheduleScreen() : mRetry([this] { refreshSchedule(); }) {}

void ScheduleScreen::dispose() {
    // The request, the subscriptions and the retry hold callbacks that capture this screen, so
    // they are cut before the base class disposes it.
    mRequest.stop();
    mActivate.reset();
    mSwitchesChange.disconnect();
    mTimer.reset();
    mRetry.cancel();
    BaseScreen::dispose();
}

void ScheduleScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* mode = kit::property(properties, ScreenProperty::MODE)) {
        setMode(*mode);
    }
    if (const auto* day = kit::property(properties, ScreenProperty::DAY)) {
        // Only remembered here; the next completed load that brings a schedule uses it up in
        // dayToOpen().
        mOpenDay = *day;
    }
}

// May be called before initialize(): setPageFactory() then does nothing, and initialize() calls it
// again with the mode set here. Setting the same mode again costs no reload.
void ScheduleScreen::setMode(const std::string& mode) {
    if (mode == mMode) {
        return;
    }
    mMode = mode;
    setPageFactory();
    invalidateData();
}

void ScheduleScreen::setPageFactory() {
    if (!mDayList) {
        return;
    }
    // Only the live scores show score cells.
    const bool scores = mMode == ScheduleModel::SCORES;
    // The factory copies scores, so a change of mode needs a new factory. A page made before the
    // screen has a width gets its width later from layoutPages().
    mDayList->setItemRendererFactory([this, scores] {
        auto page = std::make_unique<ScheduleDayRenderer>(scores);
        if (width() > 0) {
            page->setWidth(width());
        }
        return page;
    });
}

// Compares day, month and year and not seconds, so the hour a day of play starts at does not
// matter. With days on the 3rd, 4th and 6th, the 4th gives index 1, while the 5th matches nothing
// and gives the last index, 2. A date before the first day also gives the last index. Days without
// a valid date are passed over but still count in the index.
int ScheduleScreen::todayIndex(const Schedule& schedule, std::int64_t nowUnixSeconds) {
    if (schedule.days.empty()) {
        return 0;
    }
    const std::tm today = localDate(nowUnixSeconds);
    for (std::size_t i = 0; i < schedule.days.size(); ++i) {
        const auto& day = schedule.days[i];
        if (!day || !day->sequence || !day->sequence->date.valid) {
            continue;
        }
        const std::tm date = localDate(day->sequence->date.unixSeconds);
        if (date.tm_mday == today.tm_mday && date.tm_mon == today.tm_mon &&
            date.tm_year == today.tm_year) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(schedule.days.size()) - 1;
}

int ScheduleScreen::day() const {
    return mHeader ? mHeader->day() : 0;
}

void ScheduleScreen::initialize() {
    BaseScreen::initialize();
    const bool tablet = Environment::isTablet();

    auto header = std::make_unique<ScheduleHeader>(navigation());
    setAnchorLayoutData(*header, 0, 0, kit::AnchorLayoutData::UNSET, 0);
    header->setVisible(tablet);
    mHeader = addChild(std::move(header));
    mPrevious = mHeader->addEventListener(ScheduleHeader::EVENT_PREVIOUS_DAY,
                                          [this](kit::Event&) { stepDay(-1); });
    mNext = mHeader->addEventListener(ScheduleHeader::EVENT_NEXT_DAY,
                                      [this](kit::Event&) { stepDay(1); });

    auto list = std::make_unique<kit::List>();
    auto layout = std::make_unique<kit::HorizontalLayout>();
    layout->setVerticalAlign(kit::VerticalAlign::Justify);
    list->setLayout(std::move(layout));
    list->setSnapToPages(true);
    list->setIsSelectable(false);
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::On);
    list->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    list->setHorizontalScrollBarFactory(nullptr);
    list->setVerticalScrollBarFactory(nullptr);
    list->setVisible(false);
    setAnchorLayoutData(*list, 0, 0, 0, 0);
    // The freshness line does not exist yet; once it does, the list is anchored below it instead.
    static_cast<kit::AnchorLayoutData*>(list->layoutData())->setTopAnchorDisplayObject(mHeader);
    mDayList = addChild(std::move(list));
    // Its room is kept from the start, so the list never moves when the line gets its text.
    auto freshness = std::make_unique<kit::TextBlockTextRenderer>();
    freshness->setStyleName(AppTheme::STYLE_TEXT_SMALL);
    freshness->setTouchable(false);
    freshness->setHeight(FRESHNESS_HEIGHT);
    setAnchorLayoutData(*freshness, AppTheme::GAP_EXTRA_SMALL, kit::AnchorLayoutData::UNSET,
                        kit::AnchorLayoutData::UNSET,
                        tablet ? AppTheme::GAP_LARGE() : AppTheme::GAP_SMALL);
    static_cast<kit::AnchorLayoutData*>(freshness->layoutData())
        ->setTopAnchorDisplayObject(mHeader);
    mFreshness = addChild(std::move(freshness));
    static_cast<kit::AnchorLayoutData*>(mDayList->layoutData())
        ->setTopAnchorDisplayObject(mFreshness);
    setPageFactory();
    mScrollComplete =
        mDayList->addEventListener(kit::Scroller::EVENT_SCROLL_COMPLETE, [this](kit::Event&) {
            // The header changes its day only when the scroll has ended, so day() still gives the
            // old day during a swipe. It has to be set before the rate is checked, because
            // refreshIntervalMs() reads it.
            mHeader->setDay(mDayList->horizontalPageIndex());
            // Another day may have no match under way, or one: the rate follows the day shown.
            rearmIfRateChanged();
        });
    mSwitchesChange = FanSwitches::instance().addEventListener(
        FanSwitches::EVENT_CHANGE, [this](kit::Event&) { rearmIfRateChanged(); });
    mRefresh = mDayList->addEventListener(ScheduleDayRenderer::EVENT_REFRESH,
                                          [this](kit::Event&) { invalidateData(); });
    mMatchTap =
        mDayList->addEventListener(MatchSingleRenderer::EVENT_MATCH_TAP, [this](kit::Event& event) {
            // The pointer form of any_cast gives null for data of another type instead of
            // throwing, so such an event is ignored, as is a null match.
            if (const auto* match = std::any_cast<MatchPtr>(&event.data()); match && *match) {
                openMatchSheet(*match);
            }
        });

    // What a completed schedule without a single day shows instead of a blank page.
    auto empty = std::make_unique<kit::TextBlockTextRenderer>();
    empty->setStyleName(AppTheme::STYLE_TEXT_MEDIUM);
    empty->setText(Locale::getString(LABEL_EMPTY));
    empty->setVisible(false);
    empty->setTouchable(false);
    setAnchorLayoutData(*empty, AppTheme::GAP_EXTRA_LARGE(), kit::AnchorLayoutData::UNSET,
                        kit::AnchorLayoutData::UNSET, kit::AnchorLayoutData::UNSET, 0);
    static_cast<kit::AnchorLayoutData*>(empty->layoutData())->setTopAnchorDisplayObject(mHeader);
    mEmptyText = addChild(std::move(empty));

    auto spinner = std::make_unique<Spinner>();
    setAnchorLayoutData(*spinner, 0, 0, 0, 0);
    mSpinner = addChild(std::move(spinner));
    mSpinner->start();

    mActivate = Environment::platform().application->onActivate([this] { invalidateData(); });
}

void ScheduleScreen::onTransitionedIn() {
    invalidateData();
}

// The kit's flag asks for a draw, while mIsDataInvalid outlasts draws that come before the screen
// has transitioned in. Several calls before the next draw lead to a single load.
void ScheduleScreen::invalidateData() {
    mIsDataInvalid = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void ScheduleScreen::draw() {
    if (isInvalid(INVALIDATION_FLAG_SIZE)) {
        layoutPages();
    }
    BaseScreen::draw();
    if (mIsDataInvalid && isTransitionedIn()) {
        // Cleared before the load starts, so that an invalidation arriving from then on is kept
        // for a later draw.
        mIsDataInvalid = false;
        refreshSchedule();
    }
    if (mScrollToDayPending) {
        mScrollToDayPending = false;
        // The list must have laid out its pages before a page index can be turned into a position.
        // The target is the header's day, because the list's own page index may be off after a
        // change of width.
        mDayList->validate();
        mDayList->scrollToPageIndex(mHeader->day(), -1, 0);
    }
}

void ScheduleScreen::layoutPages() {
    const double pageWidth = width();
    // Written as a negation so that NaN is turned away along with zero and negative widths.
    if (!(pageWidth > 0)) {
        return;
    }
    // Giving the list its data again is costly and moves the pages, so a change of height alone
    // stops here.
    if (pageWidth == mPageWidth) {
        return;
    }
    mPageWidth = pageWidth;
    mDayList->setPageWidth(pageWidth);
    for (std::size_t i = 0; i < mDayList->itemCount(); ++i) {
        if (auto* page = mDayList->itemToItemRenderer(static_cast<int>(i))) {
            page->setWidth(pageWidth);
        }
    }
    // The list measures its pages anew only for new data; the same days are that too.
    if (mDayList->itemCount() > 0) {
        mDayList->setDataProvider(mDayList->dataProvider());
    }
    // Turning the device keeps the day: the pages are as wide as the screen again.
    mScrollToDayPending = isTransitionedIn() && mDayList->visible();
}

void ScheduleScreen::refreshSchedule() {
    // No timer runs during a load; onScheduleComplete() arms the next one.
    mTimer.reset();
    // A reload over content already shown goes unnoticed: no spinner, nothing hidden.
    if (!mHasShown) {
        mSpinner->setVisible(true);
        mSpinner->start();
        mHeader->setVisible(Environment::isTablet());
        mDayList->setVisible(false);
        mEmptyText->setVisible(false);
    }
    mRequest.load<ScheduleModel>(
        mMode, [this](const SchedulePtr&) { onScheduleComplete(); }, [this] { onScheduleError(); });
}

void ScheduleScreen::onScheduleComplete() {
    mRetry.succeeded();
    mSpinner->stop();
    mSpinner->setVisible(false);
    // The schedule is read from the model and not from the callback's argument, and it may be
    // null: the header then gets null, the list gets no pages and the empty text shows.
    const SchedulePtr& schedule = ScheduleModel::instance().schedule();
    const int today = schedule ? dayToOpen(*schedule) : 0;
    mHeader->setSchedule(schedule);
    mHeader->setDay(today);
    mHeader->setVisible(true);
    showFreshness();
    // Pages are updated in place only when content is already shown and the days are the same.
    // Otherwise the list is filled from scratch, and only this path changes whether the empty text
    // is visible.
    if (!(mHasShown && schedule && updatePagesInPlace(*schedule))) {
        std::vector<std::any> pages;
        if (schedule) {
            pages.reserve(schedule->days.size());
            for (const auto& day : schedule->days) {
                pages.emplace_back(day);
            }
        }
        mEmptyText->setVisible(pages.empty());
        mDayList->setDataProvider(std::move(pages));
    }
    mHasShown = true;
    mDayList->setVisible(true);
    // Screen and list are laid out first, so that the pages exist with their sizes before the list
    // scrolls to the day and the pages to their kept positions.
    validate();
    mDayList->validate();
    mDayList->scrollToPageIndex(today, -1, 0);
    restorePagePositions();
    // Comes last because the interval depends on the schedule and the day given to the header
    // above.
    armTimer();
}

int ScheduleScreen::dayToOpen(const Schedule& schedule) {
    // Taking the wish out empties mOpenDay, so it counts for one schedule only, even if no day has
    // that id; today is opened then. An empty wish skips the search.
    const std::string wanted = std::exchange(mOpenDay, std::string{});
    for (std::size_t i = 0; !wanted.empty() && i < schedule.days.size(); ++i) {
        const auto& day = schedule.days[i];
        if (day && day->sequence && day->sequence->id == wanted) {
            return static_cast<int>(i);
        }
    }
    return todayIndex(schedule, nowUnixSeconds());
}

// The first loop only compares, so a false result leaves the list untouched. Shown days A, B, C
// against new days A, C, B fail at index 1, since ids must match in order and number. Only then
// are the scroll positions noted and the new days handed over.
bool ScheduleScreen::updatePagesInPlace(const Schedule& schedule) {
    const auto& shown = mDayList->dataProvider();
    if (shown.size() != schedule.days.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto* old = std::any_cast<ScheduleDayPtr>(&shown[i]);
        const auto& now = schedule.days[i];
        if (!old || !*old || !now || !(*old)->sequence || !now->sequence ||
            (*old)->sequence->id != now->sequence->id) {
            return false;
        }
    }
    // The list hands its pages out anew: where each day's page stood goes with the day.
    mKeptPositions.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto* old = std::any_cast<ScheduleDayPtr>(&shown[i]);
        // A day without a page renderer at this moment gives null and has no position noted.
        if (auto* page = dynamic_cast<ScheduleDayRenderer*>(
                mDayList->itemToItemRenderer(static_cast<int>(i)))) {
            mKeptPositions[(*old)->sequence->id] = page->list()->verticalScrollPosition();
        }
    }
    std::vector<std::any> pages(schedule.days.begin(), schedule.days.end());
    mDayList->setDataProvider(std::move(pages));
    return true;
}

void ScheduleScreen::restorePagePositions() {
    const auto& days = mDayList->dataProvider();
    // The map is empty unless updatePagesInPlace() has just filled it, so after a fresh fill the
    // loop ends at once.
    for (std::size_t i = 0; i < days.size() && !mKeptPositions.empty(); ++i) {
        const auto* day = std::any_cast<ScheduleDayPtr>(&days[i]);
        auto* page =
            dynamic_cast<ScheduleDayRenderer*>(mDayList->itemToItemRenderer(static_cast<int>(i)));
        if (!page || !day || !*day || !(*day)->sequence) {
            continue;
        }
        const auto kept = mKeptPositions.find((*day)->sequence->id);
        if (kept != mKeptPositions.end()) {
            // The page's list takes in its new rows first, so that the old position is applied to
            // the new content.
            page->list()->validate();
            page->list()->scrollToPosition(0, kept->second, 0);
        }
    }
    // Positions belong to one reload; left here, they could be applied after a later one.
    mKeptPositions.clear();
}

void ScheduleScreen::showFreshness() {
    const auto& result = ScheduleModel::instance().lastResult();
    static const LocaleDateFormat TIME(LocaleDateFormat::Part::Time);
    const bool offline = result.source == BaseModel::Freshness::Source::Stored;
    // Without a time of receipt, a stored copy is still marked as offline, and any other source
    // leaves the line blank.
    if (result.receivedMs <= 0) {
        mFreshness->setText(offline ? Locale::getString(LABEL_OFFLINE_UNKNOWN) : std::string{});
        return;
    }
    const std::string time = TIME.format(DateTime::fromUnixSeconds(result.receivedMs / 1000));
    mFreshness->setText(
        fillPlaceholders(Locale::getString(offline ? LABEL_OFFLINE : LABEL_UPDATED), {time}));
}

// Every condition must hold for the live rate; otherwise the ordinary interval applies. With a
// live rate of 30000, a day with one live match gives 30000, and swiping to a day without any
// gives 300000. A live rate of zero or less turns the faster refresh off.
std::int64_t ScheduleScreen::refreshIntervalMs() const {
    const std::int64_t live = Globals::LIVE_REFRESH_MS();
    const SchedulePtr& schedule = mHeader ? mHeader->schedule() : nullptr;
    if (mMode != ScheduleModel::SCORES || live <= 0 || !schedule ||
        !Main::isAppRunningInForeground() || !FanSwitches::instance().fastLiveRefresh()) {
        return AUTO_REFRESH_INTERVAL;
    }
    const int shown = day();
    // The header's day may lie outside the schedule, as with index 0 and no days, so it is checked
    // before use.
    if (shown < 0 || static_cast<std::size_t>(shown) >= schedule->days.size() ||
        !schedule->days[static_cast<std::size_t>(shown)]) {
        return AUTO_REFRESH_INTERVAL;
    }
    for (const auto& court : schedule->days[static_cast<std::size_t>(shown)]->courts) {
        // A null court counts as one without matches; the loop keeps the temporary vector alive
        // while it runs.
        for (const auto& match : court ? court->matches : std::vector<MatchPtr>{}) {
            if (match && match->status == Match::STATUS_LIVE) {
                return live;
            }
        }
    }
    return AUTO_REFRESH_INTERVAL;
}

void ScheduleScreen::armTimer() {
    mTimer.reset();
    // The interval is remembered so that rearmIfRateChanged() can tell whether the running timer
    // is still right.
    mTimerIntervalMs = refreshIntervalMs();
    mTimer = Environment::platform().clock->setInterval(mTimerIntervalMs, [this] { onTimer(); });
}

void ScheduleScreen::rearmIfRateChanged() {
    // Rearming starts the wait from the beginning, so at an unchanged rate the timer is left
    // alone; otherwise each swipe would put the reload off. With no timer running, a load is due
    // or under way, and its completion arms one.
    if (mTimer.active() && refreshIntervalMs() != mTimerIntervalMs) {
        armTimer();
    }
}

void ScheduleScreen::onScheduleError() {
    // No message: the next load starts at once, the spinner turning and no timer running;
    // while the loads keep failing, each further one waits a second, so that a dead network
    // is not asked a thousand times a second.
    mTimer.reset();
    mRetry.failed();
}

void ScheduleScreen::onTimer() {
    Log::info("Auto refreshing schedule", this);
    // The interval would fire again by itself; dropping it leaves the next one to the completed
    // load.
    mTimer.reset();
    invalidateData();
}

// The match must not be null; the tap listener checks that. Without a schedule the sheet opens
// with an empty context.
void ScheduleScreen::openMatchSheet(const MatchPtr& match) {
    // The end of a swipe to the next day is not a tap on the row it ended over.
    if (!stage() || mDayList->isScrolling()) {
        return;
    }
    const SchedulePtr& schedule = ScheduleModel::instance().schedule();
    auto context =
        schedule ? MatchDescription::contextOf(*schedule, *match) : MatchDescription::Context{};
    kit::PopUpManager::forStage(*stage()).addPopUp(
        std::make_unique<MatchSheetPopUp>(match, std::move(context)), false, false);
}

void ScheduleScreen::stepDay(int step) {
    const int page = mDayList->horizontalPageIndex();
    const int target = page + step;
    // Stops at both ends: with 5 pages, a step of 1 from page 4 gives 5, which is above 4, and
    // nothing happens. Otherwise the header follows when the scroll completes.
    if (target < 0 || target > mDayList->horizontalPageCount() - 1) {
        return;
    }
    mDayList->scrollToPageIndex(target, -1);
}

}  // namespace app
