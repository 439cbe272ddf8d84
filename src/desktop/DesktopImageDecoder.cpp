#include "DesktopImageDecoder.h"

namespace desktop {

std::optional<platform::DecodedImage> DesktopImageDecoder::decode(const std::string& bytes) {
    QImage image;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()))) {
        return std::nullopt;
    }
    return adopt(std::move(image));
}

platform::DecodedImage DesktopImageDecoder::adopt(QImage image) {
    // Premultiplied pixels are what QPainter draws fastest.
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const auto handle = ++mNext;
    platform::DecodedImage decoded{image.width(), image.height(), handle};
    mTextures.emplace(handle, std::move(image));
    return decoded;
}

void DesktopImageDecoder::release(platform::TextureHandle handle) {
    mTextures.erase(handle);
}

const QImage* DesktopImageDecoder::image(platform::TextureHandle handle) const {
    auto it = mTextures.find(handle);
    return it == mTextures.end() ? nullptr : &it->second;
}

}  // namespace desktop
