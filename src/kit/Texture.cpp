/*
 * Makes root textures, which own a GPU handle, and region textures, which borrow it. A root
 * remembers its decoder and gives the handle back on destruction. A region copies the handle and
 * shares ownership of its parent, which keeps the root alive while it is in use.
 */
#include "Texture.h"

namespace kit {

std::shared_ptr<Texture> Texture::fromBytes(platform::ImageDecoder& decoder,
                                            const std::string& bytes, double scale) {
    auto image = decoder.decode(bytes);
    if (!image || image->handle == 0) {
        return nullptr;
    }
    return fromDecoded(&decoder, *image, scale);
}

std::shared_ptr<Texture> Texture::fromDecoded(platform::ImageDecoder* decoder,
                                              const platform::DecodedImage& image, double scale) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->mHandle = image.handle;
    texture->mDecoder = decoder;
    // Zero, negative and NaN scales become 1, because width() and height() divide by it.
    texture->mScale = scale > 0 ? scale : 1;
    texture->mNativeWidth = image.width;
    texture->mNativeHeight = image.height;
    texture->mRegion = {0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
    return texture;
}

std::shared_ptr<Texture> Texture::fromTexture(std::shared_ptr<const Texture> parent,
                                              const Rectangle& region) {
    if (!parent) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->mHandle = parent->mHandle;
    texture->mScale = parent->mScale;
    texture->mNativeWidth = parent->mNativeWidth;
    texture->mNativeHeight = parent->mNativeHeight;
    // The parent's region is already in pixels, so nested regions add up: with a parent at x 100
    // and scale 2, region.x 10 gives 120.
    texture->mRegion = {parent->mRegion.x + region.x * parent->mScale,
                        parent->mRegion.y + region.y * parent->mScale,
                        region.width * parent->mScale, region.height * parent->mScale};
    texture->mParent = std::move(parent);
    return texture;
}

Texture::~Texture() {
    // Regions leave mDecoder null, so destroying one releases nothing.
    if (mDecoder && mHandle != 0) {
        mDecoder->release(mHandle);
    }
}

}  // namespace kit
