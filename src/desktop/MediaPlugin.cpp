/*
 * Finds the media library, resolves its entry function and keeps the table it returns. The first
 * call to api tries the directories in order and later calls repeat that outcome, so a failure is
 * reported once and not tried again.
 */
#include "MediaPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace desktop {

MediaPlugin& MediaPlugin::instance() {
    static MediaPlugin plugin;
    return plugin;
}

const MediaPluginApi* MediaPlugin::api() {
    if (mTried) {
        return mApi;
    }
    mTried = true;
    // Beside the program first (an installed package), then the build's own output folder.
    if (tryLoad(QCoreApplication::applicationDirPath()) ||
        tryLoad(QStringLiteral(VELANTIS_BINARY_DIR))) {
        return mApi;
    }
    std::fprintf(stderr, "velantis: the media library could not be opened: %s\n",
                 mLibrary.errorString().toLocal8Bit().constData());
    return nullptr;
}

bool MediaPlugin::tryLoad(const QString& directory) {
    if (directory.isEmpty()) {
        return false;
    }
    mLibrary.setFileName(QDir(directory).filePath(QString::fromLatin1(LIBRARY)));
    if (!mLibrary.load()) {
        return false;
    }
    auto entry = reinterpret_cast<VelantisMediaEntry>(mLibrary.resolve(MediaPluginApi::ENTRY));
    const MediaPluginApi* api = entry ? entry() : nullptr;
    // Another version may lay the table out differently, so it is refused before mApi is set, and
    // the next directory still gets its turn.
    if (!api || api->version != MediaPluginApi::VERSION) {
        mLibrary.unload();
        return false;
    }
    mApi = api;
    return true;
}

}  // namespace desktop
