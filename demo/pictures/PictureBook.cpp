/*
 * Paints the demo's pictures with QPainter and writes them as PNG files into one folder. drawAll()
 * runs the whole job: it walks fixed lists and the rosters, gets finished images from scene(),
 * icon(), portrait(), logo() and flag(), and hands them to save() with their file names. Those
 * painters open a canvas, draw from back to front, partly through helpers such as court() and
 * caption(), and close their painter before returning. Motifs and colours come from variant
 * numbers and hashes rather than chance, so a rerun repeats them.
 */
#include "PictureBook.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Hash.h"
#include "MediaFeeds.h"
#include "Roster.h"
#include "ScheduleFeed.h"

namespace {

const QColor ACCENT(0xCC, 0x00, 0x00);
const QColor CLAY(0xC8, 0x5A, 0x32);
const QColor GRASS(0x3E, 0x8E, 0x41);
const QColor HARD(0x2F, 0x5D, 0x9E);
const QColor NIGHT(0x1D, 0x22, 0x33);
const QColor SKY(0x8C, 0xC8, 0xEE);
const QColor BALL(0xD8, 0xE8, 0x2C);

const QColor SURFACES[] = {CLAY, GRASS, HARD, QColor(0x6B, 0x3F, 0x8E)};

// A picture with words: its scene (see PictureBook::scene), its words in each language, the
// key in its file name and the number of its old language-less name (0: none).
struct Worded {
    const char* key;
    int variant;
    const char* en;
    const char* de;
    int legacy;
};

// The "Highlights" slideshow: each scene fits its words (the night scene under the lights).
const Worded TEASERS[] = {
    {"live", 5, "Live scores", "Live-Ergebnisse", 1},
    {"tickets", 6, "Your ticket", "Dein Ticket", 2},
    {"players", 7, "Players", "Spielerinnen", 3},
    {"lights", 9, "Under the lights", "Unter Flutlicht", 4},
};

// The galleries' tiles, titled like their items (the final's tile shows the trophy).
const Worded GALLERY_TILES[] = {
    {"day1", 0, "Day 1", "Tag 1", 1},
    {"day2", 11, "Day 2", "Tag 2", 2},
    {"players", 2, "Players", "Spielerinnen", 3},
    {"final", 3, "Final (soon)", "Finale (bald)", 4},
    {"yesterday", 10, "Yesterday's photos", "Fotos vom Vortag", 0},
};

// Only the hue depends on the seed; fixed saturation and brightness keep the colours of one use
// equally strong.
QColor fromSeed(unsigned seed, int saturation = 150, int value = 200) {
    return QColor::fromHsv(static_cast<int>(seed % 360), saturation, value);
}

// Render hints belong to one painting session, so each new painter needs them set again, even on
// an image already painted.
void begin(QPainter& p, QImage& image) {
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

}  // namespace

// The fill is needed even for a transparent canvas, as a new QImage holds undefined pixels. The
// format has an alpha channel, which icons and flags need for their corners.
QImage PictureBook::canvas(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

void PictureBook::court(QPainter& p, QRectF area, QColor surface) {
    p.fillRect(area, surface.darker(115));
    const QRectF lines = area.adjusted(area.width() * 0.12, area.height() * 0.1,
                                       -area.width() * 0.12, -area.height() * 0.1);
    p.fillRect(lines, surface);
    // The minimum keeps the lines visible on small pictures: a height of 600 gives 6.7 pixels,
    // while 150 would give 1.7 and gets 2.
    p.setPen(QPen(Qt::white, std::max(2.0, area.height() / 90)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(lines);
    const double alley = lines.height() * 0.12;
    p.drawLine(QPointF(lines.left(), lines.top() + alley),
               QPointF(lines.right(), lines.top() + alley));
    p.drawLine(QPointF(lines.left(), lines.bottom() - alley),
               QPointF(lines.right(), lines.bottom() - alley));
    const double service = lines.width() * 0.23;
    p.drawLine(QPointF(lines.left() + service, lines.top() + alley),
               QPointF(lines.left() + service, lines.bottom() - alley));
    p.drawLine(QPointF(lines.right() - service, lines.top() + alley),
               QPointF(lines.right() - service, lines.bottom() - alley));
    p.drawLine(QPointF(lines.left() + service, lines.center().y()),
               QPointF(lines.right() - service, lines.center().y()));
    // The net comes last, over the lines, and reaches past the court on both sides by 5 percent of
    // the height.
    p.setPen(QPen(QColor(0xEE, 0xEE, 0xEE), std::max(3.0, area.height() / 60)));
    p.drawLine(QPointF(lines.center().x(), area.top() + area.height() * 0.05),
               QPointF(lines.center().x(), area.bottom() - area.height() * 0.05));
}

void PictureBook::ball(QPainter& p, QPointF centre, double radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(BALL);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(Qt::white, radius / 7));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock. This arc is the
    // right side of an ellipse centred 0.9 radii left of the ball's centre, the next one its
    // mirror image, so both bow towards the middle and end close to the ball's edge.
    p.drawArc(QRectF(centre.x() - radius * 1.6, centre.y() - radius, radius * 1.4, radius * 2),
              -60 * 16, 120 * 16);
    p.drawArc(QRectF(centre.x() + radius * 0.2, centre.y() - radius, radius * 1.4, radius * 2),
              120 * 16, 120 * 16);
}

// Draws five rows of heads, every other row shifted by half a space so that its heads sit in the
// gaps. The seed is mixed again for each head, which varies the colours, yet the same seed repeats
// the same crowd.
void PictureBook::crowd(QPainter& p, QRectF area, unsigned seed) {
    p.fillRect(area, QColor(0x3A, 0x3F, 0x4A));
    const double size = area.height() / 5;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 5; ++row) {
        for (double x = area.left() + size / 2 + (row % 2) * size / 2; x < area.right();
             x += size) {
            seed = static_cast<unsigned>(demo::mix(seed));
            p.setBrush(fromSeed(seed, 120, 230));
            p.drawEllipse(QPointF(x, area.top() + size * (row + 0.5)), size * 0.32, size * 0.32);
        }
    }
}

// Leaves its font and pen set on the caller's painter, so a caller that goes on drawing must set
// its own. The size is in pixels and so does not depend on the resolution of a screen.
void PictureBook::caption(QPainter& p, QRectF area, const QString& text, int pixelSize,
                          QColor color) {
    QFont font("Sans");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The remainders of variant choose the motif (% 5) and the surface (% 4), so combinations repeat
// after 20: 11 gives the stands with the fourth surface. It must not be negative, as it indexes
// SURFACES.
QImage PictureBook::scene(int width, int height, int variant, const QString& label) {
    const unsigned seed = static_cast<unsigned>(demo::mix(static_cast<std::uint64_t>(variant)));
    const QColor surface = SURFACES[variant % 4];
    QImage image = canvas(width, height, variant % 5 == 4 ? NIGHT : SKY);
    QPainter p;
    begin(p, image);
    const QRectF full(0, 0, width, height);
    switch (variant % 5) {
        case 0:  // the court from above
            court(p, full, surface);
            ball(p, QPointF(width * 0.3, height * 0.35), height * 0.05);
            break;
        case 1:  // stands behind the court
            // The stands are the only motif that uses the seed.
            crowd(p, QRectF(0, 0, width, height * 0.45), seed);
            court(p, QRectF(0, height * 0.45, width, height * 0.55), surface);
            break;
        case 2: {  // a ball close up
            p.fillRect(full, surface);
            ball(p, QPointF(width * 0.55, height * 0.5), height * 0.3);
            break;
        }
        case 3: {  // the trophy
            p.fillRect(full, surface.lighter(140));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE8, 0xB9, 0x2F));
            const double cx = width / 2.0;
            // Widths of the cup are taken from the height too, so it keeps its shape however wide
            // the picture is.
            const double h = height * 0.6;
            QPainterPath cup;
            cup.moveTo(cx - h * 0.35, height * 0.18);
            cup.lineTo(cx + h * 0.35, height * 0.18);
            cup.quadTo(cx + h * 0.3, height * 0.55, cx + h * 0.06, height * 0.6);
            cup.lineTo(cx + h * 0.06, height * 0.72);
            cup.lineTo(cx + h * 0.22, height * 0.8);
            cup.lineTo(cx - h * 0.22, height * 0.8);
            cup.lineTo(cx - h * 0.06, height * 0.72);
            cup.lineTo(cx - h * 0.06, height * 0.6);
            cup.quadTo(cx - h * 0.3, height * 0.55, cx - h * 0.35, height * 0.18);
            p.drawPath(cup);
            p.setBrush(QColor(0x5A, 0x3A, 0x1E));
            p.drawRect(QRectF(cx - h * 0.3, height * 0.8, h * 0.6, height * 0.08));
            break;
        }
        default:  // the floodlit court at night
            // The top 35 percent stay as the NIGHT canvas, where the four lamps sit at 12, 37, 62
            // and 87 percent of the width.
            court(p, QRectF(0, height * 0.35, width, height * 0.65), surface.darker(130));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 4; ++i) {
                p.setBrush(QColor(255, 250, 220, 230));
                p.drawEllipse(QPointF(width * (0.12 + 0.25 * i), height * 0.12), height * 0.04,
                              height * 0.04);
            }
            break;
    }
    // Without a label the dark band is left out as well. Both scale with the height: 600 gives
    // letters of 54 pixels, 180 gives 16.
    if (!label.isEmpty()) {
        // Above the bottom edge, where a teaser's page indicator sits.
        const QRectF band(0, height * 0.64, width, height * 0.2);
        p.fillRect(band, QColor(0, 0, 0, 110));
        caption(p, band, label, static_cast<int>(height * 0.09));
    }
    // Ended by hand, so that no painter is active on the image when it is handed back;
    // videoStill() opens a new one on it.
    p.end();
    return image;
}

