#pragma once

#include <QLibrary>

#include "MediaPluginApi.h"

namespace desktop {

// Opens the media library on first use and keeps it open for the life of the process (the web
// engine cannot be unloaded once it has run).
class MediaPlugin {
public:
    static constexpr const char* LIBRARY = "velantis-media";

    static MediaPlugin& instance();

    // The library's entry table, opening it on the first call; null when it cannot be opened.
    const MediaPluginApi* api();
    bool isLoaded() const { return mApi != nullptr; }

private:
    MediaPlugin() = default;
    bool tryLoad(const QString& directory);

    QLibrary mLibrary;
    const MediaPluginApi* mApi = nullptr;
    bool mTried = false;
};

}  // namespace desktop
