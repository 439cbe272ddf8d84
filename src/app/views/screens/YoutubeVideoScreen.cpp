/*
 * Builds the two addresses of a video, shows the player page inside the app and holds the music
 * back meanwhile. onTransitionedIn() notes in mMusicWasPlaying whether a stream was running and
 * pauses it, and onTransitionOut() resumes it only if that note is set. Music that was already
 * silent on entry therefore stays silent.
 */
#include "views/screens/YoutubeVideoScreen.h"

#include <cctype>

#include "Globals.h"
#include "controls/Webview.h"
#include "platform/HttpClient.h"

namespace app {

namespace {

// Percent-encodes all but the unreserved characters, so that the text stays one path segment.
std::string pathSegment(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Reading as unsigned char keeps bytes above 127 non-negative, which std::isalnum and the HEX
    // index both need.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // The high four bits come first: '/' is 0x2F, so "a/b" becomes "a%2Fb".
            out += {'%', HEX[c >> 4], HEX[c & 0xF]};
        }
    }
    return out;
}

}  // namespace

std::string YoutubeVideoScreen::pageAddress(const std::string& videoId) {
    // An id is one path segment, whatever it holds.
    return Globals::YOUTUBE_PLAYER_URL() + pathSegment(videoId);
}

std::string YoutubeVideoScreen::watchAddress(const std::string& videoId) {
    return Globals::VIDEO_WATCH_URL() + "?v=" + platform::urlEncode(videoId);
}

YoutubeVideoScreen::~YoutubeVideoScreen() = default;

void YoutubeVideoScreen::onTransitionedIn() {
    auto& actions = navigation().actions();
    // The action may be unset, which counts as no music playing.
    mMusicWasPlaying = actions.isMusicPlaying && actions.isMusicPlaying();
    if (mMusicWasPlaying && actions.pauseStream) {
        actions.pauseStream();
    }
    BaseWebScreen::onTransitionedIn();
}

void YoutubeVideoScreen::loadPage(Webview& webview) {
    const auto& item = menuItem();
    // An item without videos loads nothing.
    if (item && item->contentVideos && !item->contentVideos->empty()) {
        webview.load(pageAddress(item->contentVideos->front()));
    }
}

void YoutubeVideoScreen::onTransitionOut() {
    BaseWebScreen::onTransitionOut();
    auto& actions = navigation().actions();
    if (mMusicWasPlaying && actions.unpauseStream) {
        actions.unpauseStream();
    }
}

}  // namespace app
