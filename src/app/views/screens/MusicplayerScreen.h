#pragma once

#include <array>

#include "kit/Connection.h"
#include "views/screens/BaseScreen.h"

namespace kit {
class Label;
class ProgressBar;
class ToggleButton;
}  // namespace kit

namespace app {

class LocalImageLoader;

// The music stream of a menu item: its mood picture, how far the file has played, a big
// play/pause toggle and the song now playing. The music belongs to the app-wide player and
// plays on when the screen goes.
class MusicplayerScreen : public BaseScreen {
public:
    static constexpr const char* ID = "musicplayerScreen";
    static constexpr double INFO_MIN_HEIGHT = 42;

    void dispose() override;

    LocalImageLoader* picture() const { return mPicture; }
    kit::ProgressBar* progressBar() const { return mProgress; }
    kit::ToggleButton* toggle() const { return mToggle; }
    kit::Label* streamInfo() const { return mInfo; }
    // Whether the toggle's changes reach the player (from the first "streamStart" on).
    bool handlesToggle() const { return mHandlesToggle; }

protected:
    void initialize() override;
    void draw() override;

private:
    void createControls();
    void startPlayer();
    void onStreamStart();
    void onStreamProgress();
    void onToggleChange();
    void nameToggle();
    void showSong();

    LocalImageLoader* mPicture = nullptr;
    kit::ProgressBar* mProgress = nullptr;
    kit::ToggleButton* mToggle = nullptr;
    kit::Label* mInfo = nullptr;
    bool mHandlesToggle = false;
    bool mSettingToggle = false;
    kit::ScopedConnection mToggleChange;
    std::array<kit::ScopedConnection, 6> mPlayerListeners;
};

}  // namespace app
