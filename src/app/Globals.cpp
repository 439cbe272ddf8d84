/*
 * Fills the application's settings in layers: the constructor derives a full set of addresses from
 * a loopback origin, and each settings text applied later overwrites only what it names. Reading
 * from a file needs the platform to be attached to Environment first; applying text that is
 * already in memory does not. The static getters return references into the single instance, so a
 * reference taken earlier shows later changes too.
 */
#include "Globals.h"

#include <simdjson.h>

#include <utility>
#include <vector>

#include "Log.h"
#include "managers/Environment.h"

namespace app {

namespace {
constexpr std::string_view DEFAULT_ORIGIN = "http://127.0.0.1:8080";
}

Globals::Globals(Token) {
    setBackendOrigin(std::string(DEFAULT_ORIGIN));
}

void Globals::setBackendOrigin(const std::string& origin) {
    mApiBaseUrl = origin + "/velantis_app/2013/index.php/api/";
    mFileBaseUrl = origin + "/velantis_app/2013/uploads/";
    mYoutubePlayerUrl = origin + "/velantis_app/2013/index.php/youtube/index/0/0/";
    mYoutubeApiUrl = origin;
    mVideoWatchUrl = origin + "/watch";
    mStreamBaseUrl = origin + "/stream/";
    mShareUrl = origin + "/app";
}

bool Globals::applySettings(std::string_view json) {
    // The parsed values are views into the parser's memory, so it must outlive them; strings are
    // copied into the members below.
    simdjson::dom::parser parser;
    simdjson::dom::object settings;
    // This check precedes the first write, so a malformed text leaves the settings as they were.
    if (parser.parse(json.data(), json.size()).get_object().get(settings) != simdjson::SUCCESS) {
        Log::error("Settings are not a JSON object", this);
        return false;
    }
    // A new string setting needs a row here besides its member and getter.
    const std::vector<std::pair<std::string_view, std::string*>> fields = {
        {"API_BASE_URL", &mApiBaseUrl},
        {"FILE_BASE_URL", &mFileBaseUrl},
        {"YOUTUBE_PLAYER_URL", &mYoutubePlayerUrl},
        {"YOUTUBE_API_URL", &mYoutubeApiUrl},
        {"VIDEO_WATCH_URL", &mVideoWatchUrl},
        {"STREAM_BASE_URL", &mStreamBaseUrl},
        {"SHARE_URL", &mShareUrl},
        {"FACEBOOK_APP_ID", &mFacebookAppId},
        {"GCM_SENDER_ID", &mGcmSenderId},
        {"GOOGLE_API_KEY", &mGoogleApiKey},
        {"API_KEY", &mApiKey},
    };
    if (std::string_view origin;
        settings["BACKEND_ORIGIN"].get_string().get(origin) == simdjson::SUCCESS) {
        setBackendOrigin(std::string(origin));
    }
    for (const auto& [name, target] : fields) {
        std::string_view value;
        if (settings[name].get_string().get(value) == simdjson::SUCCESS) {
            *target = std::string(value);
        }
    }
    // A negative interval or one of the wrong kind is a slip of the file: the old value stays.
    if (std::int64_t interval = 0;
        settings["LIVE_REFRESH_MS"].get_int64().get(interval) == simdjson::SUCCESS &&
        interval >= 0) {
        mLiveRefreshMs = interval;
    }
    if (bool alerts = true;
        settings["FAVOURITE_ALERTS"].get_bool().get(alerts) == simdjson::SUCCESS) {
        mFavouriteAlerts = alerts;
    }
    return true;
}

bool Globals::applySettingsFile(const std::string& path) {
    auto read = Environment::platform().files->readFile(path);
    if (!read.ok) {
        Log::error("Settings file " + path + " could not be read: " + read.error, this);
        return false;
    }
    return applySettings(read.data);
}

}  // namespace app
