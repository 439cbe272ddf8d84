#include "views/popups/MatchSheetPopUp.h"

#include "AppTheme.h"
#include "Log.h"
#include "kit/AnchorLayoutData.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/HorizontalLayout.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/VerticalLayout.h"
#include "managers/Environment.h"
#include "managers/FanSwitches.h"
#include "managers/Locale.h"
#include "managers/Social.h"
#include "platform/CalendarService.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "tools/LocaleDateFormat.h"
#include "tools/MatchCalendar.h"
#include "tools/setAnchorLayoutData.h"
#include "views/controls/CountryFlag.h"
#include "views/renderers/schedule/MatchSingleRenderer.h"

namespace app {

MatchSheetPopUp::MatchSheetPopUp(MatchPtr match, MatchDescription::Context context)
    : mMatch(std::move(match)), mContext(std::move(context)) {}

MatchSheetPopUp::~MatchSheetPopUp() = default;

void MatchSheetPopUp::initialize() {
    BasePopUp::initialize();
    header()->setTitle(mContext.court);
    auto content = std::make_unique<kit::ScrollContainer>();
    auto* layout = content->setLayout(std::make_unique<kit::VerticalLayout>());
    layout->setGap(AppTheme::GAP_LARGE());
    layout->setPadding(AppTheme::GAP_EXTRA_LARGE());
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    content->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    setAnchorLayoutData(*content, 0, 0, 0, 0);
    static_cast<kit::AnchorLayoutData*>(content->layoutData())->setTopAnchorDisplayObject(header());
    mContent = addChild(std::move(content));

    if (const std::string time = timeLine(); !time.empty()) {
        addText(time, AppTheme::STYLE_TEXT_MEDIUM);
    }
    addPlayers();
    addScore();

    mCalendarButton = addButton(Locale::getString(KEY_ADD_CALENDAR));
    mTriggers.emplace_back(mCalendarButton->addEventListener(
        kit::Button::EVENT_TRIGGERED, [this](kit::Event&) { addToCalendar(); }));
    mCalendarText = addText("", AppTheme::STYLE_TEXT_SMALL);
    mShareButton = addButton(Locale::getString(KEY_SHARE));
    mTriggers.emplace_back(mShareButton->addEventListener(kit::Button::EVENT_TRIGGERED,
                                                          [this](kit::Event&) { share(); }));
}

kit::Label* MatchSheetPopUp::addText(const std::string& text, const char* style) {
    auto label = std::make_unique<kit::Label>();
    label->setStyleName(style);
    label->setWordWrap(true);
    label->setText(text);
    return mContent->addChild(std::move(label));
}

kit::Button* MatchSheetPopUp::addButton(const std::string& label) {
    auto button = std::make_unique<kit::Button>();
    button->setStyleName(AppTheme::STYLE_DEFAULT_BUTTON);
    button->setLabel(label);
    return mContent->addChild(std::move(button));
}

std::string MatchSheetPopUp::timeLine() const {
    std::string line;
    if (mContext.day.valid) {
        line = LocaleDateFormat(LocaleDateFormat::Part::Date).format(mContext.day);
    }
    std::string time;
    if (mMatch->follows) {
        time = MatchSingleRenderer::LABEL_FOLLOWS();
    } else if (mMatch->time.valid && mMatch->time.unixSeconds > 0) {
        time = LocaleDateFormat(LocaleDateFormat::Part::Time).format(mMatch->time);
    }
    if (!time.empty()) {
        line += (line.empty() ? "" : " \u00B7 ") + time;
    }
    return line;
}

void MatchSheetPopUp::addPlayers() {
    bool any = false;
    for (const PlayerPtr& player : mMatch->players) {
        if (!player) {
            continue;
        }
        any = true;
        auto row = std::make_unique<kit::LayoutGroup>();
        auto* layout = row->setLayout(std::make_unique<kit::HorizontalLayout>());
        layout->setGap(MatchSingleRenderer::NAMES_BESIDE_FLAG);
        layout->setVerticalAlign(kit::VerticalAlign::Middle);
        auto flag = std::make_unique<CountryFlag>();
        flag->setSize(CountryFlag::SIZE, CountryFlag::SIZE);
        flag->setSource(MatchSingleRenderer::getCountryFlagTexture(player->country.value_or("")));
        row->addChild(std::move(flag));
        auto name = std::make_unique<kit::Label>();
        name->setStyleName(AppTheme::STYLE_TEXT_MEDIUM);
        std::string text = player->surname.value_or("");
        if (player->forename && !player->forename->empty()) {
            text += (text.empty() ? "" : ", ") + *player->forename;
        }
        if (player->country && !player->country->empty()) {
            text += " (" + *player->country + ")";
        }
        name->setText(text);
        row->addChild(std::move(name));
        mContent->addChild(std::move(row));
    }
    if (!any) {
        addText(Locale::getString(KEY_PLAYERS_UNKNOWN), AppTheme::STYLE_TEXT_MEDIUM);
    }
}

void MatchSheetPopUp::addScore() {
    const auto status = MatchDescription::statusOf(*mMatch);
    const std::string sets = MatchDescription::setsLine(*mMatch);
    if (!sets.empty()) {
        mSetsText = addText(sets, AppTheme::STYLE_TEXT_LARGE);
        const bool played =
            mMatch->status == Match::STATUS_LIVE || mMatch->status == Match::STATUS_COMPLETED;
        if (played && !FanSwitches::instance().isResultShown(mMatch->id)) {
            mSetsText->setVisible(false);
            mSetsText->setIncludeInLayout(false);
            mRevealButton = addButton(Locale::getString(MatchSingleRenderer::KEY_RESULT_HIDDEN));
            mTriggers.emplace_back(mRevealButton->addEventListener(
                kit::Button::EVENT_TRIGGERED, [this](kit::Event&) { showResult(); }));
        }
    }
    addText(MatchDescription::statusWords(status), AppTheme::STYLE_TEXT_MEDIUM);
}

void MatchSheetPopUp::showResult() {
    if (!mRevealButton || !mSetsText) {
        return;
    }
    mRevealButton->setVisible(false);
    mRevealButton->setIncludeInLayout(false);
    mSetsText->setVisible(true);
    mSetsText->setIncludeInLayout(true);
    // The row behind shows it as well: one reveal is one match's, wherever she looks.
    FanSwitches::instance().showResult(mMatch->id);
}

void MatchSheetPopUp::addToCalendar() {
    auto* calendar = Environment::platform().calendar;
    if (!calendar) {
        showCalendarMessage(Locale::getString(KEY_CALENDAR_UNAVAILABLE));
        return;
    }
    const MatchEvent event = MatchDescription::calendarEvent(*mMatch, mContext);
    const std::int64_t now = Environment::platform().clock->wallTimeMs() / 1000;
    const std::string text = MatchCalendar::toICalendar(event, now);
    if (text.empty()) {
        Log::warning("The match " + mMatch->id + " has neither a time nor a day: no calendar file");
        showCalendarMessage(
            MatchDescription::fill(Locale::getString(KEY_CALENDAR_FAILED), {{"{error}", ""}}));
        return;
    }
    std::weak_ptr<void> alive = lifetime();
    calendar->addEvent(
        MatchCalendar::fileNameOf(event), text,
        [this, alive](const platform::CalendarService::Result& result) {
            if (alive.expired()) {
                return;
            }
            if (!result.ok) {
                Log::warning("Calendar export failed: " + result.error);
                showCalendarMessage(MatchDescription::fill(Locale::getString(KEY_CALENDAR_FAILED),
                                                           {{"{error}", result.error}}));
                return;
            }
            showCalendarMessage(result.opened || result.savedPath.empty()
                                    ? Locale::getString(KEY_CALENDAR_OPENED)
                                    : MatchDescription::fill(Locale::getString(KEY_CALENDAR_SAVED),
                                                             {{"{path}", result.savedPath}}));
        });
}

void MatchSheetPopUp::showCalendarMessage(std::string message) {
    mCalendarMessage = std::move(message);
    if (mCalendarText) {
        mCalendarText->setText(mCalendarMessage);
    }
}

void MatchSheetPopUp::share() {
    const std::string text =
        MatchDescription::shareText(*mMatch, mContext, FanSwitches::instance().spoilerSafe());
    if (!Social::instance().shareMatch(text)) {
        Log::warning("The match could not be shared: no share sheet");
    }
}

void MatchSheetPopUp::dispose() {
    mTriggers.clear();
    BasePopUp::dispose();
}

}  // namespace app
