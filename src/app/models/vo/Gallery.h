#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/vo/GalleryImage.h"

namespace app {

// A photo gallery: its first tab and the tab's pictures (none when the tab has no pictures).
struct Gallery {
    std::optional<std::string> title;
    std::int32_t tabIndex = 0;
    std::optional<std::vector<GalleryImagePtr>> images;
};

using GalleryPtr = std::shared_ptr<Gallery>;

}  // namespace app
