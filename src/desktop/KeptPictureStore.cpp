/*
 * Writes decoded pixels behind a small header and later maps them back as a QImage. Saving and
 * loading build the same file name from the digest of the encoded bytes and the size in pixels, so
 * they meet without an index. Loading checks file size, magic, dimensions and format before it
 * uses a pixel, and a mismatch counts as not kept. Each successful save trims the directory.
 */
#include "KeptPictureStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>
#include <cstring>
#include <memory>

namespace desktop {

namespace {
constexpr std::array<char, 4> MAGIC{'V', 'K', 'P', '1'};
// Four bytes of magic and three 32-bit numbers: 4 + 3 * 4 = 16. A multiple of four also keeps the
// mapped pixels on the 32-bit alignment QImage needs.
constexpr qint64 HEADER_BYTES = 16;
constexpr const char* SUFFIX = ".pixels";

// Magic, then width, height and QImage format as little-endian 32-bit numbers.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t format = 0;
};

// Both formats take four bytes per pixel, which pixelBytes and the stride of width * 4 depend on.
// Another format may be added only if that holds for it too.
bool keepsFormat(std::uint32_t format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

QByteArray encodeHeader(const QImage& image) {
    QByteArray header(MAGIC.data(), MAGIC.size());
    for (auto value : {std::uint32_t(image.width()), std::uint32_t(image.height()),
                       std::uint32_t(image.format())}) {
        for (int shift = 0; shift < 32; shift += 8) {
            header.append(static_cast<char>((value >> shift) & 0xff));
        }
    }
    return header;
}

std::optional<Header> decodeHeader(const QByteArray& bytes) {
    if (bytes.size() != HEADER_BYTES || std::memcmp(bytes.constData(), MAGIC.data(), 4) != 0) {
        return std::nullopt;
    }
    auto number = [&](int at) {
        std::uint32_t value = 0;
        // Goes from the highest byte down, undoing encodeHeader: the bytes 40 01 00 00 in hex give
        // 0x140, a width of 320.
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return Header{number(4), number(8), number(12)};
}

qint64 pixelBytes(int width, int height) {
    // Widened before multiplying, since 30000 by 30000 pixels already need 3,600,000,000 bytes,
    // more than an int holds.
    return qint64(width) * qint64(height) * 4;
}
}  // namespace

QString KeptPictureStore::defaultDirectory() {
    const auto base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/kept-pictures");
}

QString KeptPictureStore::fileFor(const std::string& bytes, int width, int height) const {
    const auto digest =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 QCryptographicHash::Sha256);
    return mDirectory + QLatin1Char('/') + QString::fromLatin1(digest.toHex()) +
           QStringLiteral("-%1x%2").arg(width).arg(height) + QLatin1String(SUFFIX);
}

std::optional<QImage> KeptPictureStore::load(const std::string& bytes, int width,
                                             int height) const {
    if (mDirectory.isEmpty() || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    QFile file(fileFor(bytes, width, height));
    if (!file.open(QIODevice::ReadOnly) ||
        file.size() != HEADER_BYTES + pixelBytes(width, height)) {
        return std::nullopt;
    }
    auto header = decodeHeader(file.read(HEADER_BYTES));
    if (!header || header->width != std::uint32_t(width) ||
        header->height != std::uint32_t(height) || !keepsFormat(header->format)) {
        return std::nullopt;
    }
    // Mapped, not read: the pixels come straight from the page cache when first painted.
    // The file is only ever replaced, never rewritten in place, so the mapping stays sound.
    auto mapped = std::make_unique<QFile>(file.fileName());
    const uchar* pixels = mapped->open(QIODevice::ReadOnly)
                              ? mapped->map(HEADER_BYTES, pixelBytes(width, height))
                              : nullptr;
    if (!pixels) {
        return std::nullopt;
    }
    // The const pixel pointer makes the image read-only, so a caller that changes it gets its own
    // copy. The cleanup function deletes the file object, and with it the mapping, once the last
    // copy sharing these pixels is gone.
    QImage image(
        pixels, width, height, width * 4, static_cast<QImage::Format>(header->format),
        [](void* owner) { delete static_cast<QFile*>(owner); }, mapped.get());
    if (image.isNull()) {
        return std::nullopt;
    }
    mapped.release();  // the image owns the mapping now
    return image;
}

void KeptPictureStore::save(const std::string& bytes, const QImage& image) const {
    // Rows are written as one block, so a stride with padding is turned away.
    if (mDirectory.isEmpty() || image.isNull() || !keepsFormat(image.format()) ||
        image.bytesPerLine() != image.width() * 4 || !QDir().mkpath(mDirectory)) {
        return;
    }
    QSaveFile file(fileFor(bytes, image.width(), image.height()));
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    file.write(encodeHeader(image));
    file.write(reinterpret_cast<const char*>(image.constBits()),
               pixelBytes(image.width(), image.height()));
    // QSaveFile writes to a temporary file and renames it on commit, which fails if an earlier
    // write failed; a half-written picture never takes the final name.
    if (file.commit()) {
        dropOldest();
    }
}

void KeptPictureStore::dropOldest() const {
    QDir dir(mDirectory);
    // QDir::Time sorts the newest first, so with ten files those at 8 and 9 are removed. Loading
    // does not touch the file time: age counts from the last save.
    const auto kept =
        dir.entryInfoList({QStringLiteral("*") + QLatin1String(SUFFIX)}, QDir::Files, QDir::Time);
    for (qsizetype i = MAX_PICTURES; i < kept.size(); ++i) {
        QFile::remove(kept[i].absoluteFilePath());
    }
}

}  // namespace desktop
