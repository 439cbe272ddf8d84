#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/vo/YoutubeVideo.h"

namespace app {

// The first page of a playlist.
struct YoutubeFeed {
    std::optional<std::string> previousPageToken;
    std::optional<std::string> nextPageToken;
    std::optional<std::vector<YoutubeVideoPtr>> videos;
};

using YoutubeFeedPtr = std::shared_ptr<YoutubeFeed>;

}  // namespace app
