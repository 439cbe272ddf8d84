/*
 * Draws small country flags from simple shapes and adds them to an atlas under "flag_" names. Each
 * flag is a Painter, a function that draws on a given QPainter; helpers such as stripes(), disc()
 * and star() return such functions, and with() layers one over another. flags() pairs the codes
 * with their painters, roundFlag() runs a painter on a fresh canvas and outlines it, and
 * addFlags() passes the results to the atlas. Coordinates are display units on a 22 x 22 canvas,
 * while FIELD is wider and extends 5.5 units past it on both sides.
 */
#include "Flags.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "AtlasBuilder.h"
#include "Brand.h"

namespace {

constexpr double SIZE = 22;
// The flag is drawn on a 3:2 field centred on the disc, then cut to the disc.
const QRectF FIELD(-5.5, 0, 33, 22);

using Painter = std::function<void(QPainter&)>;

// The code becomes part of the texture name, so changing one changes the name under which the flag
// is looked up.
struct Flag {
    const char* code;
    Painter paint;
};

// Splits 0xRRGGBB into its bytes: 0xED2939 gives red 237, green 41 and blue 57.
QColor rgb(unsigned value) {
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// Stripes of the given weights across (horizontal) or along (vertical) the field.
Painter stripes(bool horizontal, std::vector<unsigned> colors, std::vector<double> weights = {}) {
    // No weights means equal stripes. When weights are given there must be one for each colour, as
    // both lists are read with the same index.
    if (weights.empty()) {
        weights.assign(colors.size(), 1.0);
    }
    // Captures by value, because the painter runs long after the arguments of this call are gone.
    // The other helpers with parameters do the same.
    return [=](QPainter& p) {
        double total = 0;
        for (double w : weights) {
            total += w;
        }
        double at = 0;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // Each stripe gets its share of the total: weights 1, 2, 1 over a height of 22 give
            // 5.5, 11 and 5.5.
            double part = weights[i] / total;
            // The extra 0.05 makes each band reach slightly under the next one, so no hairline
            // shows between antialiased edges.
            QRectF band = horizontal ? QRectF(FIELD.left(), FIELD.top() + at * FIELD.height(),
                                              FIELD.width(), part * FIELD.height() + 0.05)
                                     : QRectF(FIELD.left() + at * FIELD.width(), FIELD.top(),
                                              part * FIELD.width() + 0.05, FIELD.height());
            p.fillRect(band, rgb(colors[i]));
            at += part;
        }
    };
}

// The order matters: `extra` is painted over `base`. Calls can be nested to stack more layers.
Painter with(Painter base, Painter extra) {
    return [=](QPainter& p) {
        base(p);
        extra(p);
    };
}

Painter disc(double cx, double cy, double r, unsigned color) {
    return [=](QPainter& p) {
        // Pen and brush are set here because the layers of a flag share one QPainter, which still
        // holds whatever the layer before it chose.
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(color));
        p.drawEllipse(QPointF(cx, cy), r, r);
    };
}

