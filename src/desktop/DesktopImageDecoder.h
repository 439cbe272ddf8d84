#pragma once

#include <QImage>
#include <string>
#include <unordered_map>
#include <vector>

#include "KeptPictureStore.h"
#include "platform/ImageDecoder.h"

namespace desktop {

// Pictures decoded by QImage; the handles are the renderer's textures.
class DesktopImageDecoder : public platform::ImageDecoder {
public:
    // `keptDirectory` holds the pixels decodeKept keeps between runs; empty keeps none.
    explicit DesktopImageDecoder(QString keptDirectory = {}) : mKept(std::move(keptDirectory)) {}
    ~DesktopImageDecoder() override;
    DesktopImageDecoder(const DesktopImageDecoder&) = delete;
    DesktopImageDecoder& operator=(const DesktopImageDecoder&) = delete;

    // Kept pixels are written as soon as they are decoded, unless held: then they wait until
    // the first kept picture is released (the launch image goes once the app is ready) or
    // the decoder goes. A first start then pays for the decode before its first frame, not
    // for writing megabytes of pixels as well.
    void holdKeptUntilRelease() { mHoldKept = true; }

    std::optional<platform::DecodedImage> decode(const std::string& bytes) override;
    std::optional<platform::DecodedImage> decodeScaled(const std::string& bytes, int width,
                                                       int height) override;
    std::optional<platform::DecodedImage> decodeKept(const std::string& bytes, int width,
                                                     int height) override;
    std::optional<platform::ImageInfo> probe(const std::string& bytes) override;
    void release(platform::TextureHandle handle) override;

    // Adopts a picture made elsewhere (a web view snapshot) as a texture.
    platform::DecodedImage adopt(QImage image);
    // The texture's picture, or null when the handle is unknown.
    const QImage* image(platform::TextureHandle handle) const;
    std::size_t liveTextures() const { return mTextures.size(); }
    // Pictures made so far, decoded or read back from the kept ones.
    int picturesMade() const { return mMade; }

private:
    struct HeldPicture {
        std::string bytes;
        QImage image;
        platform::TextureHandle handle;
    };
    void writeHeldKept();
    std::optional<platform::DecodedImage> decodeWholeAndScale(const std::string& bytes, int width,
                                                              int height);

    KeptPictureStore mKept;
    bool mHoldKept = false;
    std::vector<HeldPicture> mHeld;
    platform::TextureHandle mNext = 0;
    int mMade = 0;
    std::unordered_map<platform::TextureHandle, QImage> mTextures;
};

}  // namespace desktop
