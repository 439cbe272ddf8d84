/*
 * Paints whole pictures at their pixel sizes and writes them to disk. A key visual is built from
 * back to front: hall and ground, court lines and net, ball, then title, with Court turning metres
 * on the ground into picture points. A launch image is a white page with a centred logo and a band
 * at the bottom. Measures follow from the picture's width and height, so one painter serves the
 * different shapes in a table. The two write functions go through their tables and report a
 * failure after trying each file.
 */
#include "Visuals.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <vector>

#include "Brand.h"

namespace {

constexpr double COURT_LENGTH = 23.77;  // metres
constexpr double DOUBLES_HALF = 5.485;
constexpr double SINGLES_HALF = 4.115;
constexpr double SERVICE_FROM_NET = 6.40;
constexpr double NET_HEIGHT = 0.914;
constexpr double LINE = 0.07;

// A camera behind the near baseline looking down the court.
class Court {
public:
    Court(double width, double height) : mWidth(width) {
        mHorizon = height * 0.40;
        // Puts the near doubles corners 0.55 of the width from the middle, so 5 percent outside
        // the picture on each side.
        mFocal = width * 0.55 * NEAR_DISTANCE / DOUBLES_HALF;
        // Needs the two values above. It makes the near baseline land on the bottom edge: at 1408
        // x 1536 the horizon is 614.4, the focal length 847 and the camera 6.53 metres up.
        mCameraHeight = (height * 1.0 - mHorizon) * NEAR_DISTANCE / mFocal;
    }
    // World (x across, d metres from the near baseline) to the picture.
    QPointF project(double x, double d, double up = 0) const {
        // Depth from the camera, which must stay above zero, so d has to be greater than -6. More
        // depth moves ground points towards the horizon: in a 1536-high picture the far baseline
        // (z = 29.77) lies at y 800.
        double z = d + NEAR_DISTANCE;
        return {mWidth / 2 + mFocal * x / z, mHorizon + mFocal * (mCameraHeight - up) / z};
    }
    QPolygonF quad(double x0, double d0, double x1, double d1) const {
        // The corners go round the rectangle in turn; another order could make the edges cross.
        return QPolygonF({project(x0, d0), project(x1, d0), project(x1, d1), project(x0, d1)});
    }
    double horizon() const { return mHorizon; }

private:
    static constexpr double NEAR_DISTANCE = 6.0;
    double mWidth, mHorizon, mFocal, mCameraHeight;
};

void drawHall(QPainter& p, double w, double h, double horizon) {
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(0x14, 0x1B, 0x2E));
    sky.setColorAt(1, QColor(0x2E, 0x3D, 0x5E));
    // Going one pixel past the horizon, which may be fractional, leaves no seam; the ground then
    // covers the overlap.
    p.fillRect(QRectF(0, 0, w, horizon + 1), sky);
    // Rows of hall lights, small and soft.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        double y = horizon * (0.18 + row * 0.16);
        for (int i = 0; i < 14; ++i) {
            double x = w * (i + 0.5 + (row % 2) * 0.5) / 14;
            QRadialGradient glow(QPointF(x, y), w * 0.02);
            glow.setColorAt(0, QColor(255, 250, 235, 70));
            glow.setColorAt(1, QColor(255, 250, 235, 0));
            p.setBrush(glow);
            p.drawEllipse(QPointF(x, y), w * 0.02, w * 0.02);
        }
    }
    QLinearGradient ground(0, horizon, 0, h);
    ground.setColorAt(0, QColor(0x8E, 0x36, 0x22));
    ground.setColorAt(1, QColor(0xC4, 0x55, 0x36));
    p.fillRect(QRectF(0, horizon, w, h - horizon), ground);
}

void drawCourt(QPainter& p, const Court& court) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    // The lines are quads on the ground instead of pen strokes, so they grow thinner with
    // distance.
    for (double x : {-DOUBLES_HALF, -SINGLES_HALF, SINGLES_HALF, DOUBLES_HALF}) {
        p.drawPolygon(court.quad(x - LINE / 2, 0, x + LINE / 2, COURT_LENGTH));
    }
    double net = COURT_LENGTH / 2;
    for (double d : {0.0, COURT_LENGTH}) {
        p.drawPolygon(court.quad(-DOUBLES_HALF, d - LINE / 2, DOUBLES_HALF, d + LINE / 2));
    }
    for (double d : {net - SERVICE_FROM_NET, net + SERVICE_FROM_NET}) {
        p.drawPolygon(court.quad(-SINGLES_HALF, d - LINE / 2, SINGLES_HALF, d + LINE / 2));
    }
    p.drawPolygon(court.quad(-LINE / 2, net - SERVICE_FROM_NET, LINE / 2, net + SERVICE_FROM_NET));
    for (double d : {0.0, COURT_LENGTH}) {
        // The centre marks point into the court: 0.3 metres forward from the near baseline, back
        // from the far one.
        p.drawPolygon(court.quad(-LINE / 2, d, LINE / 2, d + (d == 0 ? 0.3 : -0.3)));
    }
    // The net: a dark mesh band with its white tape.
    QPointF leftFoot = court.project(-6.4, net);
    QPointF rightFoot = court.project(6.4, net);
    QPointF leftTop = court.project(-6.4, net, NET_HEIGHT + 0.15);
    QPointF rightTop = court.project(6.4, net, NET_HEIGHT + 0.15);
    // A control point, not a point on the curve: the net's middle passes halfway to it, 0.914 +
    // 0.075 = 0.989 metres up.
    QPointF centreTop = court.project(0, net, NET_HEIGHT);
    QPainterPath mesh;
    mesh.moveTo(leftFoot);
    mesh.lineTo(rightFoot);
    mesh.lineTo(rightTop);
    mesh.quadTo(centreTop, leftTop);
    mesh.closeSubpath();
    p.setBrush(QColor(0x10, 0x12, 0x18, 210));
    p.drawPath(mesh);
    p.setPen(QPen(Qt::white, (leftFoot.y() - leftTop.y()) * 0.09));
    // Filling closes an open path implicitly, so the dark brush would paint the area between the
    // tape's curve and the straight line joining its ends.
    p.setBrush(Qt::NoBrush);
    QPainterPath tape;
    tape.moveTo(leftTop);
    tape.quadTo(centreTop, rightTop);
    p.drawPath(tape);
}

