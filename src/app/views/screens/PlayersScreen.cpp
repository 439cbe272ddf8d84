#include "views/screens/PlayersScreen.h"

#include <cmath>

#include "AppTheme.h"
#include "Log.h"
#include "controls/Spinner.h"
#include "kit/VerticalLayout.h"
#include "managers/DialogBuilder.h"
#include "managers/Environment.h"
#include "managers/NativeDialog.h"
#include "managers/ScreenNavigator.h"
#include "managers/ScreenProperty.h"
#include "models/PlayerModel.h"
#include "models/PlayersModel.h"
#include "views/renderers/phone/PhonePlayerRenderer.h"
#include "views/renderers/tablet/TabletPlayerRenderer.h"
#include "views/screens/PlayerScreen.h"

namespace app {

PlayersScreen::~PlayersScreen() {
    stopListening();
}

void PlayersScreen::dispose() {
    stopListening();
    BaseScreen::dispose();
}

void PlayersScreen::stopListening() {
    if (mPlayersComplete.connected() || mPlayersError.connected()) {
        mPlayersComplete.disconnect();
        mPlayersError.disconnect();
        if (PlayersModel::hasInstance()) {
            PlayersModel::instance().cancel();
        }
    }
    const bool loadingPlayer = isLoadingPlayer();
    endPlayerLoad();
    if (loadingPlayer && PlayerModel::hasInstance()) {
        PlayerModel::instance().cancel();
    }
    if (mDialog) {
        mDialog->dismiss();
        mDialog.reset();
    }
}

void PlayersScreen::applyProperties(const kit::Properties& properties) {
    BaseScreen::applyProperties(properties);
    if (const auto* players =
            kit::property<PlayerList>(properties, ScreenProperty::RESTORED_PLAYERS)) {
        restoredPlayers = *players;
    }
    if (const auto* position =
            kit::property<double>(properties, ScreenProperty::RESTORED_SCROLL_POSITION)) {
        restoredScrollPosition = *position;
    }
}

std::optional<kit::Properties> PlayersScreen::saveInstanceState() {
    kit::Properties state;
    if (restoredPlayers) {
        state[ScreenProperty::RESTORED_PLAYERS] = *restoredPlayers;
    }
    state[ScreenProperty::RESTORED_SCROLL_POSITION] = mList ? mList->verticalScrollPosition() : 0.0;
    return state;
}

void PlayersScreen::initialize() {
    BaseScreen::initialize();
    const bool tablet = Environment::isTablet();
    auto spinner = std::make_unique<Spinner>();
    anchorBelowHeader(*spinner);
    mSpinner = addChild(std::move(spinner));
    mSpinner->start();

    auto list = std::make_unique<kit::List>();
    auto layout = std::make_unique<kit::VerticalLayout>();
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    if (tablet) {
        const double gap = AppTheme::GAP_LARGE();
        layout->setPadding(gap);
        layout->setPaddingTop(gap - 12);
    }
    list->setLayout(std::move(layout));
    list->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    list->setVisible(false);
    if (tablet) {
        list->setItemRendererFactory([] { return std::make_unique<TabletPlayerRenderer>(); });
    } else {
        list->setItemRendererFactory([] { return std::make_unique<PhonePlayerRenderer>(); });
    }
    anchorBelowHeader(*list);
    mList = addChild(std::move(list));
    mChange = mList->addEventListener(kit::List::EVENT_CHANGE,
                                      [this](kit::Event&) { onSelectionChange(); });

    if (restoredPlayers) {
        showPlayers(*restoredPlayers);
        return;
    }
    loadPlayers();
}

void PlayersScreen::loadPlayers() {
    auto& model = PlayersModel::instance();
    mPlayersComplete = model.addEventListener(BaseModel::EVENT_COMPLETE, [this](kit::Event& event) {
        mPlayersComplete.disconnect();
        mPlayersError.disconnect();
        const auto* players = std::any_cast<PlayerList>(&event.data());
        showPlayers(players ? *players : PlayerList{});
    });
    mPlayersError = model.addEventListener(BaseModel::EVENT_ERROR, [this](kit::Event&) {
        mPlayersComplete.disconnect();
        mPlayersError.disconnect();
        onPlayersError();
    });
    model.load(menuItem() ? menuItem()->contentParams : std::string());
}

void PlayersScreen::showPlayers(PlayerList players) {
    restoredPlayers = players;
    mSpinner->stop();
    mSpinner->setVisible(false);
    std::vector<std::any> items(players.begin(), players.end());
    mList->setDataProvider(std::move(items));
    mList->setVisible(true);
    mScrollPending = !std::isnan(restoredScrollPosition);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void PlayersScreen::onPlayersError() {
    mSpinner->stop();
    mSpinner->setVisible(false);
    mList->setDataProvider({});
    mList->setVisible(true);
}

void PlayersScreen::draw() {
    BaseScreen::draw();
    if (!mScrollPending) {
        return;
    }
    // Once, when the list has its size and rows.
    mScrollPending = false;
    mList->validate();
    mList->scrollToPosition(0, restoredScrollPosition, 0);
    restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();
}

void PlayersScreen::onSelectionChange() {
    const std::any* selected = mList->selectedItem();
    const auto* player = selected ? std::any_cast<PlayerPtr>(selected) : nullptr;
    if (!player || !*player) {
        return;
    }
    showProgressDialog();
    loadPlayer((*player)->apiName.value_or(""));
}

void PlayersScreen::showProgressDialog() {
    if (!mDialog) {
        mDialog = DialogBuilder::createProgressDialog(true);
    }
    if (!mDialog) {
        return;
    }
    mDialog->setOnCancel([this] { onDialogCancelled(); });
    mDialog->show();
}

void PlayersScreen::loadPlayer(const std::string& apiName) {
    auto& model = PlayerModel::instance();
    mPlayerComplete = model.onComplete([this](const PlayerPtr& player) { onPlayerLoaded(player); });
    mPlayerError = model.onError([this] { onPlayerFailed(); });
    model.load(apiName);
}

void PlayersScreen::endPlayerLoad() {
    mPlayerComplete.disconnect();
    mPlayerError.disconnect();
    if (mDialog) {
        mDialog->setOnCancel(nullptr);
    }
}

void PlayersScreen::onPlayerLoaded(PlayerPtr player) {
    endPlayerLoad();
    if (mDialog) {
        mDialog->dismiss();
    }
    if (!player) {
        Log::error("Player profile without a player", this);
        clearSelection();
        return;
    }
    kit::Properties data;
    data[ScreenProperty::PLAYER] = std::move(player);
    ScreenNavigator::instance().pushScreen(ScreenNavigator::PLAYER_SCREEN, std::move(data));
}

void PlayersScreen::onPlayerFailed() {
    endPlayerLoad();
    if (mDialog) {
        mDialog->dismiss();
    }
    clearSelection();
    if (auto alert =
            DialogBuilder::createAlert("alert_title_error", "alert_message_load_player_failed")) {
        alert->show();
    }
}

void PlayersScreen::onDialogCancelled() {
    endPlayerLoad();
    PlayerModel::instance().cancel();
    clearSelection();
}

void PlayersScreen::clearSelection() {
    if (mList) {
        mList->setSelectedIndex(-1);
    }
}

}  // namespace app
