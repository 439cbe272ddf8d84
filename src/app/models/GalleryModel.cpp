/*
 * Builds the request address and the cache key for one gallery, and turns the reply text into a
 * Gallery. The id handed to the load goes into both the address and the key, so each gallery has
 * its own copy on the device. Parsing reads the first tab, then its images, and a missing level
 * ends it early with whatever has been filled so far.
 */
#include "models/GalleryModel.h"

#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "tools/ObjField.h"

namespace app {

namespace {

using simdjson::dom::element;

constexpr std::int32_t DEFAULT_WIDTH = 640;
constexpr std::int32_t DEFAULT_HEIGHT = 480;

// Data that holds no string, such as form variables, counts as the empty id.
std::string textOf(const RequestData& data) {
    const auto* text = std::get_if<std::string>(&data);
    return text ? *text : std::string();
}

std::int32_t sizeIn(element picture, std::string_view field, std::int32_t fallback) {
    // The fallback is for a field that is not found; a value that is there goes through
    // leadingInt. A version with width "320" and no height becomes 320 by 480.
    auto value = getObjField(picture, field);
    return value ? leadingInt(*value) : fallback;
}

// One version of a picture (thumbnail or full size); without it the fields stay unset and 0.
void readVersion(element image, std::string_view name, std::optional<std::string>& url,
                 std::int32_t& width, std::int32_t& height) {
    auto version = getObjField(image, name, FieldType::Object);
    if (!version) {
        return;
    }
    url = getObjFieldOptText(*version, "src");
    width = sizeIn(*version, "width", DEFAULT_WIDTH);
    height = sizeIn(*version, "height", DEFAULT_HEIGHT);
}

}  // namespace

std::optional<std::string> GalleryModel::getUrl(const RequestData& data) {
    return apiUrl("getgallery", {std::to_string(getLastRefresh()), Environment::language(),
                                 std::to_string(getTime()), pathSegment(textOf(data))});
}

std::optional<std::string> GalleryModel::getCacheKey(const RequestData& data) {
    // Id "12" gives the key "gallery_12".
    return CACHE_PREFIX + textOf(data);
}

GalleryPtr GalleryModel::parse(const std::string& text) {
    auto root = parseJson(text);
    auto gallery = std::make_shared<Gallery>();
    auto tabs = getObjField(root, "tab", FieldType::Array);
    if (!tabs || tabs->get_array().value_unsafe().size() == 0) {
        // A reply without tabs is a valid empty gallery, not an error, so nothing is thrown here.
        return gallery;
    }
    // The size check above guarantees that element 0 exists, which the unchecked access relies on.
    // Further tabs are not read.
    const element tab = tabs->get_array().value_unsafe().at(0).value_unsafe();
    gallery->title = getObjFieldOptText(tab, "title");
    gallery->tabIndex = wholeNumberInt(getObjFieldText(tab, "nr", "0"));
    auto images = getObjField(tab, "image", FieldType::Array);
    if (!images || images->get_array().value_unsafe().size() == 0) {
        return gallery;
    }
    auto array = images->get_array().value_unsafe();
    // Created only once there is an image to add, so images is either unset or holds at least one
    // picture.
    auto& pictures = gallery->images.emplace();
    pictures.reserve(array.size());
    for (auto element : array) {
        auto picture = std::make_shared<GalleryImage>();
        picture->caption = getObjFieldOptText(element, "caption");
        readVersion(element, "thumb", picture->thumbUrl, picture->thumbWidth, picture->thumbHeight);
        readVersion(element, "big", picture->imageUrl, picture->imageWidth, picture->imageHeight);
        pictures.push_back(std::move(picture));
    }
    return gallery;
}

}  // namespace app
