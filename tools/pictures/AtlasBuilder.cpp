/*
 * Collects pictures, arranges them in rows and writes them as one PNG with an XML list of their
 * positions. add() just stores a picture; the work happens in write(), which packs a copy of the
 * entries, draws them and lists the same coordinates, so image and description agree. Because the
 * stored entries stay untouched, write() can be repeated after further add() calls.
 */
#include "AtlasBuilder.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

void AtlasBuilder::add(const QString& name, const QImage& image) {
    mEntries.push_back({name, image.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
}

QSize AtlasBuilder::pack(std::vector<Entry>& entries) const {
    // Tallest first, so pictures sharing a shelf have similar heights and little space is lost.
    // The stable sort keeps equal heights in the order they were added, which makes the layout
    // repeatable.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.image.height() > b.image.height();
    });
    int x = PADDING;
    int y = PADDING;
    int shelfHeight = 0;
    int usedWidth = 0;
    for (auto& entry : entries) {
        // Starts a new shelf when the picture and its right margin no longer fit: at x = 2000 a
        // width of 46 still fits (2048), 47 does not.
        if (x + entry.image.width() + PADDING > MAX_WIDTH) {
            x = PADDING;
            y += shelfHeight + PADDING;
            shelfHeight = 0;
        }
        entry.x = x;
        entry.y = y;
        x += entry.image.width() + PADDING;
        // x already includes the padding after the picture, so this is the atlas width with its
        // right margin.
        usedWidth = std::max(usedWidth, x);
        shelfHeight = std::max(shelfHeight, entry.image.height());
    }
    return {usedWidth, y + shelfHeight + PADDING};
}

bool AtlasBuilder::write(const QString& folder, const QString& baseName) const {
    auto entries = mEntries;
    QSize size = pack(entries);
    QImage atlas(size, QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the atlas is saved.
        QPainter painter(&atlas);
        for (const auto& entry : entries) {
            painter.drawImage(entry.x, entry.y, entry.image);
        }
    }
    const QString imageName = baseName + ".png";
    if (!atlas.save(folder + "/" + imageName, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(folder + "/" + imageName));
        return false;
    }
    QFile xml(folder + "/" + baseName + ".xml");
    if (!xml.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(xml.fileName()));
        return false;
    }
    QTextStream out(&xml);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<TextureAtlas imagePath=\"" << imageName << "\">\n";
    // Sorted by name for the XML, so the order of its lines does not depend on the packing.
    auto byName = entries;
    std::sort(byName.begin(), byName.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const auto& entry : byName) {
        out << "    <SubTexture name=\"" << entry.name << "\" x=\"" << entry.x << "\" y=\""
            << entry.y << "\" width=\"" << entry.image.width() << "\" height=\""
            << entry.image.height() << "\"/>\n";
    }
    out << "</TextureAtlas>\n";
    return true;
}
