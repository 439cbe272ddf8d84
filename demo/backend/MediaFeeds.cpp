/*
 * Makes up gallery and playlist replies from nothing but their arguments. A hash of the requested
 * id is the seed, and different parts of it choose the length, the starting picture and the
 * captions, so an id gets the same content each time without anything being stored. Both builders
 * walk a ring of numbered pictures, form file names through the small name helpers and prefix them
 * with the uploads address. That address must already end in a slash, since the names are appended
 * directly.
 */
#include "MediaFeeds.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "Hash.h"
#include "Roster.h"

namespace demo {

namespace {

using Json = nlohmann::ordered_json;

// Indexed together with the English list, so entries at the same position should describe the same
// picture, and both lists need CAPTION_COUNT entries.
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
// Long enough to need several lines in a tablet's header, or to be cut off.
const char* const LONG_CAPTIONS_DE[] = {
    "Nach einem Regenschauer am Nachmittag trocknen die Platzwarte den Centre Court mit "
    "Walzen und Tüchern, während die Zuschauer unter ihren Schirmen auf den Wiederbeginn warten",
    "Die Siegerin hält den Pokal in die Höhe, umringt von Ballkindern, Fotografen und den "
    "Veranstaltern, die ihr zum ersten Titel auf dieser Anlage gratulieren"};
const char* const LONG_CAPTIONS_EN[] = {
    "After an afternoon shower the groundstaff dry Centre Court with rollers and towels "
    "while the spectators wait under their umbrellas for play to resume",
    "The champion lifts the trophy, surrounded by ball kids, photographers and the organisers "
    "congratulating her on her first title at these grounds"};

// Needs one title for each of the VIDEOS stills, because the same number selects the title and the
// thumbnail file.
const char* const VIDEO_TITLES[] = {"Highlights: Day 1",         "Match point on Centre Court",
                                    "Interview after the final", "Hot shots of the week",
                                    "Behind the scenes",         "Doubles drama",
                                    "The ball kids' day",        "Rain, then sunshine",
                                    "Night session recap",       "Champion's walk"};

// Formats in UTC, which the literal Z at the end promises; the milliseconds are fixed zeros
// because the input has whole seconds only.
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
    // Indexes count from 0 but file names from 1, padded to two digits: index 6 gives
    // photo_07.png.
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
    // Mixing in the position gives each entry of a playlist its own id, even where two entries
    // share a still.
    std::uint64_t bits = mix(hashText(playlistId), static_cast<std::uint64_t>(index));
    std::string id;
    for (int i = 0; i < 11; ++i) {
        // Each character uses six bits, matching the 64 letters of the alphabet. Eleven characters
        // would take 66 bits, so the last one has only four left and falls between A and P.
        id += ALPHABET[bits & 63];
        bits >>= 6;
    }
    return id;
}

std::string MediaFeeds::gallery(const std::string& id, const std::string& lang,
                                const std::string& uploadsUrl) {
    const std::uint64_t seed = hashText(id);
    // The remainder is 0 to 8, giving 12 to 20 pictures. That stays below PHOTOS, so no photo
    // appears twice in a gallery, and it keeps the second, third and last places distinct.
    const int count = 12 + static_cast<int>(seed % 9);
    const int first = static_cast<int>((seed >> 8) % PHOTOS);
    const bool german = lang == "de";
    Json images = Json::array();
    for (int i = 0; i < count; ++i) {
        // Wraps round after the last photo: with first at 20, the fifth picture is photo 0 again.
        const int photo = (first + i) % PHOTOS;
        // The caption follows the photo number, shifted by the seed, so the same photo can be
        // captioned differently in another gallery. Photos twelve apart share a caption.
        const auto caption = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(photo) + (seed >> 16)) % CAPTION_COUNT);
        std::string text = german ? CAPTIONS_DE[caption] : CAPTIONS_EN[caption];
        if (i == 1 || i == count - 1) {
            const std::size_t which = i == 1 ? 0 : 1;
            text = german ? LONG_CAPTIONS_DE[which] : LONG_CAPTIONS_EN[which];
        }
        // Only the file names change for this entry; caption and sizes remain those of the photo
        // that would have stood here, so the layout data stays plausible.
        const bool missing = i == 2;
        const std::string big = missing ? std::string(MISSING_PHOTO) : photoFile(photo);
        const std::string thumb = missing ? std::string(MISSING_PHOTO) : photoThumbFile(photo);
        // Thumbnail sizes are sent as strings and big sizes as numbers, so a reader of this reply
        // has to accept both. An upright photo gives "160" by "240" for the thumbnail and 800 by
        // 1200 for the big picture.
        images.push_back({{"caption", text},
                          {"thumb",
                           {{"src", uploadsUrl + thumb},
                            {"width", std::to_string(photoWidth(photo) / 5)},
                            {"height", std::to_string(photoHeight(photo) / 5)}}},
                          {"big",
                           {{"src", uploadsUrl + big},
                            {"width", photoWidth(photo)},
                            {"height", photoHeight(photo)}}}});
    }
    const std::string title = tr(lang, "Galerie ", "Gallery ") + id;
    Json reply = {{"tab", Json::array({{{"title", title}, {"nr", "1"}, {"image", images}}})}};
    return reply.dump();
}

std::string MediaFeeds::playlist(const std::string& playlistId, int maxResults,
                                 const std::string& uploadsUrl, std::int64_t startMs) {
    const std::uint64_t seed = hashText(playlistId);
    // Between 6 and 12 entries exist for a playlist, whatever number is asked for.
    const int total = 6 + static_cast<int>(seed % 7);
    // A zero or negative maxResults gives an empty item list instead of a negative count.
    const int shown = std::max(0, std::min({total, maxResults, MAX_RESULTS}));
    Json items = Json::array();
    for (int i = 0; i < shown; ++i) {
        // With more than ten entries the stills and titles start over, as the eleventh entry gets
        // the first one's still.
        const int still = static_cast<int>(((seed >> 8) + static_cast<std::uint64_t>(i)) % VIDEOS);
        const std::string id = videoId(playlistId, i);
        // The first entry is dated one hour before the start time and each later one a day
        // earlier, so the list runs newest first. Counting from startMs keeps the dates fixed
        // between requests.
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
    // Signals that entries were held back: a total of 9 with maxResults 5 sends five items and the
    // token, while maxResults 9 sends all without it. Keys keep their insertion order in this JSON
    // type, so these assignments also set the order in the reply.
    if (shown < total) {
        reply["nextPageToken"] = "CAUQAA";
    }
    // The total counts the whole playlist, not the items sent, and the page size repeats the
    // caller's number unclamped.
    reply["pageInfo"] = {{"totalResults", total}, {"resultsPerPage", maxResults}};
    reply["items"] = items;
    return reply.dump();
}

}  // namespace demo
