/*
 * Provides the drawing basics for the app's pictures: a transparent canvas, a painter set up for
 * it, the font, and the ball, wordmark and combined logo. Callers create a canvas(), pass it to
 * begin() and from then on draw in display units, as the painter does the scaling. drawLogo() is
 * built from drawBall() and drawWordmark(), and the drawing functions save and restore the
 * painter, so their pens, fonts and clips do not leak into the caller's drawing.
 */
#include "Brand.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>

namespace brand {

QImage canvas(double width, double height) {
    // Adding 0.5 rounds to the nearest pixel: 10.3 units become 20.6 and then 21 pixels, where
    // plain truncation would give 20.
    QImage image(int(width * SCALE + 0.5), int(height * SCALE + 0.5),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void begin(QPainter& painter, QImage& image) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(SCALE, SCALE);
}

QFont font(double pixelSize, bool bold) {
    QFont f(QStringLiteral("Nimbus Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Qt does not accept a pixel size of zero or less, so very small requests end at 1.
    f.setPixelSize(std::max(1, int(pixelSize + 0.5)));
    f.setBold(bold);
    return f;
}

void drawBall(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& seam) {
    double d = std::min(box.width(), box.height());
    QRectF disc(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    QPainterPath clip;
    clip.addEllipse(disc);
    // Both seam ellipses lie mostly outside the ball; the clip leaves just the arcs within it.
    painter.setClipPath(clip);
    QPen pen(seam, d * 0.07, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Two arcs bulging towards the centre, as the seam of a ball seen from the side.
    painter.drawEllipse(QRectF(disc.left() - d * 0.62, disc.top() + d * 0.02, d * 0.9, d * 0.96));
    painter.drawEllipse(QRectF(disc.right() - d * 0.28, disc.top() + d * 0.02, d * 0.9, d * 0.96));
    painter.restore();
}

void drawWordmark(QPainter& painter, const QRectF& box, const QColor& color) {
    const QString word = QStringLiteral("VELANTIS");
    QFont f = font(box.height(), true);
    f.setLetterSpacing(QFont::PercentageSpacing, 104);
    QFontMetricsF metrics(f);
    double width = metrics.horizontalAdvance(word);
    if (width > box.width()) {
        // Text width grows with font size, so the size shrinks by the same ratio: a word measured
        // at 200 in a box of 100 gets half the size. The metrics are then rebuilt, because they
        // describe the font as it was when they were made.
        f.setPixelSize(std::max(1, int(box.height() * box.width() / width)));
        metrics = QFontMetricsF(f);
    }
    painter.save();
    painter.setFont(f);
    painter.setPen(color);
    // Text is placed by its baseline. Half the capital height below the centre puts the capitals
    // in the middle of the box.
    double baseline = box.center().y() + (metrics.capHeight()) / 2;
    painter.drawText(QPointF(box.left(), baseline), word);
    painter.restore();
}

void drawLogo(QPainter& painter, const QRectF& box, const QString& tagline) {
    double h = box.height();
    QRectF ball(box.left(), box.top(), h, h);
    drawBall(painter, ball, ACCENT, Qt::white);
    // Leaves a gap of a quarter of the height after the ball. With a tagline the word keeps the
    // upper 66 percent, and the tagline's baseline sits at 95 percent.
    double textLeft = box.left() + h * 1.25;
    QRectF wordBox(textLeft, box.top(), box.right() - textLeft, tagline.isEmpty() ? h : h * 0.66);
    drawWordmark(painter, wordBox, ICONS);
    if (tagline.isEmpty()) {
        return;
    }
    painter.save();
    QFont f = font(h * 0.22, false);
    f.setLetterSpacing(QFont::PercentageSpacing, 112);
    painter.setFont(f);
    painter.setPen(ACCENT);
    painter.drawText(QPointF(textLeft + h * 0.03, box.top() + h * 0.95), tagline);
    painter.restore();
}

}  // namespace brand
