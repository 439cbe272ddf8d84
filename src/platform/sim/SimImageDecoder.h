#pragma once

#include <set>
#include <string>

#include "platform/ImageDecoder.h"

namespace sim {

// Reads the size of PNG and JPEG pictures from their headers (no pixels), which is all the
// app's logic depends on; anything else is "not a picture".
class SimImageDecoder : public platform::ImageDecoder {
public:
    std::optional<platform::DecodedImage> decode(const std::string& bytes) override;
    std::optional<platform::DecodedImage> decodeScaled(const std::string& bytes, int width,
                                                       int height) override;
    std::optional<platform::ImageInfo> probe(const std::string& bytes) override;
    void release(platform::TextureHandle handle) override { mLive.erase(handle); }

    std::size_t liveTextures() const { return mLive.size(); }
    int decodeCalls() const { return mDecodeCalls; }  // decode() and decodeScaled()
    int probeCalls() const { return mProbeCalls; }

    // The smallest bytes this decoder (and a header reader) takes as a PNG of w x h.
    static std::string fakePng(int width, int height);

private:
    static std::optional<platform::ImageInfo> sizeOf(const std::string& bytes);
    platform::DecodedImage makeTexture(int width, int height);

    platform::TextureHandle mNext = 0;
    std::set<platform::TextureHandle> mLive;
    int mDecodeCalls = 0;
    int mProbeCalls = 0;
};

}  // namespace sim
