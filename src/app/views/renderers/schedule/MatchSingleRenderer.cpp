/*
 * Builds, fills and places one schedule row, and tells a tap on the hidden-result label from a tap
 * on the rest of the row. initialize() makes the children once, commitData() turns the match into
 * texts, flags and marks, and preLayout() places them. The layout relies on what the last commit
 * left in mShownPlayers, mNameLines and mResultHidden, so a change to those needs a new commit
 * first. Change events from FanSwitches and Favourites lead back to commitData() by invalidating
 * the data. Values that depend on device and language come from one cache that all rows share.
 */
#include "views/renderers/schedule/MatchSingleRenderer.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>
#include <vector>

#include "AppTheme.h"
#include "Globals.h"
#include "kit/GroupedList.h"
#include "kit/Image.h"
#include "kit/Spacer.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/TouchEvent.h"
#include "kit/access/AccessibleDescription.h"
#include "managers/Assets.h"
#include "managers/Environment.h"
#include "managers/FanSwitches.h"
#include "managers/Favourites.h"
#include "managers/Locale.h"
#include "models/ApiUrl.h"
#include "tools/AccessibleNames.h"
#include "tools/LocaleDateFormat.h"
#include "views/controls/CountryFlag.h"
#include "views/renderers/MenuRowRenderer.h"
#include "views/renderers/schedule/MatchPointRow.h"

namespace app {

namespace {

// What every match row shares, made once for the device and language it was made for.
struct RowValues {
    std::string locale;
    std::string language;
    bool tablet = false;
    // False until the first fill, so that an empty locale or language cannot pass for a cached
    // one.
    bool ready = false;
    std::unique_ptr<LocaleDateFormat> timeFormat;
    double horizontalPadding = 0;
    std::string follows;
    std::string single;
    std::string doubles;
};

// Returns the one shared set, refilled in place when locale, language or tablet mode differs from
// the last call. The LABEL_ accessors hand out references into it, so a reference kept across a
// language change reads the new text.
RowValues& rowValues() {
    static RowValues values;
    const std::string& locale = Environment::locale();
    const std::string& language = Environment::language();
    const bool tablet = Environment::isTablet();
    if (values.ready && values.locale == locale && values.language == language &&
        values.tablet == tablet) {
        return values;
    }
    values.locale = locale;
    values.language = language;
    values.tablet = tablet;
    values.timeFormat = std::make_unique<LocaleDateFormat>(LocaleDateFormat::Part::Time);
    values.horizontalPadding = tablet ? 0 : 12;
    values.follows = Locale::getString("label_match_follows");
    values.single = Locale::getString("label_match_single");
    values.doubles = Locale::getString("label_match_double");
    values.ready = true;
    return values;
}

// Made untouchable, so that a touch on a text counts for the row; onTouch() therefore finds the
// hidden-result label by its bounds and not by the touch's target.
std::unique_ptr<kit::TextBlockTextRenderer> label() {
    auto text = std::make_unique<kit::TextBlockTextRenderer>();
    text->setStyleName(AppTheme::STYLE_TEXT_MEDIUM);
    text->setTouchable(false);
    return text;
}

}  // namespace

MatchSingleRenderer::MatchSingleRenderer(bool includeScores) : mIncludeScores(includeScores) {
    setStyleName(AppTheme::STYLE_MENU_RENDERER);
}

MatchSingleRenderer::~MatchSingleRenderer() = default;

double MatchSingleRenderer::HORIZONTAL_PADDING() {
    return rowValues().horizontalPadding;
}

const std::string& MatchSingleRenderer::LABEL_FOLLOWS() {
    return rowValues().follows;
}

const std::string& MatchSingleRenderer::LABEL_SINGLE() {
    return rowValues().single;
}

const std::string& MatchSingleRenderer::LABEL_DOUBLE() {
    return rowValues().doubles;
}

// Off the stage the width counts as 0, which gives the narrow limit. The bound is inclusive: a
// phone stage 320 wide gets the limit of 20, one of 321 gets 30.
std::string MatchSingleRenderer::trimPlayerName(const std::string& name) const {
    if (Environment::isTablet()) {
        return name;
    }
    // Rows are filled on the stage, inside their list.
    const double stageWidth = stage() ? stage()->stageWidth() : 0;
    return MenuRowRenderer::shortenTitle(
        name, stageWidth <= NARROW_STAGE_WIDTH ? NARROW_NAME_LIMIT : WIDE_NAME_LIMIT);
}

kit::ImageLoader::Source MatchSingleRenderer::getCountryFlagTexture(const std::string& country) {
    std::string code = country;
    // Lowered before both lookups, so "GER" asks the atlas for "flag_ger" and otherwise the
    // uploads folder for "flag_ger.png". The unsigned char parameter matters: std::tolower is
    // undefined for negative char values, which bytes beyond ASCII can have.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (auto texture = Assets::getTexture(FLAG_PREFIX + code)) {
        return texture;
    }
    // The code comes from the backend: it may name a file, never a path.
    return Globals::FILE_BASE_URL() + pathSegment(FLAG_PREFIX + code + ".png");
}