QPolygonF starPolygon(double cx, double cy, double r, int points = 5) {
    QPolygonF star;
    // Outer and inner corners alternate, so five points need ten vertices, 36 degrees apart. The
    // first angle is -90 degrees, which points up because y grows downwards.
    for (int i = 0; i < points * 2; ++i) {
        double radius = (i % 2 == 0) ? r : r * 0.42;
        double angle = -M_PI / 2 + i * M_PI / points;
        star << QPointF(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return star;
}

Painter star(double cx, double cy, double r, unsigned color) {
    return [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(color));
        p.drawPolygon(starPolygon(cx, cy, r));
    };
}

Painter rect(QRectF r, unsigned color) {
    return [=](QPainter& p) { p.fillRect(r, rgb(color)); };
}

Painter solid(unsigned color) {
    return rect(FIELD, color);
}

// A Nordic cross, its upright left of centre; optionally a narrower cross inside it.
Painter nordic(unsigned field, unsigned cross, int inner = -1) {
    return [=](QPainter& p) {
        p.fillRect(FIELD, rgb(field));
        // The field's centre is at 11, so 8.5 moves the upright 2.5 to the left. It is 5.2 wide
        // and covers 5.9 to 11.1.
        double cx = 8.5;
        double cy = 11;
        p.fillRect(QRectF(cx - 2.6, FIELD.top(), 5.2, FIELD.height()), rgb(cross));
        p.fillRect(QRectF(FIELD.left(), cy - 2.6, FIELD.width(), 5.2), rgb(cross));
        // -1 stands for no inner cross. Zero has to count as a colour, since it is black. The
        // inner bars are 2.8 wide and leave 1.2 of the outer cross on either side.
        if (inner >= 0) {
            p.fillRect(QRectF(cx - 1.4, FIELD.top(), 2.8, FIELD.height()), rgb(unsigned(inner)));
            p.fillRect(QRectF(FIELD.left(), cy - 1.4, FIELD.width(), 2.8), rgb(unsigned(inner)));
        }
    };
}

// `depth` is measured from the field's left edge at -5.5, not from the canvas edge: a depth of 10
// puts the tip at x = 4.5.
Painter hoistTriangle(unsigned color, double depth) {
    return [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(color));
        p.drawPolygon(QPolygonF({QPointF(FIELD.left(), FIELD.top()),
                                 QPointF(FIELD.left() + depth, FIELD.center().y()),
                                 QPointF(FIELD.left(), FIELD.bottom())}));
    };
}

Painter crescent(double cx, double cy, double r, unsigned color, unsigned cutColor) {
    return [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(color));
        p.drawEllipse(QPointF(cx, cy), r, r);
        // The crescent is what a second, smaller disc leaves uncovered. That disc is shifted right
        // and reaches past the first one, so the opening faces right. cutColor must match the
        // background, because the disc paints over it rather than cutting a hole. With r = 5.5 the
        // crescent is 0.48 r = 2.64 thick at its left.
        p.setBrush(rgb(cutColor));
        p.drawEllipse(QPointF(cx + r * 0.28, cy), r * 0.8, r * 0.8);
    };
}

Painter ring(double cx, double cy, double r, unsigned color, double width) {
    return [=](QPainter& p) {
        // The line is centred on the radius, so half its width lies outside r.
        p.setPen(QPen(rgb(color), width));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(cx, cy), r, r);
    };
}

Painter unionCanton(QRectF area) {
    return [=](QPainter& p) {
        p.save();
        p.setClipRect(area);
        p.fillRect(area, rgb(0x012169));
        // Line widths are fractions of the area's height, so the same code serves a whole flag and
        // a quarter: the white diagonals are 4.4 wide at height 22 and 2.2 at height 11.
        p.setPen(QPen(Qt::white, area.height() * 0.2));
        p.drawLine(area.topLeft(), area.bottomRight());
        p.drawLine(area.topRight(), area.bottomLeft());
        p.setPen(QPen(rgb(0xC8102E), area.height() * 0.08));
        p.drawLine(area.topLeft(), area.bottomRight());
        p.drawLine(area.topRight(), area.bottomLeft());
        QPointF c = area.center();
        double w = area.height() * 0.3;
        // The upright cross comes after the diagonals so that it covers their crossing. Each red
        // bar is narrower than the white one under it, which leaves the white borders.
        p.fillRect(QRectF(c.x() - w / 2, area.top(), w, area.height()), Qt::white);
        p.fillRect(QRectF(area.left(), c.y() - w / 2, area.width(), w), Qt::white);
        double r = area.height() * 0.17;
        p.fillRect(QRectF(c.x() - r / 2, area.top(), r, area.height()), rgb(0xC8102E));
        p.fillRect(QRectF(area.left(), c.y() - r / 2, area.width(), r), rgb(0xC8102E));
        // Ends the clip to `area`; without this australia() could not draw its stars outside the
        // canton.
        p.restore();
    };
}