// A video's still: a scene with a play button, which needs no words.
QImage PictureBook::videoStill(int width, int height, int variant) {
    QImage image = scene(width, height, variant, "");
    QPainter p;
    begin(p, image);
    const double r = height * 0.18;
    const QPointF centre(width / 2.0, height / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::white);
    // Reaching 0.35 radii to the left but 0.55 to the right brings the triangle's centre of
    // gravity close to the circle's centre; placed evenly, it would look shifted to the left.
    p.drawPolygon(QPolygonF({centre + QPointF(-r * 0.35, -r * 0.5), centre + QPointF(r * 0.55, 0),
                             centre + QPointF(-r * 0.35, r * 0.5)}));
    p.end();
    return image;
}

QImage PictureBook::icon(const QString& glyph, QColor color) {
    QImage image = canvas(120, 120, Qt::transparent);
    QPainter p;
    begin(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(4, 4, 112, 112), 24, 24);
    // Longer texts get smaller letters to fit the tile: TV is set at 46 pixels, 6:4 at 36 and
    // 11:00 at 28.
    caption(p, QRectF(0, 0, 120, 120), glyph, glyph.size() <= 2 ? 46 : glyph.size() <= 3 ? 36 : 28);
    p.end();
    return image;
}

// Works in fixed coordinates for 400 by 500 pixels. The order of the shapes matters, as each
// covers what lies under it. Different parts of the seed choose background, skin, hair and shirt,
// so they vary separately while the same seed gives the same face.
QImage PictureBook::portrait(const QString& forename, const QString& surname, unsigned seed) {
    QImage image = canvas(400, 500, fromSeed(seed, 70, 225));
    QPainter p;
    begin(p, image);
    p.setPen(Qt::NoPen);
    const QColor skins[] = {QColor(0xF1, 0xC2, 0x9A), QColor(0xD9, 0xA0, 0x6E),
                            QColor(0xA8, 0x6B, 0x42), QColor(0x7A, 0x4A, 0x2C)};
    const QColor hairs[] = {QColor(0x2B, 0x1B, 0x10), QColor(0x6A, 0x3E, 0x1E),
                            QColor(0xC8, 0x9B, 0x4A), QColor(0x1A, 0x1A, 0x1A)};
    const QColor skin = skins[(seed >> 4) % 4];
    const QColor hair = hairs[(seed >> 8) % 4];
    p.setBrush(fromSeed(seed >> 12, 170, 190));  // shirt
    // Reaches down to y = 550, below the picture, so only the rounded shoulders show and not the
    // lower corners.
    p.drawRoundedRect(QRectF(70, 330, 260, 220), 90, 90);
    p.setBrush(skin);
    p.drawRect(QRectF(172, 280, 56, 70));
    p.setBrush(hair);
    // Larger than the face and painted before it, which leaves a rim of hair at the top and sides.
    p.drawEllipse(QRectF(112, 88, 176, 200));              // hair behind
    p.drawRoundedRect(QRectF(250, 150, 60, 150), 30, 30);  // ponytail
    p.setBrush(skin);
    p.drawEllipse(QRectF(130, 120, 140, 170));
    p.setBrush(Qt::white);  // headband
    p.drawRect(QRectF(128, 150, 144, 18));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(QPointF(175, 205), 7, 7);
    p.drawEllipse(QPointF(225, 205), 7, 7);
    p.setPen(QPen(QColor(0x99, 0x33, 0x33), 4, Qt::SolidLine, Qt::RoundCap));
    // Negative angles run clockwise: from 20 degrees below the right end to 20 below the left,
    // along the bottom of the ellipse, which makes a smile.
    p.drawArc(QRectF(178, 225, 44, 30), -20 * 16, -140 * 16);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 430, 400, 70), QColor(0, 0, 0, 120));
    caption(p, QRectF(0, 430, 400, 70), forename + " " + surname, 30);
    p.end();
    return image;
}

