#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/Connection.h"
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
    ~PlayersScreen() override;

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

    // Made at the first choice of a player and kept for the screen's life.
    const std::shared_ptr<NativeDialog>& progressDialog() const { return mDialog; }
    bool isLoadingPlayer() const { return mPlayerRequest != 0; }

protected:
    void initialize() override;
    void onSelectionChange() override;

private:
    void loadPlayers();
    void playersRequestEnded();
    void showPlayers(PlayerList players);
    void loadPlayer(const std::string& apiName);
    void showProgressDialog();
    void onPlayerLoaded(PlayerPtr player);
    void onPlayerFailed();
    void onDialogCancelled();
    // Ends this screen's wait for a profile: no more events from the model or the dialog.
    void endPlayerLoad();
    void stopListening();

    std::shared_ptr<NativeDialog> mDialog;
    // The requests this screen waits for (0: none), so that it ends only its own.
    std::uint64_t mPlayersRequest = 0;
    std::uint64_t mPlayerRequest = 0;
    kit::ScopedConnection mPlayersComplete;
    kit::ScopedConnection mPlayersError;
    kit::ScopedConnection mPlayerComplete;
    kit::ScopedConnection mPlayerError;
};

}  // namespace app
