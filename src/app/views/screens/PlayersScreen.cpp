/*
 * Lists players and loads the full profile of the chosen one before the profile screen opens. One
 * request fills the list; a second fetches the profile while a progress dialog is shown, and
 * cancelling the dialog stops it. The player list is kept in restoredPlayers, so a screen that
 * comes back with its state shows it without a new request.
 */
#include "views/screens/PlayersScreen.h"

#include "controls/TypedItemRenderer.h"

#include "Log.h"
#include "managers/DialogBuilder.h"
#include "managers/NativeDialog.h"
#include "models/PlayerModel.h"
#include "models/PlayersModel.h"
#include "views/renderers/PlayerRenderer.h"
#include "views/screens/PlayerScreen.h"
#include "views/screens/ScreenProperty.h"

namespace app {

PlayersScreen::PlayersScreen()
    : ContentListScreen([] { return std::make_unique<PlayerRenderer>(MenuRowRenderer::PHONE); },
                        [] { return std::make_unique<PlayerRenderer>(MenuRowRenderer::TABLET); }) {}

void PlayersScreen::dispose() {
    mPlayersRequest.stop();
    mPlayerRequest.stop();
    // The cancel hook goes before the dialog is dismissed, so that the dismissal cannot lead back
    // into onDialogCancelled.
    endPlayerLoad();
    if (mDialog) {
        mDialog->dismiss();
        mDialog.reset();
    }
    ContentListScreen::dispose();
}

void PlayersScreen::applyProperties(const kit::Properties& properties) {
    ContentListScreen::applyProperties(properties);
    if (const auto* players = kit::property(properties, ScreenProperty::RESTORED_PLAYERS)) {
        restoredPlayers = *players;
    }
}

std::optional<kit::Properties> PlayersScreen::saveInstanceState() {
    auto state = ContentListScreen::saveInstanceState();
    if (restoredPlayers) {
        kit::setProperty(*state, ScreenProperty::RESTORED_PLAYERS, *restoredPlayers);
    }
    return state;
}

void PlayersScreen::initialize() {
    ContentListScreen::initialize();
    if (restoredPlayers) {
        showPlayers(*restoredPlayers);
        return;
    }
    loadPlayers();
}

void PlayersScreen::loadPlayers() {
    // Without a menu item the request gets empty parameters. A failure shows an empty list and
    // leaves restoredPlayers unset, so it is not saved as a result.
    mPlayersRequest.load<PlayersModel>(
        menuItem() ? menuItem()->contentParams : std::string(),
        [this](const PlayerList& players) { showPlayers(players); }, [this] { showItems({}); });
}

void PlayersScreen::showPlayers(PlayerList players) {
    restoredPlayers = players;
    showItems(std::vector<std::any>(players.begin(), players.end()));
}

void PlayersScreen::onSelectionChange() {
    const std::any* selected = list()->selectedItem();
    const auto* player = rowAs<PlayerPtr>(selected);
    // The row may hold no player pointer at all, or one that is null.
    if (!player || !*player) {
        return;
    }
    showProgressDialog();
    loadPlayer((*player)->apiName.value_or(""));
}

void PlayersScreen::showProgressDialog() {
    // The dialog is created at the first choice and reused for later ones. If none can be created,
    // the profile loads without it.
    if (!mDialog) {
        mDialog = DialogBuilder::createProgressDialog(true);
    }
    if (!mDialog) {
        return;
    }
    // The dialog may outlive a screen that goes without being disposed.
    mDialog->setOnCancel([this, alive = lifetime()] {
        if (!alive.expired()) {
            onDialogCancelled();
        }
    });
    mDialog->show();
}

void PlayersScreen::loadPlayer(const std::string& apiName) {
    mPlayerRequest.load<PlayerModel>(
        apiName,
        [this, apiName](const PlayerPtr& player) {
            // The profile does not name the player's API name; the list does, and the
            // favourites follow her by it.
            if (player && !player->apiName) {
                // The API name goes on a copy, so that the loaded object stays unchanged for
                // others who may share it.
                auto named = std::make_shared<Player>(*player);
                named->apiName = apiName;
                onPlayerLoaded(std::move(named));
                return;
            }
            onPlayerLoaded(player);
        },
        [this] { onPlayerFailed(); });
}

void PlayersScreen::endPlayerLoad() {
    if (mDialog) {
        mDialog->setOnCancel(nullptr);
    }
}

void PlayersScreen::onPlayerLoaded(PlayerPtr player) {
    // The load is over, so the cancel hook is dropped before the dismissal, as in onPlayerFailed.
    endPlayerLoad();
    if (mDialog) {
        mDialog->dismiss();
    }
    if (!player) {
        Log::error("Player profile without a player", this);
        // A selection left in place would make choosing the same row again no change.
        clearSelection();
        return;
    }
    kit::Properties data;
    kit::setProperty(data, ScreenProperty::PLAYER, std::move(player));
    navigation().showScreen(PlayerScreen::ID, std::move(data));
}

void PlayersScreen::onPlayerFailed() {
    endPlayerLoad();
    if (mDialog) {
        mDialog->dismiss();
    }
    // The list stays usable after a failure: with the selection cleared, the same player can be
    // tried again.
    clearSelection();
    if (auto alert =
            DialogBuilder::createAlert("alert_title_error", "alert_message_load_player_failed")) {
        alert->show();
    }
}

void PlayersScreen::onDialogCancelled() {
    // The dialog is calling its cancel hook right now, so the hook stays; it is set anew at
    // the next choice and dropped with the screen.
    mPlayerRequest.stop();
    // No profile will open now, so the row is freed for another choice.
    clearSelection();
}

}  // namespace app
