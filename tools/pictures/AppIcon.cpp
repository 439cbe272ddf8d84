/*
 * Draws the icon once per listed size and saves each as a PNG in its own folder of the icon theme.
 */
#include "AppIcon.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include "Brand.h"

namespace {
constexpr int SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

QImage icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The theme's icons leave a small margin; the tile's corners are rounded like a phone's.
    const double margin = size <= 24 ? 0.5 : size * 0.06;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brand::ACCENT);
    painter.drawRoundedRect(tile, tile.width() * 0.2, tile.width() * 0.2);
    // A fifth off each side leaves the ball 60% of the tile's width.
    const double inset = tile.width() * 0.2;
    brand::drawBall(painter, tile.adjusted(inset, inset, -inset, -inset), Qt::white, brand::ACCENT);
    return image;
}
}  // namespace

bool writeAppIcons(const QString& iconsFolder) {
    bool ok = true;
    for (const int size : SIZES) {
        // The one size fills both %2 places, as in "16x16".
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(iconsFolder).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, QLatin1String(APP_ICON_NAME));
        // The folder must exist before saving; `ok` comes last so that one failure doesn't skip
        // the remaining sizes.
        ok = QDir().mkpath(folder) && icon(size).save(file, "PNG") && ok;
    }
    return ok;
}
