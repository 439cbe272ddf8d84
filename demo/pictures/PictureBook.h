#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class QPainter;

// Draws every picture the demo backend serves: teasers, tiles, icons, photos, video stills,
// news pictures, player portraits, sponsor logos and flags. Flat colours and simple shapes,
// the same on every run.
class PictureBook {
public:
    explicit PictureBook(QString folder) : mFolder(std::move(folder)) {}

    // Writes them all; false when a file could not be written.
    bool drawAll();
    int written() const { return mWritten; }

private:
    bool save(const QImage& image, const QString& name);

    static QImage canvas(int width, int height, QColor color);
    static void court(QPainter& p, QRectF area, QColor surface);
    static void ball(QPainter& p, QPointF centre, double radius);
    static void crowd(QPainter& p, QRectF area, unsigned seed);
    static void caption(QPainter& p, QRectF area, const QString& text, int pixelSize,
                        QColor color = Qt::white);

    static QImage scene(int width, int height, int variant, const QString& label);
    static QImage videoStill(int width, int height, int variant);
    static QImage icon(const QString& glyph, QColor color);
    static QImage portrait(const QString& forename, const QString& surname, unsigned seed);
    static QImage logo(const QString& name, QColor color, int shape);
    static QImage flag(const QString& code);

    QString mFolder;
    int mWritten = 0;
};
