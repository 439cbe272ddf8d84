#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/vo/DateTime.h"

namespace app {

// One item of a video playlist.
struct YoutubeVideo {
    std::optional<std::string> id;
    std::optional<std::string> title;
    // Whatever the snippet held, in its JSON text form; nullopt when it held nothing.
    std::optional<std::string> description;
    DateTime publishedAt;
    std::optional<std::string> thumbUrl;
    std::int32_t thumbWidth = 0;
    std::int32_t thumbHeight = 0;
};

using YoutubeVideoPtr = std::shared_ptr<YoutubeVideo>;

}  // namespace app