Painter usa() {
    return [](QPainter& p) {
        std::vector<unsigned> colors;
        for (int i = 0; i < 13; ++i) {
            // With 13 stripes and red on even indexes, both the first and the last stripe are red.
            colors.push_back(i % 2 == 0 ? 0xB22234 : 0xFFFFFF);
        }
        // Builds the painter and runs it at once on the same QPainter.
        stripes(true, colors)(p);
        // Seven of the 13 stripes high, about 11.85 units, so its lower edge falls on a stripe
        // boundary.
        QRectF canton(FIELD.left(), 0, FIELD.width() * 0.48, FIELD.height() * 7 / 13);
        p.fillRect(canton, rgb(0x3C3B6E));
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 5; ++col) {
                // Odd rows shift by 1.5, half the spacing of 3.0, which staggers the stars. Row 1,
                // column 0 lands at x = -5.5 + 1.6 + 1.5 = -2.4 and y = 4.2.
                star(canton.left() + 1.6 + col * 3.0 + (row % 2) * 1.5, 1.4 + row * 2.8, 0.9,
                     0xFFFFFF)(p);
            }
        }
    };
}

Painter greece() {
    return [](QPainter& p) {
        std::vector<unsigned> colors;
        for (int i = 0; i < 9; ++i) {
            colors.push_back(i % 2 == 0 ? 0x0D5EAF : 0xFFFFFF);
        }
        stripes(true, colors)(p);
        // One stripe is the unit, 22 / 9 or about 2.44. The canton is five units square, and the
        // bars of its cross start two units in, which centres them.
        double unit = FIELD.height() / 9;
        QRectF canton(FIELD.left(), 0, unit * 5, unit * 5);
        p.fillRect(canton, rgb(0x0D5EAF));
        p.fillRect(QRectF(canton.left() + unit * 2, 0, unit, unit * 5), Qt::white);
        p.fillRect(QRectF(canton.left(), unit * 2, unit * 5, unit), Qt::white);
    };
}

Painter korea() {
    return [](QPainter& p) {
        p.fillRect(FIELD, Qt::white);
        QRectF circle(11 - 5.5, 11 - 5.5, 11, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xCD2E3A));
        // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock, so 0
        // to 180 * 16 is the upper half.
        p.drawPie(circle, 0, 180 * 16);
        p.setBrush(rgb(0x0047A0));
        p.drawPie(circle, 180 * 16, 180 * 16);
        p.setBrush(rgb(0xCD2E3A));
        // Two discs of half the radius turn the straight border into a wave: the red one dips into
        // the lower half on the left, the blue one rises into the upper half on the right. They
        // must follow both pies, or the halves would cover them.
        p.drawEllipse(QPointF(8.25, 11), 2.75, 2.75);
        p.setBrush(rgb(0x0047A0));
        p.drawEllipse(QPointF(13.75, 11), 2.75, 2.75);
        p.setPen(QPen(Qt::black, 0.9));
        for (double x : {2.0, 18.5}) {
            for (double y : {4.0, 16.0}) {
                p.drawLine(QPointF(x, y), QPointF(x + 1.8, y + 1.5));
            }
        }
    };
}

Painter brazil() {
    return [](QPainter& p) {
        p.fillRect(FIELD, rgb(0x009C3B));
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xFFDF00));
        // The side corners at -3 and 25 lie outside the 22 unit canvas, so the tips of the rhombus
        // do not show.
        p.drawPolygon(
            QPolygonF({QPointF(11, 2.5), QPointF(25, 11), QPointF(11, 19.5), QPointF(-3, 11)}));
        p.setBrush(rgb(0x002776));
        p.drawEllipse(QPointF(11, 11), 5, 5);
        p.setPen(QPen(Qt::white, 0.9));
        // Starts at 30 degrees and sweeps 120, which draws the top of the ellipse from right to
        // left as a bowed band across the blue disc.
        p.drawArc(QRectF(5.2, 8.4, 11.6, 8), 30 * 16, 120 * 16);
    };
}

