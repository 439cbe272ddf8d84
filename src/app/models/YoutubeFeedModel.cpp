/*
 * Fetches a playlist page from YouTube and turns the JSON reply into a YoutubeFeed. load packs the
 * playlist id into form variables; getUrl supplies the address, and getCacheKey reads the id back
 * out of those variables through playlistOf. parse then walks the items, with readThumbnail
 * filling the picture fields and publicationTime the date. Missing parts of an item leave gaps in
 * its video instead of failing the whole reply.
 */
#include "models/YoutubeFeedModel.h"

#include <array>

#include "Globals.h"
#include "managers/Environment.h"
#include "tools/ObjField.h"

namespace app {

namespace {

using simdjson::dom::element;

// The first matching variable wins; the result is empty when the data holds no form variables or
// none of that name.
std::string playlistOf(const RequestData& data) {
    if (const auto* vars = std::get_if<platform::FormVariables>(&data)) {
        for (const auto& [name, value] : *vars) {
            if (name == "playlistId") {
                return value;
            }
        }
    }
    return {};
}

// The number in the characters [from, from + count) of the text, counted in Unicode
// characters; nullopt unless they are all there and all digits.
std::optional<int> fieldAt(std::string_view text, const std::array<std::size_t, 20>& starts,
                           std::size_t characters, std::size_t from, std::size_t count) {
    if (from + count > characters) {
        return std::nullopt;
    }
    const auto begin = starts[from];
    // A field that ends at the last counted character has no next start, so the end of the text
    // closes it.
    const auto end = from + count < characters ? starts[from + count] : text.size();
    int value = 0;
    for (const char c : text.substr(begin, end - begin)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // "15" gives 1, then 1 * 10 + 5 = 15. The fields read here have at most four digits, so
        // the int cannot overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

void readThumbnail(element snippet, YoutubeVideo& video) {
    auto thumbnails = getObjField(snippet, "thumbnails", FieldType::Object);
    if (!thumbnails) {
        return;
    }
    // Just the one size for this device is tried; when it is missing, the video's thumbnail fields
    // stay untouched.
    auto thumb =
        getObjField(*thumbnails, Environment::isTablet() ? "high" : "medium", FieldType::Object);
    if (!thumb) {
        return;
    }
    video.thumbUrl = getObjFieldOptText(*thumb, "url");
    video.thumbWidth = getObjFieldInt(*thumb, "width", 0);
    video.thumbHeight = getObjFieldInt(*thumb, "height", 0);
}

}  // namespace

DateTime YoutubeFeedModel::publicationTime(std::string_view text) {
    // Byte offsets of the first 20 characters, so a multi-byte character never shifts or
    // splits a field.
    std::array<std::size_t, 20> starts{};
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < starts.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so this counts only bytes that begin a
        // character. Twenty are enough: the seconds are characters 17 and 18, and starts[19] marks
        // where they end.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            starts[characters++] = i;
        }
    }
    const auto year = fieldAt(text, starts, characters, 0, 4);
    const auto month = fieldAt(text, starts, characters, 5, 2);
    const auto day = fieldAt(text, starts, characters, 8, 2);
    const auto hour = fieldAt(text, starts, characters, 11, 2);
    const auto minute = fieldAt(text, starts, characters, 14, 2);
    const auto second = fieldAt(text, starts, characters, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return DateTime::invalid();
    }
    return DateTime::fromLocalFields(*year, *month, *day, *hour, *minute, *second);
}

void YoutubeFeedModel::load(const std::string& playlistId) {
    // The qualified name reaches the base class's load, which this one hides.
    BaseModel::load(platform::FormVariables{{"key", Globals::GOOGLE_API_KEY()},
                                            {"maxResults", MAX_RESULTS},
                                            {"part", "snippet"},
                                            {"playlistId", playlistId}},
                    "GET");
}

std::optional<std::string> YoutubeFeedModel::getUrl(const RequestData&) {
    return Globals::YOUTUBE_API_URL() + PATH;
}

std::optional<std::string> YoutubeFeedModel::getCacheKey(const RequestData& data) {
    // Keeps the replies of different playlists apart: "PL1" gives "youtubeFeed_PL1".
    return CACHE_PREFIX + playlistOf(data);
}

YoutubeFeedPtr YoutubeFeedModel::parse(const std::string& text) {
    auto root = parseJson(text);
    auto feed = std::make_shared<YoutubeFeed>();
    feed->previousPageToken = getObjFieldOptText(root, "prevPageToken");
    feed->nextPageToken = getObjFieldOptText(root, "nextPageToken");
    auto items = getObjField(root, "items", FieldType::Array);
    if (!items) {
        // Null videos tell a reply without an items array from one whose array is empty, which
        // gives an empty list.
        return feed;
    }
    auto array = items->get_array().value_unsafe();
    auto& videos = feed->videos.emplace();
    videos.reserve(array.size());
    for (auto item : array) {
        auto video = std::make_shared<YoutubeVideo>();
        auto snippet = getObjField(item, "snippet", FieldType::Object);
        if (snippet) {
            auto resourceId = getObjField(*snippet, "resourceId", FieldType::Object);
            video->id = resourceId ? getObjFieldOptText(*resourceId, "videoId") : std::nullopt;
            video->title = getObjFieldOptText(*snippet, "title");
            if (auto description = getObjField(*snippet, "description")) {
                video->description = textForm(*description);
            }
            readThumbnail(*snippet, *video);
        }
        // A missing date falls back to getTime(), but a date that is present and malformed becomes
        // invalid.
        auto published =
            snippet ? getObjField(*snippet, "publishedAt", FieldType::Text) : std::nullopt;
        video->publishedAt = published ? publicationTime(published->get_string().value_unsafe())
                                       : DateTime::fromUnixSeconds(getTime());
        videos.push_back(std::move(video));
    }
    return feed;
}

}  // namespace app
