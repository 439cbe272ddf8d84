/*
 * Builds a scrolling sheet for one match, from its time and players down to the calendar and share
 * buttons. initialize() adds the rows once, in the order they are shown; afterwards only labels
 * and visibility change. Visibility goes together with includeInLayout, so that a hidden row
 * leaves no gap. Changes come from the button listeners in mTriggers, from the favourites store
 * and from the calendar service's reply, which may arrive after the sheet has gone.
 */
#include "views/popups/MatchSheetPopUp.h"

#include <algorithm>

#include "AppTheme.h"
#include "Log.h"
#include "kit/AnchorLayoutData.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/HorizontalLayout.h"
#include "kit/HorizontalLayoutData.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/VerticalLayout.h"
#include "managers/Environment.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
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

// The match must not be null: the methods read it without a check.
MatchSheetPopUp::MatchSheetPopUp(MatchPtr match, MatchDescription::Context context)
    : mMatch(std::move(match)), mContext(std::move(context)) {}

MatchSheetPopUp::~MatchSheetPopUp() = default;

void MatchSheetPopUp::initialize() {
    // Comes first because it creates the header that is used right below.
    BasePopUp::initialize();
    header()->setTitle(mContext.court);
    auto content = std::make_unique<kit::ScrollContainer>();
    auto* layout = content->setLayout(std::make_unique<kit::VerticalLayout>());
    layout->setGap(AppTheme::GAP_LARGE());
    layout->setPadding(AppTheme::GAP_EXTRA_LARGE());
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    content->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    setAnchorLayoutData(*content, 0, 0, 0, 0);
    // Ties the top of the content to the header instead of the page's edge, so that the rows start
    // below it. The cast counts on the anchor data set one line earlier.
    static_cast<kit::AnchorLayoutData*>(content->layoutData())->setTopAnchorDisplayObject(header());
    mContent = addChild(std::move(content));

    // A match with neither day nor time gets no label, as an empty one would still take up a gap.
    if (const std::string time = timeLine(); !time.empty()) {
        addText(time, AppTheme::STYLE_TEXT_MEDIUM);
    }
    addPlayers();
    addScore();

    addFollowButtons();
    mCalendarButton = addButton(Locale::getString(KEY_ADD_CALENDAR));
    mTriggers.emplace_back(mCalendarButton->addEventListener(
        kit::Button::EVENT_TRIGGERED, [this](kit::Event&) { addToCalendar(); }));
    // Added now, though empty, to hold its place between the calendar and share buttons.
    mCalendarText = addText("", AppTheme::STYLE_TEXT_SMALL);
    // Until an export says something, it takes no room (nor a second gap between buttons).
    mCalendarText->setVisible(false);
    mCalendarText->setIncludeInLayout(false);
    mShareButton = addButton(Locale::getString(KEY_SHARE));
    mTriggers.emplace_back(mShareButton->addEventListener(kit::Button::EVENT_TRIGGERED,
                                                          [this](kit::Event&) { share(); }));
}

// Appends to mContent, so it can be called only once that exists. The container owns the label;
// the returned pointer is for later changes.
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
    // "Follow" and a long name may need two lines in larger text.
    button->setLabelFactory([] {
        auto text = std::make_unique<kit::TextBlockTextRenderer>();
        text->setWordWrap(true);
        return text;
    });
    button->setLabel(label);
    return mContent->addChild(std::move(button));
}

