/*
 * Finds a picture's size by walking its header bytes, trying PNG first and JPEG second. Decoding
 * produces no pixels: it checks the size and hands out a fresh texture handle, which stays in the
 * live set until released. Probing and decoding share the same size check but count their calls
 * separately.
 */
#include "SimImageDecoder.h"

#include <cstdint>

namespace sim {

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
    // Going through uint8_t keeps bytes of 0x80 and above from being sign-extended. The bytes 00
    // 00 01 00 give 256. The caller must make sure that four bytes are there.
    return (std::uint32_t(std::uint8_t(b[at])) << 24) |
           (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

std::uint16_t bigEndian16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>((std::uint8_t(b[at]) << 8) | std::uint8_t(b[at + 1]));
}

std::optional<std::pair<int, int>> pngSize(const std::string& b) {
    // 24 bytes cover the signature (8), the chunk length (4), the chunk name (4), the width (4)
    // and the height (4).
    if (b.size() < 24 || b.compare(0, 8, reinterpret_cast<const char*>(PNG_SIGNATURE), 8) != 0 ||
        b.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return std::pair<int, int>(bigEndian32(b, 16), bigEndian32(b, 20));
}

std::optional<std::pair<int, int>> jpegSize(const std::string& b) {
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // The furthest read below is the byte at at + 8, so this bound covers it.
    while (at + 9 < b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) {
            return std::nullopt;
        }
        auto marker = std::uint8_t(b[at + 1]);
        auto length = bigEndian16(b, at + 2);
        // C4, C8 and CC lie within the start-of-frame range but are not frame headers, so they
        // carry no size.
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The frame header stores the height before the width, hence the swapped offsets.
            return std::pair<int, int>(bigEndian16(b, at + 7), bigEndian16(b, at + 5));
        }
        // The length counts its own two bytes, so anything below 2 is malformed.
        if (length < 2) {
            return std::nullopt;
        }
        // The two extra bytes are the marker itself: from 2, a segment of length 16 leads to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<platform::ImageInfo> SimImageDecoder::probe(const std::string& bytes) {
    ++mProbeCalls;
    return sizeOf(bytes);
}

std::optional<platform::ImageInfo> SimImageDecoder::sizeOf(const std::string& bytes) {
    auto size = pngSize(bytes);
    if (!size) {
        size = jpegSize(bytes);
    }
    if (!size || size->first <= 0 || size->second <= 0) {
        return std::nullopt;
    }
    return platform::ImageInfo{size->first, size->second};
}

std::optional<platform::DecodedImage> SimImageDecoder::decode(const std::string& bytes) {
    ++mDecodeCalls;
    auto info = sizeOf(bytes);
    if (!info) {
        return std::nullopt;
    }
    return makeTexture(info->width, info->height);
}

std::optional<platform::DecodedImage> SimImageDecoder::decodeScaled(const std::string& bytes,
                                                                    int width, int height) {
    ++mDecodeCalls;
    // The source only has to have a readable size; the texture takes the requested dimensions, not
    // the picture's own.
    if (width <= 0 || height <= 0 || !sizeOf(bytes)) {
        return std::nullopt;
    }
    return makeTexture(width, height);
}

platform::DecodedImage SimImageDecoder::makeTexture(int width, int height) {
    // Incremented before use, so the first handle is 1 and handles are not reused after release.
    auto handle = ++mNext;
    mLive.insert(handle);
    return platform::DecodedImage{width, height, handle};
}

std::string SimImageDecoder::fakePng(int width, int height) {
    std::string b(reinterpret_cast<const char*>(PNG_SIGNATURE), 8);
    // The explicit length keeps the zero bytes, which would otherwise end the string. The chunk
    // length of 13 covers width, height and the five bytes added after them.
    b += std::string("\0\0\0\x0D", 4) + "IHDR";
    for (auto v : {std::uint32_t(width), std::uint32_t(height)}) {
        // Highest byte first, the order bigEndian32 reads back.
        b.push_back(char(v >> 24));
        b.push_back(char(v >> 16));
        b.push_back(char(v >> 8));
        b.push_back(char(v));
    }
    b += std::string("\x08\x06\0\0\0", 5);
    b += std::string("\0\0\0\0", 4);  // CRC is not checked by header readers
    return b;
}

}  // namespace sim
