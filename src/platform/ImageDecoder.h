#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using TextureHandle = std::uint64_t;  // 0 is no texture

struct DecodedImage {
    int width = 0;   // pixels
    int height = 0;  // pixels
    TextureHandle handle = 0;
};

// Turns encoded picture bytes (PNG, JPEG) into a texture the Renderer can draw.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // nullopt when the bytes are not a picture.
    virtual std::optional<DecodedImage> decode(const std::string& bytes) = 0;
    virtual void release(TextureHandle handle) = 0;
};

}  // namespace platform
