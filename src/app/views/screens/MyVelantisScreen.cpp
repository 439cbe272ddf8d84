/*
 * Shows the user's followed players with their matches, and below them the fan switches, in one
 * scrolling column. Favourites, the schedule and the switches are app-wide objects: the screen
 * changes or reads them and redraws when they report a change, so presses do not update labels
 * directly. showFavourites() rebuilds the rows and showMatches() fills in their match lines, so a
 * change in scores needs only the second. Tapping a name loads a profile behind a progress dialog
 * and then opens it; tapping a match opens the scores for its day.
 */
#include "views/screens/MyVelantisScreen.h"

#include "AppTheme.h"
#include "Log.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/LayoutGroup.h"
#include "kit/ScrollContainer.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/VerticalLayout.h"
#include "managers/DialogBuilder.h"
#include "managers/Favourites.h"
#include "managers/Locale.h"
#include "managers/NativeDialog.h"
#include "models/PlayerModel.h"
#include "models/ScheduleModel.h"
#include "tools/MatchDescription.h"
#include "views/screens/PlayerScreen.h"
#include "views/screens/ScreenProperty.h"

namespace app {

namespace {

// A forename "Ana" with surname "Kos" gives "Ana Kos", and a surname alone gives "Kos" without a
// leading space. With neither, the id stands in so that the row never loses its label for want of
// a name.
std::string nameOf(const Favourites::Entry& entry) {
    std::string name = entry.forename;
    if (!entry.surname.empty()) {
        name += (name.empty() ? "" : " ") + entry.surname;
    }
    return name.empty() ? entry.id : name;
}

}  // namespace

MyVelantisScreen::MyVelantisScreen() = default;

MyVelantisScreen::~MyVelantisScreen() = default;

std::optional<std::string> MyVelantisScreen::getHeaderTitle() const {
    return Locale::getString(KEY_TITLE);
}

// Gives null for a switch without a row, which is the case for all of them until addSwitches() has
// run.
kit::Button* MyVelantisScreen::switchButton(FanSwitches::Switch which) const {
    for (const SwitchRow& row : mSwitches) {
        if (row.which == which) {
            return row.button;
        }
    }
    return nullptr;
}

void MyVelantisScreen::initialize() {
    BaseScreen::initialize();
    auto content = std::make_unique<kit::ScrollContainer>();
    auto* layout = content->setLayout(std::make_unique<kit::VerticalLayout>());
    layout->setGap(AppTheme::GAP_LARGE());
    layout->setPadding(AppTheme::GAP_LARGE());
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    content->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    anchorBelowHeader(*content);
    mContent = addChild(std::move(content));
    addFavourites();
    addSwitches();
}

void MyVelantisScreen::addFavourites() {
    auto title = std::make_unique<kit::Label>();
    title->setStyleName(AppTheme::STYLE_TEXT_LARGE);
    title->setWordWrap(true);
    title->setText(Locale::getString(KEY_FAVOURITES));
    mFavouritesTitle = mContent->addChild(std::move(title));

    auto list = std::make_unique<kit::LayoutGroup>();
    auto* layout = list->setLayout(std::make_unique<kit::VerticalLayout>());
    layout->setGap(AppTheme::GAP_MEDIUM);
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    // Stays empty here; showFavourites() fills it, and refills it after each change.
    mFavouriteList = mContent->addChild(std::move(list));

    auto empty = std::make_unique<kit::Label>();
    empty->setStyleName(AppTheme::STYLE_TEXT_MEDIUM);
    empty->setWordWrap(true);
    empty->setText(Locale::getString(KEY_EMPTY));
    mEmpty = mContent->addChild(std::move(empty));

    // The rows are rebuilt first, from the schedule at hand, and then scores are requested, as a
    // newly followed player may need them.
    mFavouritesChange =
        Favourites::instance().addEventListener(Favourites::EVENT_CHANGE, [this](kit::Event&) {
            showFavourites();
            loadScores();
        });
    // Whoever asked for the scores (the scores screen, the favourites' alerts, this screen),
    // the lines follow the latest reply.
    mScoresComplete =
        ScheduleModel::instance().onComplete([this](const SchedulePtr&) { showMatches(); });
    showFavourites();
    loadScores();
}

void MyVelantisScreen::loadScores() {
    auto& model = ScheduleModel::instance();
    // Skips the request when nobody is followed, when the model is already loading for someone
    // else, or when this screen's own request is still waiting. The listener on the model picks up
    // the reply in the second case.
    if (Favourites::instance().entries().empty() || model.isLoading() ||
        mScoresRequest.isWaiting()) {
        return;
    }
    // The success handler is empty because the model's completion listener already redraws the
    // lines.
    mScoresRequest.load<ScheduleModel>(
        std::string(ScheduleModel::SCORES), [](const SchedulePtr&) {},
        [this] { Log::info("No scores for the favourites' matches", this); });
}

void MyVelantisScreen::showFavourites() {
    // The listeners go first and then the rows, which hold bare pointers to the buttons; only
    // after that are the buttons themselves removed.
    mRowTriggers.clear();
    mRows.clear();
    mFavouriteList->removeChildren(true);
    const auto& entries = Favourites::instance().entries();
    for (const Favourites::Entry& entry : entries) {
        auto group = std::make_unique<kit::LayoutGroup>();
        auto* layout = group->setLayout(std::make_unique<kit::VerticalLayout>());
        layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
        auto* rowGroup = mFavouriteList->addChild(std::move(group));

        FavouriteRow row;
        row.id = entry.id;
        auto name = std::make_unique<kit::Button>();
        name->setStyleName(AppTheme::STYLE_LINK_BUTTON);
        name->setLabel(nameOf(entry));
        // Her name and her match read as one entry; each keeps a finger's height to tap.
        name->setVerticalAlign(kit::VerticalAlign::Bottom);
        name->setPaddingBottom(0);
        row.name = rowGroup->addChild(std::move(name));
        // The id is copied into the handler, which outlives this loop and its reference to the
        // entry.
        mRowTriggers.emplace_back(row.name->addEventListener(
            kit::Button::EVENT_TRIGGERED, [this, id = entry.id](kit::Event&) { openProfile(id); }));

        auto match = std::make_unique<kit::Button>();
        match->setStyleName(AppTheme::STYLE_LINK_BUTTON);
        match->setVerticalAlign(kit::VerticalAlign::Top);
        match->setPaddingTop(AppTheme::GAP_EXTRA_SMALL);
        match->setCustomLabelStyleName(AppTheme::STYLE_TEXT_SMALL);
        match->setLabelFactory([] {
            auto renderer = std::make_unique<kit::TextBlockTextRenderer>();
            renderer->setWordWrap(true);
            return renderer;
        });
        row.match = rowGroup->addChild(std::move(match));
        // The handler keeps the row's index, not its address: mRows may move its elements as it
        // grows, and showMatches() replaces `found` later. The index is right because this row is
        // appended at the end of the same pass.
        const std::size_t index = mRows.size();
        mRowTriggers.emplace_back(
            row.match->addEventListener(kit::Button::EVENT_TRIGGERED, [this, index](kit::Event&) {
                if (index < mRows.size() && mRows[index].found) {
                    openDay(*mRows[index].found);
                }
            }));
        // The plain line stands where the link's text would.
        auto box = std::make_unique<kit::LayoutGroup>();
        auto* boxLayout = box->setLayout(std::make_unique<kit::VerticalLayout>());
        boxLayout->setHorizontalAlign(kit::HorizontalAlign::Justify);
        boxLayout->setPaddingTop(AppTheme::GAP_EXTRA_SMALL);
        boxLayout->setPaddingBottom(AppTheme::SMALL_GUTTER_SIZE);
        row.noMatchBox = rowGroup->addChild(std::move(box));
        auto noMatch = std::make_unique<kit::Label>();
        noMatch->setStyleName(AppTheme::STYLE_TEXT_SMALL);
        noMatch->setWordWrap(true);
        row.noMatch = row.noMatchBox->addChild(std::move(noMatch));
        mRows.push_back(std::move(row));
    }
    // Hidden and taken out of the layout together, as a label that is merely invisible would still
    // take up room.
    mEmpty->setVisible(entries.empty());
    mEmpty->setIncludeInLayout(entries.empty());
    // The new rows have no match text until this call.
    showMatches();
}

// Each row has a link and a plain label for the same line, and exactly one of them is shown. The
// match is looked up afresh on each call, so the line follows both the schedule and the time.
void MyVelantisScreen::showMatches() {
    const SchedulePtr& schedule = ScheduleModel::instance().schedule();
    for (FavouriteRow& row : mRows) {
        row.found = PlayerMatchFinder::findAsOfNow(schedule, row.id);
        const std::string line = PlayerMatchFinder::wordsNow(row.found, row.id);
        // A match without a sequence id gives no day to open, so its line appears as plain text.
        const bool tappable = row.found && !row.found->sequenceId.empty();
        row.match->setLabel(line);
        row.match->setVisible(tappable);
        row.match->setIncludeInLayout(tappable);
        row.noMatch->setText(line);
        row.noMatch->setVisible(!tappable);
        row.noMatchBox->setVisible(!tappable);
        row.noMatchBox->setIncludeInLayout(!tappable);
    }
}

void MyVelantisScreen::openProfile(const std::string& id) {
    // The dialog is kept after a load and used again for the next profile; without one the profile
    // still loads.
    if (!mDialog) {
        mDialog = DialogBuilder::createProgressDialog(true);
    }
    if (mDialog) {
        // The dialog may outlive a screen that goes without being disposed.
        mDialog->setOnCancel([this, alive = lifetime()] {
            if (!alive.expired()) {
                mPlayerRequest.stop();
            }
        });
        mDialog->show();
    }
    mPlayerRequest.load<PlayerModel>(
        id,
        [this, id](const PlayerPtr& player) {
            // The profile does not name the API name she is followed by.
            if (player && !player->apiName) {
                // The name is added to a copy, so the player object handed over by the request
                // stays as it was for whoever else holds it.
                auto named = std::make_shared<Player>(*player);
                named->apiName = id;
                onPlayerLoaded(std::move(named));
                return;
            }
            onPlayerLoaded(player);
        },
        [this] { onPlayerFailed(); });
}

void MyVelantisScreen::endPlayerLoad() {
    if (!mDialog) {
        return;
    }
    // The cancel handler is removed first, so that closing the dialog from code cannot be taken
    // for the user's cancel and stop the request.
    mDialog->setOnCancel(nullptr);
    mDialog->dismiss();
}

void MyVelantisScreen::onPlayerLoaded(PlayerPtr player) {
    endPlayerLoad();
    // A reply can succeed and still carry no player; the dialog is closed by then and the user
    // stays on this screen.
    if (!player) {
        Log::error("Player profile without a player", this);
        return;
    }
    kit::Properties data;
    kit::setProperty(data, ScreenProperty::PLAYER, std::move(player));
    navigation().showScreen(PlayerScreen::ID, std::move(data));
}

void MyVelantisScreen::onPlayerFailed() {
    // The progress dialog goes first, so that it does not compete with the alert.
    endPlayerLoad();
    if (auto alert = DialogBuilder::createAlert(KEY_ERROR_TITLE, KEY_PLAYER_FAILED)) {
        alert->show();
    }
}

void MyVelantisScreen::openDay(const PlayerMatchFinder::Found& found) {
    openScoresOn(found.sequenceId);
}

void MyVelantisScreen::addSwitches() {
    mSwitches = {{FanSwitches::Switch::Alerts, KEY_ALERTS},
                 {FanSwitches::Switch::FastLiveRefresh, KEY_FAST_REFRESH},
                 {FanSwitches::Switch::SpoilerSafe, KEY_SPOILER_SAFE}};
    // Taken by reference, since the loop stores each new button in its row for switchButton() and
    // showSwitches() to find.
    for (SwitchRow& row : mSwitches) {
        auto button = std::make_unique<kit::Button>();
        button->setStyleName(AppTheme::STYLE_DEFAULT_BUTTON);
        row.button = mContent->addChild(std::move(button));
        // Copied so that the handler does not hold on to the row. A press only flips the stored
        // value; the label follows through the change listener below, as it does when the switch
        // is changed elsewhere.
        const FanSwitches::Switch which = row.which;
        mTriggers.emplace_back(
            row.button->addEventListener(kit::Button::EVENT_TRIGGERED, [which](kit::Event&) {
                auto& switches = FanSwitches::instance();
                switches.set(which, !switches.isOn(which));
            }));
    }
    mSwitchesChange =
        FanSwitches::instance().addEventListener(FanSwitches::EVENT_CHANGE, [this](kit::Event&) {
            showSwitches();
            // Spoiler-safe mode, or a result shown on the scores: the lines say as much.
            showMatches();
        });
    // The buttons were created without labels and get their first ones here.
    showSwitches();
}

void MyVelantisScreen::showSwitches() {
    const auto& switches = FanSwitches::instance();
    for (const SwitchRow& row : mSwitches) {
        const char* state = switches.isOn(row.which) ? KEY_ON : KEY_OFF;
        // The text for on or off is a template around the switch's name: "{name}: on" with the
        // name "Alerts" would read "Alerts: on".
        row.button->setLabel(MatchDescription::fill(Locale::getString(state),
                                                    {{"{name}", Locale::getString(row.key)}}));
    }
}

void MyVelantisScreen::dispose() {
    // Both requests stop before the dialog and the listeners go, so no late reply reaches a screen
    // that is being taken down.
    mScoresRequest.stop();
    mPlayerRequest.stop();
    if (mDialog) {
        // Also clears the cancel handler, in case something else still holds the dialog after this
        // screen lets go of it.
        endPlayerLoad();
        mDialog.reset();
    }
    mSwitchesChange.disconnect();
    mFavouritesChange.disconnect();
    mScoresComplete.disconnect();
    mRowTriggers.clear();
    mTriggers.clear();
    BaseScreen::dispose();
}

}  // namespace app
