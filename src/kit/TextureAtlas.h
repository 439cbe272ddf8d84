#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Texture.h"

namespace kit {

// Named regions of one texture, read from the atlas's XML description:
// <TextureAtlas imagePath="..."><SubTexture name="..." x="" y="" width="" height=""/>...
// Coordinates are pixels of the atlas picture.
class TextureAtlas {
public:
    TextureAtlas(std::shared_ptr<const Texture> texture, std::string_view xml);

    // False when the description could not be read (the atlas then holds no regions).
    bool isValid() const { return mValid; }
    const std::string& imagePath() const { return mImagePath; }
    const std::shared_ptr<const Texture>& texture() const { return mTexture; }

    // nullptr for a name the atlas does not have.
    std::shared_ptr<const Texture> getTexture(std::string_view name) const;
    // Every region whose name starts with `prefix`, by name.
    std::vector<std::shared_ptr<const Texture>> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;

private:
    std::shared_ptr<const Texture> mTexture;
    std::string mImagePath;
    bool mValid = false;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> mRegions;
};

}  // namespace kit
