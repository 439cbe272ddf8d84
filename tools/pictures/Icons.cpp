/*
 * Paints the app's skins and icons in code and hands them to an atlas under fixed names. The
 * painting helpers each make a canvas, attach a painter through brand::begin, draw in canvas units
 * and return the finished image. They keep no state of their own, so their order does not matter.
 * Two entry points collect the results for separate atlases and use some of the same helpers, so a
 * change to a row, thumb or page indicator shows in both.
 */
#include "Icons.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

#include "AtlasBuilder.h"
#include "Brand.h"

namespace {

using brand::begin;
using brand::canvas;

// The row skin is a 48 x 48 square whose 2-unit border holds the separator line, so the
// theme's nine-slice grid (2, 2, 44, 44) keeps the line crisp at any row height.
QImage rowBackground(bool down) {
    QImage image = canvas(48, 48);
    // The painter is declared after its image, so it is destroyed first and painting ends while
    // the image still exists. The other painting helpers here keep the same order.
    QPainter p;
    begin(p, image);
    p.fillRect(QRectF(0, 0, 48, 48), down ? brand::SECONDARY : QColor(Qt::white));
    // The line covers y 47 to 48, within the bottom strip that the grid leaves unstretched in
    // height (2 + 44 = 46, so 46 to 48).
    p.fillRect(QRectF(0, 47, 48, 1), brand::LINE);
    return image;
}

QImage logo(double width, double height) {
    QImage image = canvas(width, height);
    QPainter p;
    begin(p, image);
    brand::drawLogo(p, QRectF(0, height * 0.1, width, height * 0.8));
    return image;
}

QPen iconPen(double width) {
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage playBig() {
    QImage image = canvas(60, 60);
    QPainter p;
    begin(p, image);
    p.setPen(iconPen(3));
    // The ring comes before the white brush is set; with that brush it would be a filled disc and
    // swallow the triangle.
    p.drawEllipse(QRectF(2, 2, 56, 56));
    QPainterPath triangle;
    // The box, 24 to 43, sits right of the middle so that the triangle's centroid, (24 + 43 + 24)
    // / 3 = 30.3, falls near the ring's centre at 30.
    triangle.moveTo(24, 18);
    triangle.lineTo(43, 30);
    triangle.lineTo(24, 42);
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(triangle);
    return image;
}

QImage pauseBig() {
    QImage image = canvas(60, 60);
    QPainter p;
    begin(p, image);
    p.setPen(iconPen(3));
    p.drawEllipse(QRectF(2, 2, 56, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(21, 18, 6, 24), 1.5, 1.5);
    p.drawRoundedRect(QRectF(33, 18, 6, 24), 1.5, 1.5);
    return image;
}

QImage stopMusic(double size) {
    QImage image = canvas(size, size);
    QPainter p;
    begin(p, image);
    double stroke = size / 14;
    p.setPen(iconPen(stroke));
    // Insetting by a full stroke leaves half a stroke clear outside the ring: at size 30 the
    // stroke is 2.14 and the gap 1.07.
    p.drawEllipse(QRectF(stroke, stroke, size - 2 * stroke, size - 2 * stroke));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    double square = size * 0.34;
    p.drawRoundedRect(QRectF((size - square) / 2, (size - square) / 2, square, square), size * 0.04,
                      size * 0.04);
    return image;
}

QImage closeIcon() {
    QImage image = canvas(20, 20);
    QPainter p;
    begin(p, image);
    p.setPen(iconPen(2.4));
    p.drawLine(QPointF(4, 4), QPointF(16, 16));
    p.drawLine(QPointF(16, 4), QPointF(4, 16));
    return image;
}

QImage arrow(bool left) {
    QImage image = canvas(20, 20);
    QPainter p;
    begin(p, image);
    p.setPen(iconPen(2.4));
    if (left) {
        p.drawPolyline(QPolygonF({QPointF(13, 3), QPointF(6, 10), QPointF(13, 17)}));
    } else {
        // Mirrors the left arrow about x = 10: 13 becomes 7 and 6 becomes 14.
        p.drawPolyline(QPolygonF({QPointF(7, 3), QPointF(14, 10), QPointF(7, 17)}));
    }
    return image;
}

// A circular arrow; the pull-to-refresh icon turns it one revolution over the pull.
QImage refresh() {
    QImage image = canvas(28, 28);
    QPainter p;
    begin(p, image);
    QRectF ring(5, 5, 18, 18);
    p.setPen(iconPen(2.6));
    // Qt counts in sixteenths of a degree, counter-clockwise from three o'clock: the arc starts at
    // the top (90) and ends at 380, that is 20 degrees, leaving a 70-degree gap at the upper
    // right.
    p.drawArc(ring, 90 * 16, 290 * 16);
    // Arrow head at the arc's open end (top), pointing clockwise.
    QPainterPath head;
    head.moveTo(13, 0.8);
    head.lineTo(19.5, 5);
    head.lineTo(13, 9.2);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(head);
    return image;
}

QImage thumb(bool horizontal) {
    double w = horizontal ? 16 : 4;
    double h = horizontal ? 4 : 16;
    QImage image = canvas(w, h);
    QPainter p;
    begin(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x70, 0x72, 0x76, 200));
    p.drawRoundedRect(QRectF(0, 0, w, h), 2, 2);
    return image;
}

QImage pageIndicator(bool selected) {
    QImage image = canvas(10, 10);
    QPainter p;
    begin(p, image);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1, 1, 8, 8));
    } else {
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(Qt::NoBrush);
        // Half of the 1.2 pen lies outside the rectangle, so the ring reaches from 1 to 9 like the
        // selected disc, and the dot keeps its size when selected.
        p.drawEllipse(QRectF(1.6, 1.6, 6.8, 6.8));
    }
    return image;
}

