/*
 * Converts a picture to tightly packed grey bytes, scans them with zbar and returns the first
 * symbol's text and type. A null picture, a failed scan and a scan without a find all give an
 * empty result.
 */
#include "ZbarDecoder.h"

#include <zbar.h>

#include <cstring>

namespace desktop {

ZbarDecoder::ZbarDecoder(std::vector<int> symbologies) : mSymbologies(std::move(symbologies)) {}

std::optional<ZbarDecoder::Code> ZbarDecoder::decode(const QImage& image) const {
    if (image.isNull()) {
        return std::nullopt;
    }
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width();
    const int height = grey.height();
    // zbar wants the rows without padding.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
    // QImage aligns rows to 4 bytes, so a row 10 pixels wide takes 12; copying row by row drops
    // the extra 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width, grey.constScanLine(y),
                    width);
    }
    zbar::ImageScanner scanner;
    // Everything is switched off first; done after the loop, this would disable the requested
    // symbologies as well.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const int symbology : mSymbologies) {
        scanner.set_config(static_cast<zbar::zbar_symbol_type_t>(symbology), zbar::ZBAR_CFG_ENABLE,
                           1);
    }
    // The frame refers to the pixel buffer without copying it, so the buffer must outlive the
    // scan.
    zbar::Image frame(width, height, "Y800", pixels.data(), pixels.size());
    if (scanner.scan(frame) <= 0) {
        return std::nullopt;
    }
    for (auto symbol = frame.symbol_begin(); symbol != frame.symbol_end(); ++symbol) {
        return Code{symbol->get_data(), static_cast<int>(symbol->get_type())};
    }
    return std::nullopt;
}

// A file that cannot be loaded makes a null image, which decode answers with no code.
std::optional<ZbarDecoder::Code> ZbarDecoder::decodeFile(const QString& path) const {
    return decode(QImage(path));
}

}  // namespace desktop