Painter israel() {
    return [](QPainter& p) {
        p.fillRect(FIELD, Qt::white);
        p.fillRect(QRectF(FIELD.left(), 2.2, FIELD.width(), 2.8), rgb(0x0038B8));
        p.fillRect(QRectF(FIELD.left(), 17, FIELD.width(), 2.8), rgb(0x0038B8));
        p.setPen(QPen(rgb(0x0038B8), 1.1));
        p.setBrush(Qt::NoBrush);
        auto triangle = [&](double turn) {
            QPolygonF t;
            for (int i = 0; i < 3; ++i) {
                // Corners are a third of a turn apart. Starting at -90 degrees points the triangle
                // up, starting at 90 points it down, and the two outlines together form the star.
                double a = turn + i * 2 * M_PI / 3;
                t << QPointF(11 + 4.2 * std::cos(a), 11 + 4.2 * std::sin(a));
            }
            p.drawPolygon(t);
        };
        triangle(-M_PI / 2);
        triangle(M_PI / 2);
    };
}

Painter georgia() {
    return [](QPainter& p) {
        p.fillRect(FIELD, Qt::white);
        p.fillRect(QRectF(9, 0, 4, 22), rgb(0xFF0000));
        p.fillRect(QRectF(FIELD.left(), 9, FIELD.width(), 4), rgb(0xFF0000));
        for (double x : {3.5, 18.5}) {
            for (double y : {4.5, 17.5}) {
                // Each small cross is two bars, 4 long and 1.2 thick, that meet at (x, y).
                p.fillRect(QRectF(x - 0.6, y - 2, 1.2, 4), rgb(0xFF0000));
                p.fillRect(QRectF(x - 2, y - 0.6, 4, 1.2), rgb(0xFF0000));
            }
        }
    };
}

Painter czechia() {
    // The depth of 16.5 is half the field's width, so the triangle's tip meets the centre at x =
    // 11.
    return with(stripes(true, {0xFFFFFF, 0xD7141A}), hoistTriangle(0x11457E, 16.5));
}

Painter southAfrica() {
    return [](QPainter& p) {
        stripes(true, {0xE03C31, 0x002395})(p);
        // The white band is 6 high and the green one 3.6, which leaves a white edge of 1.2 above
        // and below.
        p.fillRect(QRectF(FIELD.left(), 8, FIELD.width(), 6), Qt::white);
        p.fillRect(QRectF(FIELD.left(), 9.2, FIELD.width(), 3.6), rgb(0x007749));
        // The triangles go from deepest to shallowest, 13, 11.5 and 10, so a strip of each earlier
        // one stays visible. In the reverse order the white one would hide the rest.
        hoistTriangle(0xFFFFFF, 13)(p);
        hoistTriangle(0xFFB81C, 11.5)(p);
        hoistTriangle(0x000000, 10)(p);
    };
}

Painter switzerland() {
    return [](QPainter& p) {
        p.fillRect(FIELD, rgb(0xDA291C));
        p.fillRect(QRectF(9.2, 4.5, 3.6, 13), Qt::white);
        p.fillRect(QRectF(4.5, 9.2, 13, 3.6), Qt::white);
    };
}

Painter chile() {
    return [](QPainter& p) {
        stripes(true, {0xFFFFFF, 0xD52B1E})(p);
        // Runs from the field's left edge to the centre, 16.5 x 11 units. The star at (2.75, 5.5)
        // is in its middle.
        p.fillRect(QRectF(FIELD.left(), 0, 11 - FIELD.left(), 11), rgb(0x0039A6));
        star(2.75, 5.5, 3, 0xFFFFFF)(p);
    };
}

