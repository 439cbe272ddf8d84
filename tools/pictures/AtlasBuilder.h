#pragma once

#include <QImage>
#include <QString>
#include <vector>

// Packs named pictures into one atlas image (shelves of falling height) and writes it with
// its XML description: <TextureAtlas imagePath><SubTexture name x y width height/>...
class AtlasBuilder {
public:
    void add(const QString& name, const QImage& image);
    // Writes folder/baseName.png and folder/baseName.xml; false when a file cannot be written.
    bool write(const QString& folder, const QString& baseName) const;
    std::size_t size() const { return mEntries.size(); }

private:
    struct Entry {
        QString name;
        QImage image;
        int x = 0;
        int y = 0;
    };
    static constexpr int MAX_WIDTH = 2048;
    static constexpr int PADDING = 2;  // keeps smoothing from bleeding between neighbours

    QSize pack(std::vector<Entry>& entries) const;

    std::vector<Entry> mEntries;
};
