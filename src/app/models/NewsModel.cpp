#include "models/NewsModel.h"

#include <array>
#include "managers/Environment.h"

#include "models/ApiUrl.h"
#include "models/MemberNames.h"
#include "tools/ObjField.h"

namespace app {

std::optional<std::string> NewsModel::getUrl(const RequestData&) {
    return apiUrl("getnews", {std::to_string(getLastRefresh()), Environment::language(),
                              std::to_string(getTime())});
}

std::optional<std::string> NewsModel::getCacheKey(const RequestData&) {
    return CACHE_KEY;
}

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
    enum Member { PUB_DATE, TITLE, DESCRIPTION, FULLTEXT, LINK, SMALL, MEDIUM, LARGE };
    static const MemberNames NAMES{"pubDate", "title",      "description", "fulltext",
                                   "link",    "smallImage", "mediumImage", "largeImage"};
    std::array<std::optional<simdjson::dom::element>, 8> found;
    auto textAt = [&found](Member member) -> std::optional<std::string> {
        const auto& value = found[member];
        auto usable = value ? usableField(*value, FieldType::Text) : std::nullopt;
        return usable
                   ? std::optional<std::string>(std::in_place, usable->get_string().value_unsafe())
                   : std::nullopt;
    };
    for (auto element : array) {
        auto news = std::make_shared<News>();
        // One pass over each article's members instead of one search per field.
        NAMES.collect(element, found);
        news->date = textAt(PUB_DATE);
        news->title = textAt(TITLE);
        news->description = textAt(DESCRIPTION);
        news->fulltext = textAt(FULLTEXT);
        news->link = textAt(LINK);
        news->smallImageUrl = textAt(SMALL);
        news->mediumImageUrl = textAt(MEDIUM);
        news->largeImageUrl = textAt(LARGE);
        list.push_back(std::move(news));
    }
    return list;
}

}  // namespace app