Painter bosnia() {
    return [](QPainter& p) {
        p.fillRect(FIELD, rgb(0x002395));
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xFECB00));
        p.drawPolygon(QPolygonF({QPointF(6, 0), QPointF(20, 0), QPointF(20, 22)}));
        for (int i = 0; i < 6; ++i) {
            // Each step goes 2.4 right and 3.4 down, so the stars follow the slanted edge of the
            // triangle on its left side, from (4.5, 1.8) to (16.5, 18.8).
            star(4.5 + i * 2.4, 1.8 + i * 3.4, 1.1, 0xFFFFFF)(p);
        }
    };
}

Painter uzbekistan() {
    return [](QPainter& p) {
        stripes(true, {0x0099B5, 0xFFFFFF, 0x1EB53A})(p);
        // The stripes meet at 7.33 and 14.67. These thin bands, 7.1 to 7.7 and 14.3 to 14.9, cover
        // both joints.
        p.fillRect(QRectF(FIELD.left(), 7.1, FIELD.width(), 0.6), rgb(0xCE1126));
        p.fillRect(QRectF(FIELD.left(), 14.3, FIELD.width(), 0.6), rgb(0xCE1126));
        // The cut colour repeats the top stripe's. The crescent ends at y = 5.8, above the red
        // band, so the cutting disc stays on that stripe.
        crescent(4, 3.6, 2.2, 0xFFFFFF, 0x0099B5)(p);
    };
}

Painter shield(double cx, double cy, double w, unsigned fill, unsigned cross) {
    return [=](QPainter& p) {
        QPainterPath path;
        // All measures except the bar thickness scale with `w`. A shield of width 6 at (6, 10) has
        // its top at 6.7 and its tip at 14.8; the two curves meet at that tip.
        path.moveTo(cx - w / 2, cy - w * 0.55);
        path.lineTo(cx + w / 2, cy - w * 0.55);
        path.lineTo(cx + w / 2, cy + w * 0.1);
        path.quadTo(cx + w / 2, cy + w * 0.6, cx, cy + w * 0.8);
        path.quadTo(cx - w / 2, cy + w * 0.6, cx - w / 2, cy + w * 0.1);
        path.closeSubpath();
        p.setPen(QPen(Qt::white, 0.6));
        p.setBrush(rgb(fill));
        p.drawPath(path);
        p.fillRect(QRectF(cx - 0.5, cy - w * 0.4, 1, w * 0.9), rgb(cross));
        p.fillRect(QRectF(cx - w * 0.3, cy - w * 0.15, w * 0.6, 1), rgb(cross));
    };
}

Painter checkerShield() {
    return [](QPainter& p) {
        double cell = 1.6;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 5; ++col) {
                // Neighbouring cells differ in the parity of row + col, so the colours alternate
                // both ways, starting with red at the top left. The 5 x 4 cells cover x 7 to 15
                // and y 7 to 13.4.
                unsigned c = (row + col) % 2 == 0 ? 0xFF0000 : 0xFFFFFF;
                p.fillRect(QRectF(7 + col * cell, 7 + row * cell, cell, cell), rgb(c));
            }
        }
    };
}

Painter australia(unsigned starColor) {
    return [=](QPainter& p) {
        // Two entries in the list use this painter. Their difference is `starColor`, which applies
        // to the four small stars; the large one is white in both.
        p.fillRect(FIELD, rgb(0x012169));
        unionCanton(QRectF(FIELD.left(), 0, 16.5, 11))(p);
        star(5.5, 16.5, 2.6, 0xFFFFFF)(p);
        for (auto [x, y] :
             std::vector<std::pair<double, double>>{{20, 5}, {16.5, 11}, {23, 10}, {20, 18}}) {
            star(x, y, 1.5, starColor)(p);
        }
    };
}