// An upright tablet shows the portrait visual beside its side menu, narrower than the picture:
// filled and cropped, up to a sixteenth of the width goes on each side. The title keeps its
// margin inside what stays visible, clear of the menu's shadow.
void drawTitle(QPainter& p, double w, double h) {
    double side = std::min(w, h);
    // At 1024 x 2048 this is 64, so the box runs from 145.9 to 837.1, inside the visible 64 to
    // 960.
    const double cropped = h > w ? w / 16 : 0;
    QRectF box(cropped + side * 0.08, h * 0.07, w * 0.8 - 2 * cropped, side * 0.11);
    brand::drawWordmark(p, box, Qt::white);
    QFont f = brand::font(side * 0.032, true);
    f.setLetterSpacing(QFont::PercentageSpacing, 118);
    p.setFont(f);
    p.setPen(QColor(0xFF, 0x6B, 0x5E));
    p.drawText(QPointF(box.left() + side * 0.004, box.bottom() + side * 0.05),
               QStringLiteral("WOMEN'S TENNIS"));
}

QImage keyVisual(int w, int h) {
    // The pixels start uninitialised, so drawHall must come first: its two fills cover the whole
    // picture.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Court court(w, h);
    drawHall(p, w, h, court.horizon());
    drawCourt(p, court);
    double r = std::min(w, h) * 0.13;
    QPointF ballAt(w * 0.78, h * 0.58);
    QRadialGradient shade(ballAt + QPointF(-r * 0.3, -r * 0.3), r * 1.4);
    shade.setColorAt(0, QColor(0xE4, 0xF2, 0x5C));
    shade.setColorAt(1, QColor(0xA8, 0xBC, 0x1E));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow goes down before the ball, which hides the overlap: it spans 0.83 to 1.27 radii
    // below the ball's centre.
    p.drawEllipse(QPointF(ballAt.x() + r * 0.25, ballAt.y() + r * 1.05), r * 0.9, r * 0.22);
    p.setBrush(shade);
    p.drawEllipse(ballAt, r, r);
    brand::drawBall(p, QRectF(ballAt.x() - r, ballAt.y() - r, 2 * r, 2 * r), Qt::transparent,
                    QColor(255, 255, 255, 230));
    drawTitle(p, w, h);
    return image;
}

QImage launchImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    double side = std::min(w, h);
    double logoHeight = side * 0.16;
    double logoWidth = logoHeight * 4.3;
    brand::drawLogo(p, QRectF((w - logoWidth) / 2, (h - logoHeight) / 2, logoWidth, logoHeight),
                    QStringLiteral("WOMEN'S TENNIS"));
    // A band of clay along the bottom edge.
    p.fillRect(QRectF(0, h - side * 0.025, w, side * 0.025), brand::CLAY);
    // The stripe's lower edge, 0.031 - 0.006 = 0.025 of the shorter side, meets the top of the
    // clay.
    p.fillRect(QRectF(0, h - side * 0.031, w, side * 0.006), brand::ACCENT);
    return image;
}

bool save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    if (image.save(path, format, quality)) {
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

bool writeKeyVisuals(const QString& assetsFolder) {
    struct File {
        const char* name;
        int width, height;
    };
    // iPad (2048 x 1536 pixels) and Android tablet (2560 x 1600) screens beside the side menu.
    const std::vector<File> files = {
        {"keyvisual_portrait.jpg", 1024, 2048},
        {"keyvisual_landscape.jpg", 1408, 1536},
        {"keyvisual_portrait_android", 1024, 2560},
        {"keyvisual_landscape_android", 1920, 1600},
    };
    bool ok = true;
    for (const auto& file : files) {
        QString name = file.name;
        if (!name.endsWith(".jpg")) {
            name += ".jpg";
        }
        // Saving stands left of &&, so an earlier failure does not skip the remaining files. The
        // folder must exist by now; main creates it first.
        ok = save(keyVisual(file.width, file.height), assetsFolder + "/" + name, "JPG", 88) && ok;
    }
    return ok;
}

bool writeLaunchImages(const QString& packageFolder) {
    struct File {
        const char* name;
        int width, height;
    };
    // Where a name gives points and a scale, the size is their product: 375w-667h@2x is 750 x
    // 1334, 414w-736h@3x is 1242 x 2208.
    const std::vector<File> files = {
        {"Default.png", 320, 480},
        {"Default@2x.png", 640, 960},
        {"Default-568h@2x.png", 640, 1136},
        {"Default-375w-667h@2x.png", 750, 1334},
        {"Default-414w-736h@3x.png", 1242, 2208},
        {"Default-Portrait~ipad.png", 768, 1024},
        {"Default-Landscape~ipad.png", 1024, 768},
        {"Default-Portrait@2x~ipad.png", 1536, 2048},
        {"Default-Landscape@2x~ipad.png", 2048, 1536},
    };
    bool ok = true;
    for (const auto& file : files) {
        ok = save(launchImage(file.width, file.height), packageFolder + "/" + file.name, "PNG") &&
             ok;
    }
    return ok;
}
