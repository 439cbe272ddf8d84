#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FolderWatch.h"

namespace demo {

// The content folders: LANG/appstructure.json, LANG/news.json, LANG/schedule.json,
// LANG/scores.json, LANG/players/CONTENTPARAMS.json, LANG/player/APINAME.json,
// LANG/gallery/ID.json, LANG/livemessages.json, youtube/PLAYLISTID.json and uploads/FILE.
// File names come from requests, so each one must be a single plain name: it can never reach
// a file outside the folders.
//
// What the localized and timeline look-ups found (a file's bytes, or that there is none) is
// kept until anything changes in the folders they looked in, so a file dropped in while the
// server runs is served by the very next request; where the folders cannot be watched, every
// look-up reads them again.
class ContentStore {
public:
    // At most this many look-ups and bytes are kept; past them look-ups read the folders.
    static constexpr std::size_t MAX_KEPT = 1024;
    static constexpr std::size_t MAX_KEPT_BYTES = 64 * 1024 * 1024;

    explicit ContentStore(std::vector<std::string> dirs) : mDirs(std::move(dirs)) {}

    // One plain file name: not empty, no "/" or "\", no control character, no leading dot (so
    // neither "." nor ".." nor a hidden file), no "..".
    static bool isSafeName(std::string_view name);

    // LANG/[folder/]name, the other language's file when this one has none; each folder in
    // turn. `folder` is one of the fixed sub-folders (or empty).
    std::optional<std::string> localized(const std::string& lang, const std::string& folder,
                                         std::string_view name);
    // A reply that changes as time goes on: LANG/folder/SECONDS.json, the file with the
    // largest SECONDS not after `elapsedSec` since the server started (the first one before
    // that), from the first content folder that has such files; the other language's when
    // this one has none.
    std::optional<std::string> timeline(const std::string& lang, const std::string& folder,
                                        std::int64_t elapsedSec);
    // folder/name in each folder in turn ("youtube", "uploads").
    std::optional<std::string> shared(const std::string& folder, std::string_view name) const;

    // A file's bytes, or nothing when it is not a readable regular file.
    static std::optional<std::string> readFile(const std::string& path);

private:
    // A timeline file: its SECONDS and its path.
    using Moment = std::pair<std::int64_t, std::string>;

    // The first file found, and in `found` its path.
    std::optional<std::string> findLocalized(const std::string& lang, const std::string& relative,
                                             std::string& found) const;
    // The timeline files of the first folder that has any, in the order the folder lists them.
    std::vector<Moment> findTimeline(const std::string& lang, const std::string& folder) const;
    // The bytes of the file with the largest SECONDS not after `elapsedSec` (the first one
    // before that), kept when its folder is `watched`.
    std::optional<std::string> timelineFile(const std::vector<Moment>& moments,
                                            std::int64_t elapsedSec, bool watched);
    // What was kept stays true until the folder watch tells of a change (which also ends
    // every watch, so nothing kept outlives the watches it relied on).
    void forgetIfChanged();
    // Watches every folder a look-up in LANG/folder of each content folder depends on, before
    // it reads them: true when all of them are watched (or absent from a watched folder), so
    // that what it finds may be kept.
    bool watchLookUp(const std::string& lang, const std::string& folder);
    bool watchLanguage(const std::string& languageDir, const std::string& folder);
    bool roomFor(std::size_t bytes) const;
    void keepFile(const std::string& key, const std::optional<std::string>& bytes);
    // Symlinks are read every time: their targets' changes are not seen by the folder watch.
    static bool isKeepable(const std::string& path);

    std::vector<std::string> mDirs;
    FolderWatch mWatch;
    // Localized look-ups by "LANG\0RELATIVE", timeline files by path.
    std::unordered_map<std::string, std::optional<std::string>> mKeptFiles;
    std::unordered_map<std::string, std::vector<Moment>> mKeptTimelines;  // by "LANG\0FOLDER"
    std::size_t mKeptBytes = 0;
};

}  // namespace demo
