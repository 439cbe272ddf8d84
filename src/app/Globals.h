#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "SingleInstance.h"

namespace app {

// The application-wide settings. Addresses, ids and keys come from settings files (the
// package's assets/settings.json, then the user's file); nothing secret is written in code.
class Globals : public SingleInstance<Globals> {
public:
    static constexpr int CONTENT_ID_SOCIALS = 51;
    static constexpr int CONTENT_ID_GALLERY = 137;
    static constexpr int CONTENT_ID_SCAN_COMPETITION = 174;

    explicit Globals(Token);

    static const std::string& API_BASE_URL() { return instance().mApiBaseUrl; }
    static const std::string& FILE_BASE_URL() { return instance().mFileBaseUrl; }
    static const std::string& YOUTUBE_PLAYER_URL() { return instance().mYoutubePlayerUrl; }
    static const std::string& YOUTUBE_API_URL() { return instance().mYoutubeApiUrl; }
    static const std::string& VIDEO_WATCH_URL() { return instance().mVideoWatchUrl; }
    static const std::string& STREAM_BASE_URL() { return instance().mStreamBaseUrl; }
    static const std::string& SHARE_URL() { return instance().mShareUrl; }
    static const std::string& FACEBOOK_APP_ID() { return instance().mFacebookAppId; }
    static const std::string& GCM_SENDER_ID() { return instance().mGcmSenderId; }
    static const std::string& GOOGLE_API_KEY() { return instance().mGoogleApiKey; }
    static const std::string& API_KEY() { return instance().mApiKey; }
    // How often the live scores reload while a match is live and they are in view; 0 leaves
    // them at the ordinary rate.
    static std::int64_t LIVE_REFRESH_MS() { return instance().mLiveRefreshMs; }
    // Whether matches of favourite players raise notifications.
    static bool FAVOURITE_ALERTS() { return instance().mFavouriteAlerts; }

    static constexpr std::int64_t DEFAULT_LIVE_REFRESH_MS = 30000;

    // Applies the members of a settings object (JSON text) over the current values. Unknown
    // members are ignored; a value of the wrong kind keeps the old one. False (and logged)
    // when the text is not a JSON object.
    bool applySettings(std::string_view json);
    // Reads a settings file through the platform's file system; false (and logged) on failure.
    bool applySettingsFile(const std::string& path);
    // Points every backend address at one host ("http://127.0.0.1:PORT").
    void setBackendOrigin(const std::string& origin);

private:
    std::string mApiBaseUrl;
    std::string mFileBaseUrl;
    std::string mYoutubePlayerUrl;
    std::string mYoutubeApiUrl;
    std::string mVideoWatchUrl;
    std::string mStreamBaseUrl;
    std::string mShareUrl;
    std::string mFacebookAppId;
    std::string mGcmSenderId;
    std::string mGoogleApiKey;
    std::string mApiKey;
    std::int64_t mLiveRefreshMs = DEFAULT_LIVE_REFRESH_MS;
    bool mFavouriteAlerts = true;
};

}  // namespace app