// The first slot is measured from the bottom of the time text, later ones from the flag above.
double MatchSingleRenderer::gapBeforeSlot(std::size_t slot) const {
    return slot == 0 ? FLAGS_BELOW_TIME : FLAG_GAP;
}

// The order of the children is the drawing order, and preLayout() takes mTimeText as the sign that
// they exist. playerSlots() must not exceed 4, the size of the per-slot arrays.
void MatchSingleRenderer::initialize() {
    BaseGroupedListRenderer::initialize();
    mTimeText = addChild(label());
    mTypeText = addChild(label());
    mNamesText = addChild(label());
    for (auto* text : {mTimeText, mTypeText}) {
        text->setAlpha(LABEL_ALPHA);
    }
    // Styled now, so that the closer lines survive the theme.
    mNamesText->validate();
    // The whole format is read back and just its leading changed, so font, size and colour stay
    // those of the theme.
    kit::TextFormat names = mNamesText->textFormat();
    names.leading = NAMES_LEADING;
    mNamesText->setTextFormat(names);
    mNamesText->setTruncateToFit(true);
    for (std::size_t i = 0; i < playerSlots(); ++i) {
        mFlags[i] = addChild(std::make_unique<CountryFlag>());
    }
    for (auto** row : {&mScoreRowA, &mScoreRowB}) {
        *row = addChild(std::make_unique<MatchPointRow>());
        (*row)->setVisible(false);
    }
    mScoreRowA->setTeam(MatchPointRow::TEAM_A);
    mScoreRowB->setTeam(MatchPointRow::TEAM_B);
    // Shows nothing itself; preLayout() moves it to the row's lower end, so that the row's height
    // includes the space below the last flag.
    mBottom = addChild(std::make_unique<kit::Spacer>());
    auto hidden = label();
    hidden->setStyleName(AppTheme::STYLE_TEXT_SMALL);
    hidden->setText(Locale::getString(KEY_RESULT_HIDDEN));
    hidden->setVisible(false);
    hidden->setWordWrap(true);
    mHiddenText = addChild(std::move(hidden));
    // Before the tap's own listener, so that the tap knows where it ended.
    mTouchWatch = addEventListener(kit::DisplayObject::EVENT_TOUCH,
                                   [this](kit::Event& event) { onTouch(event); });
    setTapToSelect(true);
    mTapped = addEventListener(EVENT_TRIGGERED, [this](kit::Event&) { onTapped(); });
    // The switches are shared and the callback captures this row, so the connection is held in a
    // member and does not outlive it.
    mSwitchesChange = FanSwitches::instance().addEventListener(
        FanSwitches::EVENT_CHANGE, [this](kit::Event&) { invalidate(INVALIDATION_FLAG_DATA); });
    // Followed from the match's sheet over this row: the mark shows at once.
    mFavouritesChange = Favourites::instance().addEventListener(
        Favourites::EVENT_CHANGE, [this](kit::Event&) { invalidate(INVALIDATION_FLAG_DATA); });
}