const std::vector<Flag>& flags() {
    // Built on the first call and reused afterwards. addFlags() follows this order, and as the
    // flags have equal heights, the atlas's stable sort keeps it among them.
    static const std::vector<Flag> list = {
        {"ger", stripes(true, {0x000000, 0xDD0000, 0xFFCE00})},
        {"aut", stripes(true, {0xED2939, 0xFFFFFF, 0xED2939})},
        {"sui", switzerland()},
        {"usa", usa()},
        {"gbr", unionCanton(FIELD)},
        {"fra", stripes(false, {0x0055A4, 0xFFFFFF, 0xEF4135})},
        {"ita", stripes(false, {0x009246, 0xFFFFFF, 0xCE2B37})},
        {"esp", stripes(true, {0xAA151B, 0xF1BF00, 0xAA151B}, {1, 2, 1})},
        {"ned", stripes(true, {0xAE1C28, 0xFFFFFF, 0x21468B})},
        {"bel", stripes(false, {0x000000, 0xFDDA24, 0xEF3340})},
        {"lux", stripes(true, {0xEF3340, 0xFFFFFF, 0x00A3E0})},
        {"irl", stripes(false, {0x169B62, 0xFFFFFF, 0xFF883E})},
        {"por", with(stripes(false, {0x006600, 0xFF0000}, {2, 3}),
                     with(disc(7.7, 11, 4, 0xFFCC00), disc(7.7, 11, 2.6, 0xFF0000)))},
        {"rus", stripes(true, {0xFFFFFF, 0x0039A6, 0xD52B1E})},
        {"ukr", stripes(true, {0x0057B7, 0xFFD700})},
        {"blr",
         with(stripes(true, {0xC8313E, 0x4AA657}, {2, 1}), rect({-5.5, 0, 3, 22}, 0xFFFFFF))},
        {"pol", stripes(true, {0xFFFFFF, 0xDC143C})},
        {"cze", czechia()},
        {"svk",
         with(stripes(true, {0xFFFFFF, 0x0B4EA2, 0xEE1C25}), shield(6, 10, 6, 0xEE1C25, 0xFFFFFF))},
        {"slo", with(stripes(true, {0xFFFFFF, 0x005CE5, 0xED1C24}),
                     shield(5, 7, 4.5, 0x005CE5, 0xFFFFFF))},
        {"cro", with(stripes(true, {0xFF0000, 0xFFFFFF, 0x171796}), checkerShield())},
        {"srb", stripes(true, {0xC6363C, 0x0C4076, 0xFFFFFF})},
        {"mne", with(solid(0xD4AF37),
                     with(rect({-3.5, 1.5, 29, 19}, 0xC40308), disc(11, 11, 3.5, 0xD4AF37)))},
        {"bih", bosnia()},
        {"rou", stripes(false, {0x002B7F, 0xFCD116, 0xCE1126})},
        {"bul", stripes(true, {0xFFFFFF, 0x00966E, 0xD62612})},
        {"hun", stripes(true, {0xCE2939, 0xFFFFFF, 0x477050})},
        {"gre", greece()},
        {"tur", with(solid(0xE30A17), with(crescent(8, 11, 5.5, 0xFFFFFF, 0xE30A17),
                                           star(15.2, 11, 2.6, 0xFFFFFF)))},
        {"swe", nordic(0x006AA7, 0xFECC00)},
        {"nor", nordic(0xBA0C2F, 0xFFFFFF, 0x00205B)},
        {"den", nordic(0xC8102E, 0xFFFFFF)},
        {"fin", nordic(0xFFFFFF, 0x002F6C)},
        {"isl", nordic(0x02529C, 0xFFFFFF, 0xDC1E35)},
        {"est", stripes(true, {0x0072CE, 0x000000, 0xFFFFFF})},
        {"lat", stripes(true, {0x9E3039, 0xFFFFFF, 0x9E3039}, {2, 1, 2})},
        {"ltu", stripes(true, {0xFDB913, 0x006A44, 0xC1272D})},
        {"geo", georgia()},
        {"kaz", with(solid(0x00AFCA), disc(11, 10, 4, 0xFEC50C))},
        {"uzb", uzbekistan()},
        {"jpn", with(solid(0xFFFFFF), disc(11, 11, 6, 0xBC002D))},
        {"chn", with(solid(0xDE2910), star(3, 5.5, 3.6, 0xFFDE00))},
        {"kor", korea()},
        {"tpe", with(solid(0xFE0000),
                     with(rect({-5.5, 0, 16.5, 11}, 0x000095), disc(2.75, 5.5, 2.6, 0xFFFFFF)))},
        {"tha", stripes(true, {0xA51931, 0xF4F5F8, 0x2D2A4A, 0xF4F5F8, 0xA51931}, {1, 1, 2, 1, 1})},
        {"ind",
         with(stripes(true, {0xFF9933, 0xFFFFFF, 0x138808}), ring(11, 11, 2.6, 0x000080, 0.8))},
        {"aus", australia(0xFFFFFF)},
        {"nzl", australia(0xC8102E)},
        {"can", with(stripes(false, {0xD80621, 0xFFFFFF, 0xD80621}, {1, 2, 1}),
                     star(11, 11, 4.5, 0xD80621))},
        {"arg", with(stripes(true, {0x74ACDF, 0xFFFFFF, 0x74ACDF}), disc(11, 11, 2.4, 0xF6B40E))},
        {"bra", brazil()},
        {"col", stripes(true, {0xFCD116, 0x003893, 0xCE1126}, {2, 1, 1})},
        {"mex", with(stripes(false, {0x006847, 0xFFFFFF, 0xCE1126}), disc(11, 11, 2.6, 0x8C6A3E))},
        {"chi", chile()},
        {"rsa", southAfrica()},
        {"tun", with(solid(0xE70013),
                     with(disc(11, 11, 5.5, 0xFFFFFF), crescent(11, 11, 4, 0xE70013, 0xFFFFFF)))},
        {"egy", stripes(true, {0xCE1126, 0xFFFFFF, 0x000000})},
        {"isr", israel()},
    };
    return list;
}

