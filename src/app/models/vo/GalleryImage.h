#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

// One picture of a gallery: caption, thumbnail and full size.
struct GalleryImage {
    std::optional<std::string> caption;
    std::optional<std::string> thumbUrl;
    std::int32_t thumbWidth = 0;
    std::int32_t thumbHeight = 0;
    std::optional<std::string> imageUrl;
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
};

using GalleryImagePtr = std::shared_ptr<GalleryImage>;

}  // namespace app
