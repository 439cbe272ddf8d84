/*
 * Opens the media library once and hands out its entry table. The first call to api settles the
 * result: later calls return the same table, or null after a failure, with no second attempt or
 * message.
 */
#include "MediaPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "ProgramLayout.h"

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
    // In the program's own library folder (installed or in the build tree alike).
    if (tryLoad(QString::fromStdString(cli::ProgramLayout::ofThisProgram().pluginFolder()))) {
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
    // QLibrary adds the platform's own prefix and suffix, so on Linux this name finds
    // "libvelantis-media.so".
    mLibrary.setFileName(QDir(directory).filePath(QString::fromLatin1(LIBRARY)));
    if (!mLibrary.load()) {
        return false;
    }
    auto entry = reinterpret_cast<VelantisMediaEntry>(mLibrary.resolve(MediaPluginApi::ENTRY));
    const MediaPluginApi* api = entry ? entry() : nullptr;
    // The version is compared before the table is stored, so callers never use function pointers
    // from a differing layout; after a mismatch mApi stays null.
    if (!api || api->version != MediaPluginApi::VERSION) {
        mLibrary.unload();
        return false;
    }
    mApi = api;
    return true;
}

}  // namespace desktop
