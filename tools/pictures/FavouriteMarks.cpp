/*
 * Draws one star shape as outline or filled, at two sizes, and adds the pictures to the atlas
 * under fixed names.
 */
#include "FavouriteMarks.h"

#include <QPolygonF>
#include <cmath>

#include "AtlasBuilder.h"
#include "Brand.h"

namespace {

constexpr double TOGGLE_SIZE = 36;
constexpr double MARK_SIZE = 12;

QPolygonF star(double size, double inset) {
    const double centre = size / 2;
    const double outer = size / 2 - inset;
    const double inner = outer * 0.42;
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Starts at the top and turns 36 degrees a point, alternating tip and notch.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        // The lower tips reach less far than the top one, so a 3% shift down balances the star.
        points << QPointF(centre + radius * std::cos(angle),
                          centre + radius * std::sin(angle) + size * 0.03);
    }
    return points;
}

QImage drawStar(double size, bool filled, double lineWidth) {
    QImage image = brand::canvas(size, size);
    QPainter p;
    brand::begin(p, image);
    p.setPen(QPen(brand::ACCENT, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(filled ? QBrush(brand::ACCENT) : QBrush(Qt::NoBrush));
    // Insetting by the line's width keeps the stroke inside the picture.
    p.drawPolygon(star(size, lineWidth));
    return image;
}

}  // namespace

void addFavouriteMarks(AtlasBuilder& atlas) {
    atlas.add("favourite-star-off", drawStar(TOGGLE_SIZE, false, 2.2));
    atlas.add("favourite-star-on", drawStar(TOGGLE_SIZE, true, 2.2));
    atlas.add("favourite-mark", drawStar(MARK_SIZE, true, 0.8));
}
