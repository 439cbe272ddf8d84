#include "models/NewsModel.h"

#include <string_view>

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "tools/ObjField.h"

namespace app {

std::optional<std::string> NewsModel::getUrl(const RequestData&) {
    return apiUrl("getnews", {std::to_string(getLastRefresh()), Environment::language(),
                              std::to_string(getTime())});
}

std::optional<std::string> NewsModel::getCacheKey(const RequestData&) {
    return CACHE_KEY;
}

namespace {

// The member of an article a key names, or nullptr; by length first, as this runs for every
// member of every article.
std::optional<std::string> News::*fieldOf(std::string_view key) {
    switch (key.size()) {
        case 4:
            return key == "link" ? &News::link : nullptr;
        case 5:
            return key == "title" ? &News::title : nullptr;
        case 7:
            return key == "pubDate" ? &News::date : nullptr;
        case 8:
            return key == "fulltext" ? &News::fulltext : nullptr;
        case 10:
            return key == "smallImage"   ? &News::smallImageUrl
                   : key == "largeImage" ? &News::largeImageUrl
                                         : nullptr;
        case 11:
            return key == "description"   ? &News::description
                   : key == "mediumImage" ? &News::mediumImageUrl
                                          : nullptr;
        default:
            return nullptr;
    }
}

// Every field in one pass over the article's members. A key sent twice takes its last value;
// a value that is no text, or the empty text, leaves the field unset.
void readArticle(simdjson::dom::element element, News& news) {
    simdjson::dom::object members;
    if (element.get_object().get(members) != simdjson::SUCCESS) {
        return;
    }
    for (auto [key, value] : members) {
        const auto field = fieldOf(key);
        if (!field) {
            continue;
        }
        std::string_view text;
        if (value.get_string().get(text) == simdjson::SUCCESS && !text.empty()) {
            (news.*field).emplace(text);
        } else {
            (news.*field).reset();
        }
    }
}

}  // namespace

NewsList NewsModel::parse(const std::string& text) {
    auto root = parseJson(text);
    NewsList list;
    auto channel = getObjField(root, "channel", FieldType::Object);
    auto items = channel ? getObjField(*channel, "item", FieldType::Array) : std::nullopt;
    if (!items) {
        return list;
    }
    auto array = items->get_array().value_unsafe();
    list.reserve(array.size());
    // The articles of one reply share one block, one allocation instead of one each. Every
    // field starts out unset, so the block is not zeroed first.
    const auto articles = std::make_shared_for_overwrite<News[]>(array.size());
    std::size_t index = 0;
    for (auto element : array) {
        News& news = articles[index++];
        readArticle(element, news);
        list.emplace_back(articles, &news);
    }
    return list;
}

}  // namespace app