// Remembers whether the touch ended on the hidden-result label; onTapped() reads that right after,
// since the trigger event is handled there without a touch position.
void MatchSingleRenderer::onTouch(kit::Event& event) {
    const auto* touches = kit::TouchEvent::from(event);
    if (!touches) {
        return;
    }
    // A new touch clears the answer of an earlier one that ended without a tap, such as a scroll.
    if (touches->getTouch(this, kit::TouchPhase::Began)) {
        mTapOnHiddenText = false;
    }
    const kit::Touch* ended = touches->getTouch(this, kit::TouchPhase::Ended);
    if (ended && mResultHidden && stage()) {
        // Both sides are in stage coordinates: the bounds are asked for relative to the stage, and
        // the touch gives its global point.
        mTapOnHiddenText =
            mHiddenText->bounds(stage()).contains(ended->globalX(), ended->globalY());
    }
}

void MatchSingleRenderer::onTapped() {
    const auto* match = item();
    if (!match || !*match) {
        return;
    }
    // mResultHidden is checked again because a commit between the touch and the tap may already
    // have shown the result.
    const bool reveal = mTapOnHiddenText && mResultHidden;
    // Cleared before either outcome, so one touch can reveal at most once.
    mTapOnHiddenText = false;
    if (reveal) {
        FanSwitches::instance().showResult((*match)->id);
        return;
    }
    dispatchEventWith(EVENT_MATCH_TAP, *match, true);
}

std::string MatchSingleRenderer::playerLine(const Player& player) const {
    const std::string name = player.surname.value_or("") + ", " + player.forename.value_or("");
    return trimPlayerName(name) + " (" + player.country.value_or("") + ")";
}

// Without a match it returns early and the row keeps its last contents. Otherwise the shown
// players are settled first, then their flags, marks and name lines, and last whether the result
// is hidden.
void MatchSingleRenderer::commitData() {
    const auto* item = this->item();
    if (!item || !*item) {
        return;
    }
    const Match& match = **item;
    const RowValues& values = rowValues();
    mTimeText->setText(match.follows ? values.follows : values.timeFormat->format(match.time));
    mTypeText->setText(typeLabel());
    // Players beyond the row's slots are left out: four players in a row with two slots show the
    // first two.
    mShownPlayers = std::min(match.players.size(), playerSlots());
    std::string names;
    for (std::size_t i = 0; i < playerSlots(); ++i) {
        const Player* player = i < mShownPlayers ? match.players[i].get() : nullptr;
        // A slot without a player takes no room at all.
        mFlags[i]->setVisible(player != nullptr);
        mFlags[i]->setIncludeInLayout(player != nullptr);
        if (!player) {
            showFavouriteMark(i, false);
            continue;
        }
        mFlags[i]->setSource(getCountryFlagTexture(player->country.value_or("")));
        showFavouriteMark(i, Favourites::instance().contains(*player));
        // Partners one blank line apart, the two teams of a double two.
        if (i > 0) {
            names += i == 2 ? "\n\n\n" : "\n\n";
        }
        mNameLines[i] = static_cast<std::size_t>(std::count(names.begin(), names.end(), '\n'));
        names += playerLine(*player);
    }
    mNamesText->setText(names);
    mScoreRowA->setMatch(*item);
    mScoreRowB->setMatch(*item);
    const bool played =
        match.status == Match::STATUS_LIVE || match.status == Match::STATUS_COMPLETED;
    // A scheduled match has no result to hide, and a row made without scores never shows the
    // label, whatever the fan's setting.
    mResultHidden = mIncludeScores && played && !FanSwitches::instance().isResultShown(match.id);
    mHiddenText->setVisible(mResultHidden);
}

