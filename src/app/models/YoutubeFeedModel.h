#pragma once

#include <simdjson.h>

#include <string_view>

#include "SingleInstance.h"
#include "models/TypedModel.h"
#include "models/vo/YoutubeFeed.h"

namespace app {

// The first page (up to 50 items) of a YouTube playlist, from the YouTube Data API.
class YoutubeFeedModel : public TypedModel<YoutubeFeedPtr>,
                         public SingleInstance<YoutubeFeedModel> {
public:
    static constexpr const char* CACHE_PREFIX = "youtubeFeed_";
    static constexpr const char* PATH = "/youtube/v3/playlistItems";
    static constexpr const char* MAX_RESULTS = "50";

    explicit YoutubeFeedModel(Token) {}

    // Always a GET with the playlist's query variables, whatever method is asked for.
    void load(const std::string& playlistId);

    // Throws std::runtime_error when the text is not JSON.
    YoutubeFeedPtr parse(const std::string& text) override;

    // The fixed-position calendar fields of an ISO 8601 text as a local time; the fraction and
    // zone designator are ignored. Invalid when the fields are not where they belong.
    static DateTime publicationTime(std::string_view text);

protected:
    std::optional<std::string> getUrl(const RequestData& data) override;
    std::optional<std::string> getCacheKey(const RequestData& data) override;
};

}  // namespace app
