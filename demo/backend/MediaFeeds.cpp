#include "MediaFeeds.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "Hash.h"
#include "Roster.h"

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

const char* const CAPTIONS_DE[] = {"Centre Court in der Abendsonne",
                                   "Der Aufschlag zum Matchgewinn",
                                   "Fans auf der Tribüne",
                                   "Training am frühen Morgen",
                                   "Die Siegerehrung",
                                   "Autogrammstunde im Fanbereich",
                                   "Ballkinder im Einsatz",
                                   "Ein langer Ballwechsel",
                                   "Blick über die Anlage",
                                   "Das Doppel-Finale",
                                   "Regenpause auf Platz 1",
                                   "Flutlicht am Abend"};
const char* const CAPTIONS_EN[] = {"Centre Court in the evening sun",
                                   "Serving for the match",
                                   "Fans in the stands",
                                   "Early morning practice",
                                   "The trophy ceremony",
                                   "Autograph session in the fan zone",
                                   "Ball kids at work",
                                   "A long rally",
                                   "A view over the grounds",
                                   "The doubles final",
                                   "Rain delay on Court 1",
                                   "Floodlights at night"};
constexpr int CAPTION_COUNT = 12;

const char* const VIDEO_TITLES[] = {"Highlights: Day 1",         "Match point on Centre Court",
                                    "Interview after the final", "Hot shots of the week",
                                    "Behind the scenes",         "Doubles drama",
                                    "The ball kids' day",        "Rain, then sunshine",
                                    "Night session recap",       "Champion's walk"};

std::string isoTime(std::int64_t unixSec) {
    const std::time_t time = static_cast<std::time_t>(unixSec);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &utc);
    return text;
}

Json thumbnail(const std::string& url, int width, int height) {
    return {{"url", url}, {"width", width}, {"height", height}};
}

}  // namespace

std::string MediaFeeds::photoFile(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "photo_%02d.png", index + 1);
    return name;
}

std::string MediaFeeds::photoThumbFile(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "photo_%02d_thumb.png", index + 1);
    return name;
}

std::string MediaFeeds::videoThumbFile(int index, bool high) {
    char name[32];
    std::snprintf(name, sizeof name, "video_%02d_%s.png", index + 1, high ? "high" : "medium");
    return name;
}

std::string MediaFeeds::videoId(const std::string& playlistId, int index) {
    static constexpr char ALPHABET[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::uint64_t bits = mix(hashText(playlistId), static_cast<std::uint64_t>(index));
    std::string id;
    for (int i = 0; i < 11; ++i) {
        id += ALPHABET[bits & 63];
        bits >>= 6;
    }
    return id;
}

std::string MediaFeeds::gallery(const std::string& id, const std::string& lang,
                                const std::string& uploadsUrl) {
    const std::uint64_t seed = hashText(id);
    const int count = 12 + static_cast<int>(seed % 9);
    const int first = static_cast<int>((seed >> 8) % PHOTOS);
    Json images = Json::array();
    for (int i = 0; i < count; ++i) {
        const int photo = (first + i) % PHOTOS;
        const auto caption = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(photo) + (seed >> 16)) % CAPTION_COUNT);
        images.push_back(
            {{"caption", lang == "de" ? CAPTIONS_DE[caption] : CAPTIONS_EN[caption]},
             {"thumb",
              {{"src", uploadsUrl + photoThumbFile(photo)}, {"width", "240"}, {"height", "160"}}},
             {"big", {{"src", uploadsUrl + photoFile(photo)}, {"width", 1200}, {"height", 800}}}});
    }
    const std::string title = tr(lang, "Galerie ", "Gallery ") + id;
    Json reply = {{"tab", Json::array({{{"title", title}, {"nr", "1"}, {"image", images}}})}};
    return reply.dump();
}

std::string MediaFeeds::playlist(const std::string& playlistId, int maxResults,
                                 const std::string& uploadsUrl, std::int64_t startMs) {
    const std::uint64_t seed = hashText(playlistId);
    const int total = 6 + static_cast<int>(seed % 7);
    const int shown = std::max(0, std::min({total, maxResults, MAX_RESULTS}));
    Json items = Json::array();
    for (int i = 0; i < shown; ++i) {
        const int still = static_cast<int>(((seed >> 8) + static_cast<std::uint64_t>(i)) % VIDEOS);
        const std::string id = videoId(playlistId, i);
        const std::int64_t published = startMs / 1000 - static_cast<std::int64_t>(i) * 86400 - 3600;
        Json snippet = {
            {"publishedAt", isoTime(published)},
            {"channelId", "UCvelantisDemoChannel0001"},
            {"title", VIDEO_TITLES[still]},
            {"description",
             std::string(VIDEO_TITLES[still]) + " - Velantis " +
                 Roster::players()[static_cast<std::size_t>(i) % Roster::players().size()].surname},
            {"thumbnails",
             {{"default", thumbnail(uploadsUrl + videoThumbFile(still, false), 120, 90)},
              {"medium", thumbnail(uploadsUrl + videoThumbFile(still, false), 320, 180)},
              {"high", thumbnail(uploadsUrl + videoThumbFile(still, true), 480, 360)}}},
            {"channelTitle", "Velantis"},
            {"playlistId", playlistId},
            {"position", i},
            {"resourceId", {{"kind", "youtube#video"}, {"videoId", id}}}};
        items.push_back({{"kind", "youtube#playlistItem"},
                         {"etag", "\"demo" + id + "\""},
                         {"id", "UEx" + id + std::to_string(i)},
                         {"snippet", snippet}});
    }
    Json reply = {{"kind", "youtube#playlistItemListResponse"},
                  {"etag", "\"demo" + std::to_string(seed % 100000) + "\""}};
    if (shown < total) {
        reply["nextPageToken"] = "CAUQAA";
    }
    reply["pageInfo"] = {{"totalResults", total}, {"resultsPerPage", maxResults}};
    reply["items"] = items;
    return reply.dump();
}

}  // namespace demo
