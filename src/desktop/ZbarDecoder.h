#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Reads QR codes and bar codes in a picture with zbar, looking only for the symbologies asked
// for (zbar's own numbering: 64 QR code, 25 Interleaved 2 of 5).
class ZbarDecoder {
public:
    struct Code {
        std::string text;
        int symbology = 0;
    };

    explicit ZbarDecoder(std::vector<int> symbologies);

    // The first code found in the picture.
    std::optional<Code> decode(const QImage& image) const;
    std::optional<Code> decodeFile(const QString& path) const;

private:
    std::vector<int> mSymbologies;
};

}  // namespace desktop
