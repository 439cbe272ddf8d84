#pragma once

#include <string>

#include "kit/Connection.h"
#include "views/screens/BaseScreen.h"

namespace app {

class Spinner;
class Webview;

// One video inside the app: the backend's video page for the item's first video in a web
// view, made once the screen has slid in. The music stream is paused while the screen shows
// and plays on when it leaves.
class YoutubeVideoScreen : public BaseScreen {
public:
    static constexpr const char* ID = "youtubeVideoScreen";

    // The backend's page that plays the video, and the public watch page of it.
    static std::string pageAddress(const std::string& videoId);
    static std::string watchAddress(const std::string& videoId);

    ~YoutubeVideoScreen() override;

    Spinner* spinner() const { return mSpinner; }
    Webview* webview() const { return mWebview; }
    bool musicWasPlaying() const { return mMusicWasPlaying; }

    void dispose() override;

protected:
    void initialize() override;
    void onTransitionedIn() override;
    void onTransitionOut() override;

private:
    void createWebview();
    void onPageLoaded();

    Spinner* mSpinner = nullptr;
    Webview* mWebview = nullptr;
    bool mMusicWasPlaying = false;
    kit::ScopedConnection mLoaded;
};

}  // namespace app