// A mark is made the first time its slot holds a favourite, then kept and merely hidden or shown
// as the row is reused for other matches.
void MatchSingleRenderer::showFavouriteMark(std::size_t slot, bool shown) {
    if (!shown && !mMarks[slot]) {
        return;  // rows without a favourite carry no mark at all
    }
    if (!mMarks[slot]) {
        auto mark = std::make_unique<kit::Image>(Assets::getTexture(FAVOURITE_MARK));
        mark->readjustSize();
        mark->setTouchable(false);
        mMarks[slot] = addChild(std::move(mark));
        // A new mark has no place until preLayout() runs, so a layout is asked for here; later
        // changes of visibility move nothing.
        invalidate(INVALIDATION_FLAG_LAYOUT);
    }
    mMarks[slot]->setVisible(shown);
}

void MatchSingleRenderer::placeScoreRow(MatchPointRow& row, std::size_t slot,
                                        const std::array<double, 4>& flagY) {
    // The slot test drops the second team's row when the match has fewer players than that slot
    // needs.
    const bool shown = mIncludeScores && !mResultHidden && slot < mShownPlayers;
    row.setVisible(shown);
    row.setIncludeInLayout(shown);
    if (!shown) {
        return;
    }
    // Validated first, because the right alignment and the centring on the flag both need the
    // row's measured size.
    row.validate();
    row.setPosition(width() - HORIZONTAL_PADDING() - row.width(),
                    flagY[slot] + (FLAG_SIZE - row.height()) / 2);
}

// Works downwards from the time text, then sideways. The names text must have its y before
// placeNameLines(), and the score rows and the hidden label must stand before fitNames() measures
// the room left of them.
void MatchSingleRenderer::preLayout() {
    if (!mTimeText) {
        return;
    }
    const double padding = HORIZONTAL_PADDING();
    const double top = AppTheme::GAP_LARGE();
    mTimeText->validate();
    mTypeText->validate();
    mTimeText->setPosition(padding, top);
    mTypeText->setPosition(width() - padding - mTypeText->width(), top);
    const double timeBottom = top + mTimeText->height();

    std::array<double, 4> flagY{};
    double y = timeBottom;
    double bottom = timeBottom;
    // Empty slots still advance y but not bottom, so the row ends at its last shown flag. With two
    // slots the flags start 18 and 52 below the time, and the row's content ends at 74, or at 40
    // with one player.
    for (std::size_t i = 0; i < playerSlots(); ++i) {
        y += gapBeforeSlot(i);
        flagY[i] = y;
        mFlags[i]->setPosition(padding, y);
        if (mMarks[i]) {
            // At the flag's lower corner, in the gap before the name: nothing else moves.
            mMarks[i]->setPosition(padding + FLAG_SIZE - mMarks[i]->width() / 2,
                                   y + FLAG_SIZE - mMarks[i]->height());
        }
        if (i < mShownPlayers) {
            bottom = y + FLAG_SIZE;
        }
        y += FLAG_SIZE;
    }
    mNamesText->setPosition(padding + FLAG_SIZE + NAMES_BESIDE_FLAG, timeBottom + FLAGS_BELOW_TIME);
    placeNameLines(flagY);
    placeScoreRow(*mScoreRowA, scoreSlotA(), flagY);
    placeScoreRow(*mScoreRowB, scoreSlotB(), flagY);
    placeHiddenText(flagY);
    fitNames();
    // The row ends a large gap below its last flag.
    mBottom->setPosition(0, bottom + top);
}

