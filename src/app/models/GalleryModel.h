#pragma once

#include <simdjson.h>

#include "SingleInstance.h"
#include "models/TypedModel.h"
#include "models/vo/Gallery.h"

namespace app {

// One photo gallery, by the gallery id of a menu item's contentParams.
class GalleryModel : public TypedModel<GalleryPtr>, public SingleInstance<GalleryModel> {
public:
    static constexpr const char* CACHE_PREFIX = "gallery_";

    explicit GalleryModel(Token) {}

    // Throws std::runtime_error when the text is not JSON.
    GalleryPtr parse(const std::string& text) override;

protected:
    std::optional<std::string> getUrl(const RequestData& data) override;
    std::optional<std::string> getCacheKey(const RequestData& data) override;
};

}  // namespace app
