#include "DesktopImageDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace desktop {

namespace {
bool usable(const std::string& bytes) {
    return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT32_MAX);
}

// Reads the bytes where they lie: the buffer must not outlive them.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes)
        : mData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          mBuffer(&mData) {
        mBuffer.open(QIODevice::ReadOnly);
        mReader.setDevice(&mBuffer);
    }
    QImageReader& reader() { return mReader; }

private:
    QByteArray mData;
    QBuffer mBuffer;
    QImageReader mReader;
};
}  // namespace

std::optional<platform::DecodedImage> DesktopImageDecoder::decode(const std::string& bytes) {
    QImage image;
    if (!usable(bytes) || !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                              static_cast<int>(bytes.size()))) {
        return std::nullopt;
    }
    return adopt(std::move(image));
}

std::optional<platform::DecodedImage> DesktopImageDecoder::decodeScaled(const std::string& bytes,
                                                                        int width, int height) {
    if (!usable(bytes) || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    ByteReader bytesReader(bytes);
    auto& reader = bytesReader.reader();
    // A JPEG decodes straight to the smaller size; other formats are scaled once here rather
    // than at every paint.
    reader.setScaledSize(QSize(width, height));
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return adopt(std::move(image));
}

std::optional<platform::DecodedImage> DesktopImageDecoder::decodeKept(const std::string& bytes,
                                                                      int width, int height) {
    if (auto kept = mKept.load(bytes, width, height)) {
        return adopt(std::move(*kept));
    }
    auto info = probe(bytes);
    auto decoded = info && info->width == width && info->height == height
                       ? decode(bytes)
                       : decodeWholeAndScale(bytes, width, height);
    if (!decoded) {
        return decoded;
    }
    const QImage& image = mTextures.at(decoded->handle);
    if (mHoldKept) {
        mHeld.push_back({bytes, image, decoded->handle});
    } else {
        mKept.save(bytes, image);
    }
    return decoded;
}

void DesktopImageDecoder::writeHeldKept() {
    for (const HeldPicture& held : mHeld) {
        mKept.save(held.bytes, held.image);
    }
    mHeld.clear();
}

// Qt's reader scales a PNG as it reads it, row by row, at nearly twice the cost of a decode
// and one smooth scale of the whole; a JPEG is cheapest decoded straight to the size.
std::optional<platform::DecodedImage> DesktopImageDecoder::decodeWholeAndScale(
    const std::string& bytes, int width, int height) {
    if (!usable(bytes) || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    ByteReader bytesReader(bytes);
    auto& reader = bytesReader.reader();
    if (reader.format() == "jpeg") {
        return decodeScaled(bytes, width, height);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return adopt(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::optional<platform::ImageInfo> DesktopImageDecoder::probe(const std::string& bytes) {
    if (!usable(bytes)) {
        return std::nullopt;
    }
    ByteReader bytesReader(bytes);
    auto& reader = bytesReader.reader();
    if (!reader.canRead()) {
        return std::nullopt;
    }
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) {
        return platform::ImageInfo{size.width(), size.height()};
    }
    // A format whose header gives no size: only a full decode can tell.
    QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return platform::ImageInfo{image.width(), image.height()};
}

platform::DecodedImage DesktopImageDecoder::adopt(QImage image) {
    // Premultiplied pixels, or plain 32-bit ones for an opaque picture, are what QPainter
    // draws fastest; an opaque picture is not worth a conversion.
    const auto format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != format) {
        image.convertTo(format);  // in place where the depth allows: no second buffer
    }
    ++mMade;
    const auto handle = ++mNext;
    platform::DecodedImage decoded{image.width(), image.height(), handle};
    mTextures.emplace(handle, std::move(image));
    return decoded;
}

DesktopImageDecoder::~DesktopImageDecoder() {
    writeHeldKept();
}

void DesktopImageDecoder::release(platform::TextureHandle handle) {
    mTextures.erase(handle);
    const bool held = std::any_of(mHeld.begin(), mHeld.end(),
                                  [handle](const HeldPicture& p) { return p.handle == handle; });
    if (held) {
        writeHeldKept();
    }
}

const QImage* DesktopImageDecoder::image(platform::TextureHandle handle) const {
    auto it = mTextures.find(handle);
    return it == mTextures.end() ? nullptr : &it->second;
}

}  // namespace desktop
