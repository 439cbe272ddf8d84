#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One node of the app structure: how it shows in a menu and what choosing it opens.
struct MenuItem {
    using List = std::vector<std::string>;

    std::int32_t id = 0;
    std::int32_t parentId = 0;
    std::int32_t displayType = 0;
    std::int32_t slideshowType = 0;
    std::int32_t contentType = 0;
    std::string contentParams;
    // A list the reply sends as something other than an array is no list at all.
    std::optional<List> contentImages = List{};
    std::optional<List> contentImagesThumbs = List{};
    std::optional<List> contentVideos = List{};
    std::optional<List> contentVideosTitles = List{};
    std::optional<List> contentVideosThumbs = List{};
    std::string contentTitle;
    std::string contentSubTitle;
    std::string contentDetails;
    std::string contentHtml;
    std::string contentLink;
    std::string title;
    std::string subTitle;
    std::string image;
    std::int32_t position = std::numeric_limits<std::int32_t>::max();
    std::int32_t tabletHome = 0;
    std::optional<std::vector<std::shared_ptr<MenuItem>>> elements;
};

using MenuItemPtr = std::shared_ptr<MenuItem>;
using MenuItemList = std::vector<MenuItemPtr>;

}  // namespace app