QImage PictureBook::logo(const QString& name, QColor color, int shape) {
    QImage image = canvas(280, 180, Qt::white);
    QPainter p;
    begin(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const QRectF mark(30, 50, 80, 80);
    // The shapes take turns by remainder, so any number from 0 up is allowed: circle, rounded
    // square, triangle, then the circle again.
    if (shape % 3 == 0) {
        p.drawEllipse(mark);
    } else if (shape % 3 == 1) {
        p.drawRoundedRect(mark, 14, 14);
    } else {
        p.drawPolygon(
            QPolygonF({mark.topLeft() + QPointF(40, 0), mark.bottomRight(), mark.bottomLeft()}));
    }
    // caption() would centre the name; here it has to start at the same x beside each mark.
    QFont font("Sans");
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color.darker(130));
    p.drawText(QRectF(120, 40, 150, 100), Qt::AlignVCenter | Qt::AlignLeft, name);
    p.end();
    return image;
}

// Draws a round flag: three equal bands for a code in the table, otherwise a coloured disc with
// the code on it. The table is in lower case and the comparison is exact, so callers lower the
// code first.
QImage PictureBook::flag(const QString& code) {
    struct Stripes {
        const char* code;
        bool horizontal;
        // Written without alpha, since QColor(QRgb) ignores it and gives an opaque colour. A flag
        // of two colours uses one of them for two neighbouring bands.
        QRgb colors[3];
    };
    static const Stripes KNOWN[] = {
        {"ger", true, {0x000000, 0xDD0000, 0xFFCE00}},
        {"fra", false, {0x0055A4, 0xFFFFFF, 0xEF4135}},
        {"ita", false, {0x009246, 0xFFFFFF, 0xCE2B37}},
        {"ned", true, {0xAE1C28, 0xFFFFFF, 0x21468B}},
        {"bel", false, {0x000000, 0xFDDA24, 0xEF3340}},
        {"aut", true, {0xED2939, 0xFFFFFF, 0xED2939}},
        {"rou", false, {0x002B7F, 0xFCD116, 0xCE1126}},
        {"ukr", true, {0x0057B7, 0x0057B7, 0xFFD700}},
        {"esp", true, {0xAA151B, 0xF1BF00, 0xAA151B}},
        {"cro", true, {0xFF0000, 0xFFFFFF, 0x171796}},
    };
    QImage image = canvas(66, 66, Qt::transparent);
    QPainter p;
    begin(p, image);
    QPainterPath disc;
    disc.addEllipse(QRectF(1, 1, 64, 64));
    // Cuts the drawing that follows to the disc, so the corners stay transparent.
    p.setClipPath(disc);
    bool drawn = false;
    for (const auto& known : KNOWN) {
        if (code != QLatin1String(known.code)) {
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            // Bands start 22 pixels apart but are 22.5 wide; the overlap leaves no gap between
            // neighbours.
            const QRectF band =
                known.horizontal ? QRectF(0, 22 * i, 66, 22.5) : QRectF(22 * i, 0, 22.5, 66);
            p.fillRect(band, QColor(known.colors[i]));
        }
        drawn = true;
    }
    // The hue comes from a hash of the code, so a country keeps its colour; lie, for example,
    // becomes a disc reading LIE.
    if (!drawn) {
        p.fillRect(QRectF(0, 0, 66, 66),
                   fromSeed(static_cast<unsigned>(demo::hashText(code.toStdString())), 160, 190));
        caption(p, QRectF(0, 0, 66, 66), code.toUpper(), 18);
    }
    p.end();
    return image;
}