// Joins the day and the time, either of which may be missing: the separator appears only between
// two parts, and with neither the result is empty.
std::string MatchSheetPopUp::timeLine() const {
    std::string line;
    if (mContext.day.valid) {
        line = LocaleDateFormat(LocaleDateFormat::Part::Date).format(mContext.day);
    }
    std::string time;
    // A match that follows another shows those words even if it carries a time. Otherwise a time
    // of 0 seconds counts as none, so it is not printed as a clock time.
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
        // Empty places in the list are skipped. If nothing but such places is found, a single line
        // says that the players are not known.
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
        // A long double-barrelled name in larger text: wrapped beside the flag, never cut.
        name->setWordWrap(true);
        name->setLayoutData(std::make_unique<kit::HorizontalLayoutData>(100));
        // Surname "Smith", forename "Anna" and country "GBR" give "Smith, Anna (GBR)"; without the
        // surname the comma goes too, leaving "Anna (GBR)".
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
    // Without a sets line there is neither a score label nor a reveal button, only the status
    // words.
    if (!sets.empty()) {
        mSetsText = addText(sets, AppTheme::STYLE_TEXT_LARGE);
        const bool played =
            mMatch->status == Match::STATUS_LIVE || mMatch->status == Match::STATUS_COMPLETED;
        // A score that may give away the result is built but hidden, and the button stands in for
        // it. showResult() then has only to swap the two, and the score appears in its proper
        // place.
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

namespace {

// What a follow button calls her: her name as the sheet says it, with her forename when
// another player of the match goes by the same name (sisters in a double).
std::string callName(const Player& player, const std::vector<PlayerPtr>& players) {
    const std::string name = MatchDescription::shortName(player);
    // The longer form needs both names; with one missing, the short name has to do even if it is
    // shared.
    if (!player.forename || player.forename->empty() || !player.surname ||
        player.surname->empty()) {
        return name;
    }
    const std::string key = Favourites::keyOf(player);
    // Entries with her own key are passed over, so a player listed twice does not clash with
    // herself. If a second player with another key also has the short name "Smith", the button
    // says "Anna Smith".
    const bool shared = std::any_of(players.begin(), players.end(), [&](const PlayerPtr& other) {
        return other && Favourites::keyOf(*other) != key &&
               MatchDescription::shortName(*other) == name;
    });
    return shared ? *player.forename + " " + *player.surname : name;
}

}  // namespace

void MatchSheetPopUp::addFollowButtons() {
    std::vector<std::string> keys;
    for (const PlayerPtr& player : mMatch->players) {
        // A missing player yields an empty key, which the test below turns away before the pointer
        // is used.
        const std::string key = player ? Favourites::keyOf(*player) : std::string{};
        // A key the store would refuse could never be followed: no button that does nothing.
        if (key.empty() || key.size() > Favourites::MAX_ID_BYTES ||
            std::find(keys.begin(), keys.end(), key) != keys.end()) {
            continue;
        }
        const std::string name = callName(*player, mMatch->players);
        // The label would not say whom it is about, so there is no button.
        if (name.empty()) {
            continue;
        }
        keys.push_back(key);
        // The listener captures the index and not a reference to the entry, because the vector may
        // move its entries as it grows.
        const std::size_t index = mFollowButtons.size();
        // Left without a label here; showFollowing() fills in all the labels at the end.
        kit::Button* button = addButton({});
        mFollowButtons.push_back({player, name, button});
        mTriggers.emplace_back(button->addEventListener(
            kit::Button::EVENT_TRIGGERED, [this, index](kit::Event&) { toggleFollow(index); }));
    }
    // With no buttons there are no words to keep current, so the store is not listened to.
    if (mFollowButtons.empty()) {
        return;
    }
    // Followed elsewhere (her profile, another sheet): the words follow.
    mFavouritesChange = Favourites::instance().addEventListener(
        Favourites::EVENT_CHANGE, [this](kit::Event&) { showFollowing(); });
    showFollowing();
}

std::vector<kit::Button*> MatchSheetPopUp::followButtons() const {
    std::vector<kit::Button*> buttons;
    buttons.reserve(mFollowButtons.size());
    for (const FollowButton& follow : mFollowButtons) {
        buttons.push_back(follow.button);
    }
    return buttons;
}

// Sets every label anew from the store instead of tracking which player changed, so it serves both
// the first showing and each later change.
void MatchSheetPopUp::showFollowing() {
    const auto& favourites = Favourites::instance();
    for (const FollowButton& follow : mFollowButtons) {
        const char* key = favourites.contains(*follow.player) ? KEY_UNFOLLOW : KEY_FOLLOW;
        // The label is also the button's accessible name: it says whom and what.
        follow.button->setLabel(
            MatchDescription::fill(Locale::getString(key), {{"{name}", follow.name}}));
    }
}

void MatchSheetPopUp::toggleFollow(std::size_t index) {
    if (index >= mFollowButtons.size()) {
        return;
    }
    const Player& player = *mFollowButtons[index].player;
    auto& favourites = Favourites::instance();
    // The limit matters only when adding: a player already followed can be dropped from a full
    // store.
    if (!favourites.contains(player) && favourites.isFull()) {
        if (auto* dialogs = Environment::platform().dialogs) {
            dialogs->showToast(Locale::getString(KEY_FAVOURITES_FULL));
        }
        return;
    }
    // The label is not touched here; it changes when the store raises its change event.
    favourites.toggle(player);
}

void MatchSheetPopUp::showResult() {
    if (!mRevealButton || !mSetsText) {
        return;
    }
    // Hidden and not removed: the button is still raising the tap that is being handled, and
    // mRevealButton goes on pointing at it.
    mRevealButton->setVisible(false);
    mRevealButton->setIncludeInLayout(false);
    mSetsText->setVisible(true);
    mSetsText->setIncludeInLayout(true);
    // The row behind shows it as well: one reveal is one match's, wherever she looks.
    FanSwitches::instance().showResult(mMatch->id);
}

// Each way out of the export ends in a message on the sheet: no calendar service, no text to
// export, or the service's reply. The one exception is a reply that finds the sheet gone.
void MatchSheetPopUp::addToCalendar() {
    auto* calendar = Environment::platform().calendar;
    if (!calendar) {
        showCalendarMessage(Locale::getString(KEY_CALENDAR_UNAVAILABLE));
        return;
    }
    const MatchEvent event = MatchDescription::calendarEvent(*mMatch, mContext);
    // Milliseconds to whole seconds: 5500 becomes 5.
    const std::int64_t now = Environment::platform().clock->wallTimeMs() / 1000;
    const std::string text = MatchCalendar::toICalendar(event, now);
    // Empty text means there is nothing to put in a calendar, so the service is not called. The
    // empty error value takes the placeholder out of the message.
    if (text.empty()) {
        Log::warning("The match " + mMatch->id + " has neither a time nor a day: no calendar file");
        showCalendarMessage(
            MatchDescription::fill(Locale::getString(KEY_CALENDAR_FAILED), {{"{error}", ""}}));
        return;
    }
    // The callback holds a bare this, so it also carries a weak handle on the sheet's lifetime.
    std::weak_ptr<void> alive = lifetime();
    calendar->addEvent(
        MatchCalendar::fileNameOf(event), text,
        [this, alive](const platform::CalendarService::Result& result) {
            // Has to come before any member is touched, since the reply may arrive after the sheet
            // was destroyed.
            if (alive.expired()) {
                return;
            }
            if (!result.ok) {
                Log::warning("Calendar export failed: " + result.error);
                showCalendarMessage(MatchDescription::fill(Locale::getString(KEY_CALENDAR_FAILED),
                                                           {{"{error}", result.error}}));
                return;
            }
            // The path is named only when the file was saved and not opened; a success that brings
            // no path gets the same words as an opened one.
            showCalendarMessage(result.opened || result.savedPath.empty()
                                    ? Locale::getString(KEY_CALENDAR_OPENED)
                                    : MatchDescription::fill(Locale::getString(KEY_CALENDAR_SAVED),
                                                             {{"{path}", result.savedPath}}));
        });
}

// Keeps the message and shows it in the label. An empty message hides the label again and gives
// its room back.
void MatchSheetPopUp::showCalendarMessage(std::string message) {
    mCalendarMessage = std::move(message);
    if (mCalendarText) {
        mCalendarText->setText(mCalendarMessage);
        mCalendarText->setVisible(!mCalendarMessage.empty());
        mCalendarText->setIncludeInLayout(!mCalendarMessage.empty());
    }
}

void MatchSheetPopUp::share() {
    // The spoiler setting goes along to shareText(), so the text is made with the fan's choice and
    // not with whether the score was revealed on this sheet.
    const std::string text =
        MatchDescription::shareText(*mMatch, mContext, FanSwitches::instance().spoilerSafe());
    if (!Social::instance().shareMatch(text)) {
        Log::warning("The match could not be shared: no share sheet");
    }
}

void MatchSheetPopUp::dispose() {
    // The store is shared and outlives the sheet: a change after disposal would otherwise still
    // reach showFollowing() and its buttons. All listeners are therefore cut before the base class
    // takes the children down.
    mFavouritesChange.disconnect();
    mTriggers.clear();
    BasePopUp::dispose();
}

}  // namespace app
