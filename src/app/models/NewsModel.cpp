/*
 * Requests the news and turns the "item" array of the reply's "channel" object into News records,
 * in the order of the reply. All loads share one cache key, since the data passed to them is not
 * used.
 */
#include "models/NewsModel.h"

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

NewsList NewsModel::parse(const std::string& text) {
    auto root = parseJson(text);
    NewsList list;
    auto channel = getObjField(root, "channel", FieldType::Object);
    // The channel is tested before it is read, so a missing channel and a missing item array both
    // end in the check below.
    auto items = channel ? getObjField(*channel, "item", FieldType::Array) : std::nullopt;
    if (!items) {
        // No items is a valid result, an empty list, and not an error.
        return list;
    }
    auto array = items->get_array().value_unsafe();
    list.reserve(array.size());
    for (auto element : array) {
        auto news = std::make_shared<News>();
        // Each field is looked up on its own, so an entry that lacks some of them still becomes a
        // record.
        news->date = getObjFieldOptText(element, "pubDate");
        news->title = getObjFieldOptText(element, "title");
        news->description = getObjFieldOptText(element, "description");
        news->fulltext = getObjFieldOptText(element, "fulltext");
        news->link = getObjFieldOptText(element, "link");
        news->smallImageUrl = getObjFieldOptText(element, "smallImage");
        news->mediumImageUrl = getObjFieldOptText(element, "mediumImage");
        news->largeImageUrl = getObjFieldOptText(element, "largeImage");
        list.push_back(std::move(news));
    }
    return list;
}

}  // namespace app