// Counts successful writes, so a file written twice counts twice. The folder has to exist already:
// QImage::save() does not create it and the result is then false.
bool PictureBook::save(const QImage& image, const QString& name) {
    if (!image.save(mFolder + "/" + name, "PNG")) {
        return false;
    }
    ++mWritten;
    return true;
}

bool PictureBook::drawAll() {
    bool ok = true;
    // save() stands to the left of && so that it still runs after an earlier failure: one bad file
    // makes the result false but doesn't stop the others.
    auto put = [&](const QImage& image, const QString& name) { ok = save(image, name) && ok; };

    put(scene(1280, 600, 1, "Velantis"), "teaser_welcome.png");
    // Pictures with words come in both languages and name what their item shows; the plain
    // old names stay as the English pictures for content written against them.
    for (const Worded& teaser : TEASERS) {
        for (const auto& [lang, words] : {std::pair{"en", teaser.en}, std::pair{"de", teaser.de}}) {
            const QImage picture = scene(1280, 600, teaser.variant, QString::fromUtf8(words));
            const QString name = QString("teaser_%1_%2").arg(teaser.key, lang);
            put(picture, name + ".png");
            // The fixed size keeps the proportions to within a pixel, as 600 * 280 / 1280 is
            // 131.25.
            put(picture.scaled(280, 131, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                name + "_thumb.png");
        }
        put(scene(1280, 600, teaser.variant, QString::fromUtf8(teaser.en)),
            QString("teaser_%1.png").arg(teaser.legacy));
    }
    for (const Worded& tile : GALLERY_TILES) {
        for (const auto& [lang, words] : {std::pair{"en", tile.en}, std::pair{"de", tile.de}}) {
            put(scene(280, 180, tile.variant, QString::fromUtf8(words)),
                QString("tile_gallery_%1_%2.png").arg(tile.key, lang));
        }
        // A tile with legacy 0 has no old name to write. The teasers all have one, so their loop
        // needs no such check.
        if (tile.legacy > 0) {
            put(scene(280, 180, tile.variant, QString::fromUtf8(tile.en)),
                QString("tile_gallery_%1.png").arg(tile.legacy));
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Variants 4, 6, 8 and 10 give four different motifs: night court, stands, trophy and the
        // court from above.
        put(scene(280, 180, i * 2 + 4, ""), QString("tile_video_%1.png").arg(i + 1));
        const QImage page = scene(1200, 700, i + 7, "");
        put(page, QString("page_%1.png").arg(i + 1));
        put(page.scaled(280, 163, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            QString("page_%1_thumb.png").arg(i + 1));
        // Steps of five hold the motif at the floodlit court, while 4, 9, 14 and 19 go through all
        // four surfaces.
        put(scene(800, 800, i * 5 + 4, ""), QString("mood_%1.png").arg(i + 1));
    }
    put(icon("f", QColor(0x3B, 0x59, 0x98)), "tile_facebook.png");
    put(icon("t", QColor(0x1D, 0xA1, 0xF2)), "tile_twitter.png");
    put(icon("TV", QColor(0xE0, 0x20, 0x20)), "tile_youtube.png");
    put(icon("IG", QColor(0xC1, 0x35, 0x84)), "tile_instagram.png");
    const struct {
        const char* name;
        const char* glyph;
        QColor color;
    } icons[] = {{"scores", "6:4", ACCENT},
                 {"schedule", "11:00", HARD},
                 {"news", "NEWS", NIGHT},
                 {"players", "WTA", GRASS},
                 {"music", "FM", QColor(0x8E, 0x44, 0xAD)},
                 {"scan", "QR", CLAY},
                 {"share", "+", QColor(0x27, 0x8E, 0x8E)},
                 {"tournament", "V", ACCENT},
                 {"video", "TV", NIGHT},
                 {"tour", "360", HARD}};
    for (const auto& entry : icons) {
        put(icon(QString::fromUtf8(entry.glyph), entry.color),
            QString("icon_%1.png").arg(entry.name));
    }
    const char* const sponsors[] = {"Aurel", "Kestrel", "Nordlicht", "Vireo"};
    for (int i = 0; i < 4; ++i) {
        // Spreads the hues over the colour circle: 10, 93, 176 and 259.
        put(logo(sponsors[i], fromSeed(static_cast<unsigned>(i) * 83 + 10), i),
            QString("logo_sponsor_%1.png").arg(i + 1));
    }
    put(logo("Velantis", ACCENT, 0), "logo_velantis.png");

    for (int i = 0; i < 6; ++i) {
        const QString base = QString("news_%1_").arg(i + 1);
        // Each size is painted anew instead of scaled, as the shapes differ: 4:3 for the small
        // one, 3:2 for the other two.
        put(scene(200, 150, i + 11, ""), base + "small.png");
        put(scene(600, 400, i + 11, ""), base + "medium.png");
        put(scene(1200, 800, i + 11, ""), base + "large.png");
    }
    for (int i = 0; i < demo::MediaFeeds::PHOTOS; ++i) {
        // Numbered, so that paging through a gallery shows which photo is which.
        const int width = demo::MediaFeeds::photoWidth(i);
        // Sizes and file names are asked from MediaFeeds rather than repeated here, so a change
        // there carries over to the pictures.
        const int height = demo::MediaFeeds::photoHeight(i);
        const QImage photo = scene(width, height, i, QString::number(i + 1));
        put(photo, QString::fromStdString(demo::MediaFeeds::photoFile(i)));
        put(photo.scaled(width / 5, height / 5, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            QString::fromStdString(demo::MediaFeeds::photoThumbFile(i)));
    }
    for (int i = 0; i < demo::MediaFeeds::VIDEOS; ++i) {
        // The two stills have different proportions, 4:3 and 16:9, so scaling one into the other
        // would distort the scene.
        put(videoStill(480, 360, i + 3),
            QString::fromStdString(demo::MediaFeeds::videoThumbFile(i, true)));
        put(videoStill(320, 180, i + 3),
            QString::fromStdString(demo::MediaFeeds::videoThumbFile(i, false)));
    }
    for (const auto* list : {&demo::Roster::players(), &demo::Roster::wildcards()}) {
        for (const auto& player : *list) {
            const QString code = QString::fromStdString(player.country).toLower();
            // Comes before the portrait check, so that a player without a portrait still gets a
            // flag. Players of the same country write the same file again.
            put(flag(code), "flag_" + code + ".png");
            if (player.quirk == demo::Quirk::MISSING_PORTRAIT) {
                continue;
            }
            // Seeding with apiName ties the face to the player and not to the place in the list.
            put(portrait(QString::fromStdString(player.forename),
                         QString::fromStdString(player.surname),
                         static_cast<unsigned>(demo::hashText(player.apiName))),
                QString::fromStdString(demo::Roster::portraitFile(player)));
        }
    }
    // Guests get no portrait, and a flag only when marked for one: the first guest yields
    // flag_lie.png, the second nothing.
    for (const auto& guest : demo::ScheduleFeed::guests()) {
        if (guest.flagUploaded) {
            const QString code = QString::fromStdString(guest.country).toLower();
            put(flag(code), "flag_" + code + ".png");
        }
    }
    return ok;
}
