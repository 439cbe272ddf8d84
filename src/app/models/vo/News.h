#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One article of the news feed, every field as the reply wrote it.
struct News {
    std::optional<std::string> date;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> fulltext;
    std::optional<std::string> link;
    std::optional<std::string> smallImageUrl;
    std::optional<std::string> mediumImageUrl;
    std::optional<std::string> largeImageUrl;
};

using NewsPtr = std::shared_ptr<News>;
using NewsList = std::vector<NewsPtr>;

}  // namespace app