QImage roundFlag(const Painter& paint) {
    QImage image = brand::canvas(SIZE, SIZE);
    QPainter p;
    brand::begin(p, image);
    QPainterPath circle;
    // Inset by half a unit, so the 0.8 wide outline drawn on the same circle, which reaches 0.4
    // outwards, stays within the canvas.
    circle.addEllipse(QRectF(0.5, 0.5, SIZE - 1, SIZE - 1));
    p.save();
    p.setClipPath(circle);
    paint(p);
    // Drops the clip before the outline is drawn, as it would cut away the outer half of that
    // line.
    p.restore();
    // Black at an opacity of 40 out of 255 darkens the edge slightly, so a flag with white areas
    // still has a visible rim.
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(0.5, 0.5, SIZE - 1, SIZE - 1));
    return image;
}

QImage emptyFlag() {
    // Same canvas and circle as roundFlag(), so it can stand where a flag would without changing
    // the layout.
    QImage image = brand::canvas(SIZE, SIZE);
    QPainter p;
    brand::begin(p, image);
    p.setPen(QPen(brand::SECONDARY_ACCENT, 1));
    p.setBrush(brand::SECONDARY);
    p.drawEllipse(QRectF(0.5, 0.5, SIZE - 1, SIZE - 1));
    return image;
}

}  // namespace

void addFlags(AtlasBuilder& atlas) {
    std::vector<QString> done;
    for (const auto& flag : flags()) {
        QString name = QStringLiteral("flag_") + flag.code;
        // The atlas takes whatever names it is given, so a repeated code is dropped here and the
        // first entry in the list wins.
        if (std::find(done.begin(), done.end(), name) != done.end()) {
            continue;
        }
        done.push_back(name);
        atlas.add(name, roundFlag(flag.paint));
    }
    atlas.add("flag_empty", emptyFlag());
}
