#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/PendingRequest.h"
#include "models/vo/Player.h"
#include "views/screens/ContentListScreen.h"

namespace app {

class NativeDialog;

// The players of a menu item. Choosing one loads the profile behind a progress dialog the
// user may cancel, then opens it; coming back shows the same list at the same place without
// asking the backend again.
class PlayersScreen : public ContentListScreen {
public:
    std::optional<PlayerList> restoredPlayers;

    PlayersScreen();

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

    // Made at the first choice of a player and kept for the screen's life.
    const std::shared_ptr<NativeDialog>& progressDialog() const { return mDialog; }
    bool isLoadingPlayer() const { return mPlayerRequest.isWaiting(); }

protected:
    void initialize() override;
    void onSelectionChange() override;

private:
    void loadPlayers();
    void showPlayers(PlayerList players);
    void loadPlayer(const std::string& apiName);
    void showProgressDialog();
    void onPlayerLoaded(PlayerPtr player);
    void onPlayerFailed();
    void onDialogCancelled();
    // The profile has come or failed: the dialog's cancel no longer concerns it.
    void endPlayerLoad();

    std::shared_ptr<NativeDialog> mDialog;
    PendingRequest mPlayersRequest;
    PendingRequest mPlayerRequest;
};

}  // namespace app