QImage fadedLine() {
    QImage image = canvas(256, 2);
    QPainter p;
    begin(p, image);
    QLinearGradient gradient(0, 0, 256, 0);
    QColor solid = brand::SECONDARY_ACCENT;
    QColor clear = solid;
    // Only the alpha differs between the stops, so the line fades without a change of hue over its
    // first and last 51.2 units (0.2 x 256).
    clear.setAlpha(0);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.2, solid);
    gradient.setColorAt(0.8, solid);
    gradient.setColorAt(1, clear);
    p.fillRect(QRectF(0, 0.5, 256, 1), gradient);
    return image;
}

QImage square(double size, const QColor& color, double radius = 0) {
    QImage image = canvas(size, size);
    QPainter p;
    begin(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
    return image;
}

QImage headerBackground() {
    QImage image = canvas(48, 48);
    QPainter p;
    begin(p, image);
    // The same picture as rowBackground(false); a change to one needs the other if header and rows
    // are to match.
    p.fillRect(QRectF(0, 0, 48, 48), Qt::white);
    p.fillRect(QRectF(0, 47, 48, 1), brand::LINE);
    return image;
}

QImage checkIcon() {
    QImage image = canvas(20, 20);
    QPainter p;
    begin(p, image);
    p.setPen(iconPen(2.6));
    p.drawPolyline(QPolygonF({QPointF(4, 10.5), QPointF(8.5, 15), QPointF(16, 5)}));
    return image;
}

}  // namespace

void addAppIcons(AtlasBuilder& atlas) {
    atlas.add("menu-renderer-up", rowBackground(false));
    atlas.add("menu-renderer-down", rowBackground(true));
    atlas.add("logo-tablet", logo(168, 40));
    atlas.add("logo-phone", logo(120, 30));
    atlas.add("icon-play-big", playBig());
    atlas.add("icon-pause-big", pauseBig());
    atlas.add("icon-stop-music-tablet", stopMusic(30));
    atlas.add("icon-stop-music-phone", stopMusic(24));
    atlas.add("icon-close", closeIcon());
    atlas.add("icon-arrow-left", arrow(true));
    atlas.add("icon-arrow-right", arrow(false));
    atlas.add("icon-refresh", refresh());
    atlas.add("horizontal-scroller-thumb", thumb(true));
    atlas.add("vertical-scroller-thumb", thumb(false));
    atlas.add("page-indicator-normal", pageIndicator(false));
    atlas.add("page-indicator-selected", pageIndicator(true));
    atlas.add("faded-line", fadedLine());
}

void addBaseThemeSkins(AtlasBuilder& atlas) {
    atlas.add("background-skin", square(8, Qt::white));
    // The three button states share size and radius, so a switch of state changes just the colour.
    atlas.add("button-up-skin", square(22, brand::ICONS, 3));
    atlas.add("button-down-skin", square(22, brand::ACCENT, 3));
    atlas.add("button-disabled-skin", square(22, brand::SECONDARY_ACCENT, 3));
    atlas.add("header-background-skin", headerBackground());
    atlas.add("list-item-up-skin", rowBackground(false));
    atlas.add("list-item-down-skin", rowBackground(true));
    atlas.add("vertical-scroll-bar-thumb-skin", thumb(false));
    atlas.add("horizontal-scroll-bar-thumb-skin", thumb(true));
    atlas.add("page-indicator-normal-skin", pageIndicator(false));
    atlas.add("page-indicator-selected-skin", pageIndicator(true));
    atlas.add("progress-bar-background-skin", square(4, brand::SECONDARY));
    atlas.add("progress-bar-fill-skin", square(4, brand::ACCENT));
    atlas.add("check-icon", checkIcon());
}
