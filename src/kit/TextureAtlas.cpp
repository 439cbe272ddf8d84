/*
 * Parses the XML once, in the constructor, into a map of region textures that share the atlas
 * picture; the lookups afterwards read only that map. The map is sorted by name, so getTextures()
 * and getNames() give matching positions for the same prefix.
 */
#include "TextureAtlas.h"

#include <pugixml.hpp>

namespace kit {

TextureAtlas::TextureAtlas(std::shared_ptr<const Texture> texture, std::string_view xml)
    : mTexture(std::move(texture)) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) {
        return;
    }
    const pugi::xml_node root = document.child("TextureAtlas");
    if (!root) {
        return;
    }
    // Set before the texture is checked: a readable description without a picture still counts as
    // valid and gives its image path, but has no regions.
    mValid = true;
    mImagePath = root.attribute("imagePath").as_string();
    if (!mTexture) {
        return;
    }
    const double scale = mTexture->scale();
    for (const pugi::xml_node sub : root.children("SubTexture")) {
        const std::string name = sub.attribute("name").as_string();
        if (name.empty()) {
            continue;
        }
        const Rectangle pixels{sub.attribute("x").as_double(), sub.attribute("y").as_double(),
                               sub.attribute("width").as_double(),
                               sub.attribute("height").as_double()};
        // fromTexture() takes points and multiplies by the scale, hence the division: x 64 at
        // scale 2 is passed as 32 and lands on pixel 64 again. A repeated name keeps its last
        // region.
        mRegions[name] = Texture::fromTexture(
            mTexture,
            {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale});
    }
}

std::shared_ptr<const Texture> TextureAtlas::getTexture(std::string_view name) const {
    auto it = mRegions.find(name);
    return it == mRegions.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const Texture>> TextureAtlas::getTextures(
    std::string_view prefix) const {
    std::vector<std::shared_ptr<const Texture>> result;
    for (const auto& [name, texture] : mRegions) {
        if (std::string_view(name).starts_with(prefix)) {
            result.push_back(texture);
        }
    }
    return result;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> result;
    for (const auto& [name, texture] : mRegions) {
        if (std::string_view(name).starts_with(prefix)) {
            result.push_back(name);
        }
    }
    return result;
}

}  // namespace kit
