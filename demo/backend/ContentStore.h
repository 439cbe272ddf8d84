#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

// The content folders: LANG/appstructure.json, LANG/news.json, LANG/schedule.json,
// LANG/scores.json, LANG/players/CONTENTPARAMS.json, LANG/player/APINAME.json,
// LANG/gallery/ID.json, LANG/livemessages.json, youtube/PLAYLISTID.json and uploads/FILE.
// File names come from requests, so each one must be a single plain name: it can never reach
// a file outside the folders.
class ContentStore {
public:
    explicit ContentStore(std::vector<std::string> dirs) : mDirs(std::move(dirs)) {}

    // One plain file name: not empty, no "/" or "\", no control character, no leading dot (so
    // neither "." nor ".." nor a hidden file), no "..".
    static bool isSafeName(std::string_view name);

    // LANG/[folder/]name, the other language's file when this one has none; each folder in
    // turn. `folder` is one of the fixed sub-folders (or empty).
    std::optional<std::string> localized(const std::string& lang, const std::string& folder,
                                         std::string_view name) const;
    // A reply that changes as time goes on: LANG/folder/SECONDS.json, the file with the
    // largest SECONDS not after `elapsedSec` since the server started (the first one before
    // that), from the first content folder that has such files; the other language's when
    // this one has none.
    std::optional<std::string> timeline(const std::string& lang, const std::string& folder,
                                        std::int64_t elapsedSec) const;
    // folder/name in each folder in turn ("youtube", "uploads").
    std::optional<std::string> shared(const std::string& folder, std::string_view name) const;

    // A file's bytes, or nothing when it is not a readable regular file.
    static std::optional<std::string> readFile(const std::string& path);

private:
    std::vector<std::string> mDirs;
};

}  // namespace demo
