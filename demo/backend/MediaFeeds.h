#pragma once

#include <cstdint>
#include <string>

namespace demo {

// Galleries and video playlists made up from the generated pictures, for ids the content
// folder has no file for.
class MediaFeeds {
public:
    // How many gallery photos and video stills the picture tool draws.
    static constexpr int PHOTOS = 24;
    static constexpr int VIDEOS = 10;
    static constexpr int MAX_RESULTS = 50;

    // Every gallery's third picture: named but never drawn, so it fails to load.
    static constexpr const char* MISSING_PHOTO = "photo_missing.png";

    static std::string photoFile(int index);       // "photo_07.png", 1200 x 800 or 800 x 1200
    static std::string photoThumbFile(int index);  // "photo_07_thumb.png", a fifth of that
    // Every third photo stands upright.
    static bool isPortrait(int index) { return index % 3 == 1; }
    static int photoWidth(int index) { return isPortrait(index) ? 800 : 1200; }
    static int photoHeight(int index) { return isPortrait(index) ? 1200 : 800; }
    static std::string videoThumbFile(int index, bool high);  // 320 x 180 or 480 x 360
    static std::string videoId(const std::string& playlistId, int index);

    // getgallery: 12 to 20 photos, the same for the same id, upright and sideways; the second
    // and the last have long captions, the third cannot be loaded.
    static std::string gallery(const std::string& id, const std::string& lang,
                               const std::string& uploadsUrl);
    // playlistItems with part=snippet: up to maxResults items in the API's own reply shape.
    static std::string playlist(const std::string& playlistId, int maxResults,
                                const std::string& uploadsUrl, std::int64_t startMs);
};

}  // namespace demo
