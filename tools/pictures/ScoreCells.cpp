/*
 * Paints the tiles that show scores and adds them to the atlas. Apart from the winner's tick, each
 * name is a prefix plus the tile's own text, so a score's text leads straight to its picture. In
 * all 26 pictures are added: 16 for games, 9 completed ones and the tick.
 */
#include "ScoreCells.h"

#include <QFontMetricsF>
#include <QStringList>

#include "AtlasBuilder.h"
#include "Brand.h"

namespace {

constexpr double SIZE = 22;
constexpr int MAX_GAMES = 7;  // a tie-break set ends 7:6
constexpr int MAX_SETS = 3;

QImage cell(const QString& text, const QColor& fill, const QColor& ink) {
    QImage image = brand::canvas(SIZE, SIZE);
    QPainter p;
    brand::begin(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, SIZE, SIZE), 2.5, 2.5);
    QFont f = brand::font(text.size() > 1 ? 10.5 : 13, true);
    p.setFont(f);
    p.setPen(ink);
    QFontMetricsF metrics(f);
    double width = metrics.horizontalAdvance(text);
    // drawText takes the baseline, so it goes half a capital's height below the middle: with a cap
    // height of 9 it is 15.5, and the glyph spans 6.5 to 15.5.
    double baseline = SIZE / 2 + metrics.capHeight() / 2;
    p.drawText(QPointF((SIZE - width) / 2, baseline), text);
    return image;
}

QImage winner() {
    QImage image = brand::canvas(SIZE, SIZE);
    QPainter p;
    brand::begin(p, image);
    p.setPen(QPen(brand::ACCENT, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(5, 11.5), QPointF(9.5, 16), QPointF(17, 6)}));
    return image;
}

}  // namespace

void addScoreCells(AtlasBuilder& atlas) {
    for (int games = 0; games <= MAX_GAMES; ++games) {
        QString n = QString::number(games);
        atlas.add("score-cell-" + n, cell(n, brand::SECONDARY, brand::ICONS));
        atlas.add("score-cell-active-" + n, cell(n, brand::ICONS, Qt::white));
    }
    // Sets won (0 to 3) and every game-point text the backend sends ("0", "15", "30", "40",
    // "A" and "AD" for the advantage); "0" is shared by both.
    QStringList completed;
    // Both ends count, so 0 to 3 gives four cells. The "0" comes from here alone, which keeps its
    // name from being added twice.
    for (int sets = 0; sets <= MAX_SETS; ++sets) {
        completed << QString::number(sets);
    }
    completed << "15"
              << "30"
              << "40"
              << "A"
              << "AD";
    for (const auto& text : completed) {
        atlas.add("score-cell-completed-" + text, cell(text, brand::ACCENT, Qt::white));
    }
    atlas.add("score-cell-winner", winner());
}
