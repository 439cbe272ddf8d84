#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "BackendOptions.h"
#include "BackendTypes.h"
#include "ContentStore.h"
#include "LiveMessageFeed.h"
#include "ScheduleFeed.h"

namespace demo {

// The whole demo backend as one function from request to reply: the API, the uploads, the
// video pages, the YouTube playlist items and the stream server. No sockets and no threads;
// given the same start time, clock values and content, it answers the same.
class DemoBackend {
public:
    static constexpr const char* API_PREFIX = "/velantis_app/2013/index.php/api/";
    static constexpr const char* UPLOADS_PREFIX = "/velantis_app/2013/uploads/";
    static constexpr const char* VIDEO_PREFIX = "/velantis_app/2013/index.php/youtube/index/0/0/";
    static constexpr const char* PLAYLIST_ITEMS = "/youtube/v3/playlistItems";
    static constexpr const char* WATCH = "/watch";
    static constexpr const char* STREAM_START = "/stream/start.php";
    static constexpr const char* STREAM_INFO = "/stream/info.php";
    // The primary base of the demo's music item; "/stream/" above is the fallback the settings
    // point at.
    static constexpr const char* RADIO_START = "/radio/start.php";
    static constexpr const char* RADIO_INFO = "/radio/info.php";
    static constexpr const char* SHARE = "/app";
    // Every device registration received, as JSON (the server answers it on loopback only).
    static constexpr const char* DEVICES = "/devices";
    // Written in a content file, it stands for the origin the request came to, so files can
    // hold absolute addresses of this server whatever port it got.
    static constexpr const char* ORIGIN_TOKEN = "{{ORIGIN}}";

    DemoBackend(BackendOptions options, std::int64_t startMs);

    Reply handle(const Request& request, std::int64_t nowMs);
    // The switch name of the call the last handled request was ("getnews", "uploads", ...),
    // empty when it was none of them.
    const std::string& lastCall() const { return mLastCall; }

    // The form variables of every device registration received, accepted or not.
    const std::vector<Variables>& registrations() const { return mRegistrations; }
    const ScheduleFeed& schedule() const { return mSchedule; }
    const BackendOptions& options() const { return mOptions; }

    // Path segments, each percent-decoded after splitting, so an encoded "/" stays inside its
    // segment.
    static std::vector<std::string> splitPath(const std::string& path);
    static std::string percentDecode(const std::string& text);
    // application/x-www-form-urlencoded, as a query string or a form body.
    static Variables parseForm(std::string_view text);

private:
    Reply dispatch(const Request& request, std::int64_t nowMs, std::string& call);
    Reply api(const std::vector<std::string>& segments, const Request& request, std::int64_t nowMs,
              std::string& call);
    Reply apiContent(const std::string& call, const std::vector<std::string>& segments,
                     const Request& request, std::int64_t nowMs);
    Reply registerDevice(const Request& request);
    Reply devices() const;
    Reply playlistItems(const Request& request);
    Reply upload(const std::string& name) const;
    // The share address: the share page, or a site page named by "page" (or "tour", "social",
    // "partner"); not found for an unknown page.
    static Reply sitePage(const Request& request);
    Reply streamFile(const Request& request);
    Reply streamInfo(const Request& request) const;
    Reply applySwitches(const std::string& call, Reply reply);
    Reply contentFile(const std::string& bytes, const Request& request) const;
    bool drawFailure(double rate);

    template <typename Map>
    const typename Map::mapped_type* switchFor(const Map& map, const std::string& call) const {
        if (auto it = map.find(call); it != map.end()) {
            return &it->second;
        }
        if (auto it = map.find(BackendOptions::ALL_CALLS); it != map.end()) {
            return &it->second;
        }
        return nullptr;
    }

    // The schedule reply of a language for the minute of `nowMs`: made once a minute, since
    // making it is most of what a getschedule request costs.
    const std::string& scheduleOfTheMinute(const std::string& lang, std::int64_t nowMs);

    struct KeptReply {
        std::int64_t minute = -1;
        std::string body;
    };

    BackendOptions mOptions;
    std::int64_t mStartMs;
    ContentStore mContent;
    ScheduleFeed mSchedule;
    LiveMessageFeed mLiveMessages;
    std::uint64_t mRequests = 0;
    std::string mLastCall;
    std::map<std::string, std::size_t> mNextSong;
    std::map<std::string, std::size_t> mPlayingSong;
    std::vector<Variables> mRegistrations;
    std::map<std::string, KeptReply> mKeptSchedules;  // by language; both modes share it
};

}  // namespace demo
