#pragma once

#include <simdjson.h>

#include "SingleInstance.h"
#include "models/TypedModel.h"
#include "models/vo/News.h"

namespace app {

// The tournament's news articles, in the order the feed gives them.
class NewsModel : public TypedModel<NewsList>, public SingleInstance<NewsModel> {
public:
    static constexpr const char* CACHE_KEY = "news";

    explicit NewsModel(Token) {}

    // Throws std::runtime_error when the text is not JSON.
    NewsList parse(const std::string& text) override;

protected:
    std::optional<std::string> getUrl(const RequestData& data) override;
    std::optional<std::string> getCacheKey(const RequestData& data) override;
};

}  // namespace app
