#pragma once

#include <string>

#include "views/screens/BaseWebScreen.h"

namespace app {

// One video inside the app: the backend's video page for the item's first video. The music
// stream is paused while the screen shows and plays on when it leaves.
class YoutubeVideoScreen : public BaseWebScreen {
public:
    static constexpr const char* ID = "youtubeVideoScreen";

    // The backend's page that plays the video, and the public watch page of it.
    static std::string pageAddress(const std::string& videoId);
    static std::string watchAddress(const std::string& videoId);

    ~YoutubeVideoScreen() override;

    bool musicWasPlaying() const { return mMusicWasPlaying; }

protected:
    void onTransitionedIn() override;
    void onTransitionOut() override;
    void loadPage(Webview& webview) override;

private:
    bool mMusicWasPlaying = false;
};

}  // namespace app
