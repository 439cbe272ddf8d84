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

struct ImageInfo {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// Turns encoded picture bytes (PNG, JPEG) into a texture the Renderer can draw.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // nullopt when the bytes are not a picture.
    virtual std::optional<DecodedImage> decode(const std::string& bytes) = 0;
    // Decoded straight to width x height pixels, the size it is shown at; nullopt when the
    // bytes are not a picture or the size is not positive.
    virtual std::optional<DecodedImage> decodeScaled(const std::string& bytes, int width,
                                                     int height) = 0;
    // Like decodeScaled, for the app's own pictures that every start shows (the launch image,
    // the theme): the platform may keep the decoded pixels between runs, so that a later start
    // skips the decode.
    virtual std::optional<DecodedImage> decodeKept(const std::string& bytes, int width,
                                                   int height) {
        return decodeScaled(bytes, width, height);
    }
    // The format and size from the header alone, no pixels decoded: nullopt when the bytes
    // are not a picture of a known format.
    virtual std::optional<ImageInfo> probe(const std::string& bytes) = 0;
    virtual void release(TextureHandle handle) = 0;
};

}  // namespace platform