void MatchSingleRenderer::placeHiddenText(const std::array<double, 4>& flagY) {
    if (!mResultHidden) {
        return;
    }
    // At most half the row, in lines of its own if need be: the names keep the other half
    // (a German label on one line left a tablet's names cut after a few letters).
    mHiddenText->setMaxWidth(std::max(0.0, (width() - 2 * HORIZONTAL_PADDING()) / 2));
    // Measured after the width limit is set, since wrapping decides the width and height used
    // below.
    mHiddenText->validate();
    // Where the score cells would stand: at the right, between the two sides' flags.
    const std::size_t last = mShownPlayers > 0 ? mShownPlayers - 1 : 0;
    // Halfway between the first flag's top and the last one's bottom. With flags at 18 and 52 that
    // is (18 + 52 + 22) / 2 = 46, midway between their centres at 29 and 63.
    const double middle = (flagY[0] + flagY[last] + FLAG_SIZE) / 2;
    mHiddenText->setPosition(width() - HORIZONTAL_PADDING() - mHiddenText->width(),
                             middle - mHiddenText->height() / 2);
}

void MatchSingleRenderer::placeNameLines(const std::array<double, 4>& flagY) {
    std::vector<float> centres;
    for (std::size_t i = 0; i < mShownPlayers; ++i) {
        // Line numbers rise from player to player, so each resize only grows the list, and the
        // blank lines in between are filled with NaN as having no centre of their own. Four
        // players give 8 entries, with numbers at 0, 2, 5 and 7.
        centres.resize(mNameLines[i] + 1, std::numeric_limits<float>::quiet_NaN());
        // Relative to the top of the names text: with two players and the default gaps the centres
        // are 11 and 45.
        centres[mNameLines[i]] = static_cast<float>(flagY[i] + FLAG_SIZE / 2 - mNamesText->y());
    }
    mNamesText->setLineCentres(std::move(centres));
}

void MatchSingleRenderer::fitNames() {
    double end = width() - HORIZONTAL_PADDING();
    for (const MatchPointRow* row : {mScoreRowA, mScoreRowB}) {
        // A visible row without cells, as for a scheduled match, takes no width from the names.
        if (row->visible() && row->numChildren() > 0) {
            end = std::min(end, row->x() - NAMES_BEFORE_SCORES);
        }
    }
    if (mResultHidden) {
        end = std::min(end, mHiddenText->x() - NAMES_BEFORE_SCORES);
    }
    // On a very narrow row the end can lie left of the names, so the width is held at 0 or more.
    mNamesText->setMaxWidth(std::max(0.0, end - mNamesText->x()));
}

void MatchSingleRenderer::describeAccessible(
    kit::access::AccessibleDescription& description) const {
    BaseGroupedListRenderer::describeAccessible(description);
    const MatchPtr* match = item();
    if (!match || !*match || !mTimeText) {
        return;
    }
    std::string court;
    const kit::GroupedList* list = owner();
    const int group = groupIndex();
    // The index is tested for being negative before the cast, which would otherwise turn -1 into a
    // huge unsigned number.
    if (list && group >= 0 && static_cast<std::size_t>(group) < list->dataProvider().size()) {
        const std::any& header = list->dataProvider()[static_cast<std::size_t>(group)].header;
        // ScheduleDayRenderer stores the court name as a const char* into the day it shows; a
        // std::string header is accepted as well. With any other type the court stays empty.
        if (const auto* name = std::any_cast<const char*>(&header); name && *name) {
            court = *name;
        } else if (const auto* text = std::any_cast<std::string>(&header)) {
            court = *text;
        }
    }
    // A hidden result is hidden from the screen reader too.
    description.name = AccessibleNames::matchRow(court, mTimeText->text(), **match,
                                                 mIncludeScores && !mResultHidden);
    description.readAsOne = true;
}

// Refuses whatever was touched. Tap-to-select is on in initialize() for the sake of the trigger
// event, which onTapped() answers.
bool MatchSingleRenderer::canTriggerSelection(kit::DisplayObject* target) {
    (void)target;
    return false;
}

}  // namespace app
