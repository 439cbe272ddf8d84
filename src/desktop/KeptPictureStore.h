#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <string>

namespace desktop {

// Decoded pictures kept on disk between runs, for the few pictures every start shows (the
// launch image, the theme): reading their pixels back costs a file read instead of a decode and a
// scale. A picture is known by a digest of its encoded bytes and the size it was decoded to, so a
// new package or another window size never finds stale pixels. Only the newest few are kept.
class KeptPictureStore {
public:
    // A start shows three or four of them; room for two devices' sets.
    static constexpr int MAX_PICTURES = 8;

    // An empty directory keeps nothing.
    explicit KeptPictureStore(QString directory) : mDirectory(std::move(directory)) {}

    std::optional<QImage> load(const std::string& bytes, int width, int height) const;
    // Best effort: a picture that cannot be written is decoded again next time.
    void save(const std::string& bytes, const QImage& image) const;

    // The directory the shell uses: the user's cache folder.
    static QString defaultDirectory();

private:
    QString fileFor(const std::string& bytes, int width, int height) const;
    void dropOldest() const;

    QString mDirectory;
};

}  // namespace desktop
