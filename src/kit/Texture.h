#pragma once

#include <memory>
#include <string>

#include "kit/Geometry.h"
#include "platform/ImageDecoder.h"

namespace kit {

// A picture the renderer can draw, or a region of one (an atlas's sub-texture). Sizes are in
// points: pixels / scale, so a texture of scale 2 shows at half its pixel size. The root
// texture releases its GPU handle when the last texture that uses it goes.
class Texture {
public:
    // Decodes picture bytes; nullptr when they are not a picture.
    static std::shared_ptr<Texture> fromBytes(platform::ImageDecoder& decoder,
                                              const std::string& bytes, double scale = 1);
    // Takes over a decoded image (released through `decoder`, which must outlive it).
    static std::shared_ptr<Texture> fromDecoded(platform::ImageDecoder* decoder,
                                                const platform::DecodedImage& image,
                                                double scale = 1);
    // A region of `parent`, given in the parent's points.
    static std::shared_ptr<Texture> fromTexture(std::shared_ptr<const Texture> parent,
                                                const Rectangle& region);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    platform::TextureHandle handle() const { return mHandle; }
    double scale() const { return mScale; }
    double width() const { return mRegion.width / mScale; }
    double height() const { return mRegion.height / mScale; }
    // The region of the underlying picture, in pixels.
    const Rectangle& region() const { return mRegion; }
    int nativeWidth() const { return mNativeWidth; }
    int nativeHeight() const { return mNativeHeight; }

private:
    Texture() = default;

    platform::TextureHandle mHandle = 0;
    platform::ImageDecoder* mDecoder = nullptr;  // set on the root only
    std::shared_ptr<const Texture> mParent;
    double mScale = 1;
    Rectangle mRegion;
    int mNativeWidth = 0;
    int mNativeHeight = 0;
};

}  // namespace kit
