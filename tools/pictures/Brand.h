#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>

// The app's look shared by every picture: colours, the 2x canvas, the ball mark, the wordmark.
namespace brand {

inline constexpr double SCALE = 2.0;  // pixels per display unit: every texture is drawn at 2x

inline const QColor ACCENT{0xCC, 0x00, 0x00};
inline const QColor ICONS{0x3E, 0x41, 0x46};
inline const QColor SECONDARY{0xEB, 0xEB, 0xEB};
inline const QColor SECONDARY_ACCENT{0xB0, 0xB0, 0xB2};
inline const QColor LINE{0xDC, 0xDC, 0xDE};
inline const QColor CLAY{0xB8, 0x4A, 0x2E};

// A transparent picture of w x h display units (2w x 2h pixels).
QImage canvas(double width, double height);
// A painter on `image` drawing in display units, antialiased.
void begin(QPainter& painter, QImage& image);

QFont font(double pixelSize, bool bold);

// The tennis ball mark: a disc with the two seam curves, within `box`.
void drawBall(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& seam);
// The wordmark "VELANTIS" in `color`, fitted into `box`, left-aligned.
void drawWordmark(QPainter& painter, const QRectF& box, const QColor& color);
// Ball and wordmark side by side, with an optional line of small text below the wordmark.
void drawLogo(QPainter& painter, const QRectF& box, const QString& tagline = {});

}  // namespace brand
