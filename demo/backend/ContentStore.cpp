/*
 * Finds content files in an ordered list of folders, trying the wanted language and then the
 * other, and keeps results in memory. `localized` and `timeline` first drop everything kept if a
 * watched folder has changed, then answer from memory or search the disk. A result is kept only
 * when the folders behind it can be watched and the limits leave room. `shared` knows no languages
 * and reads the disk each time.
 */
#include "ContentStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace demo {

// Accepts a single path component only. Hidden names are refused, and so is ".." anywhere, even in
// "a..b".
bool ContentStore::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find("..") != name.npos) {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would count as below
        // 0x20; the cast lets them pass.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

// An empty file gives an empty text, and nullopt means there was no readable regular file. The
// error code keeps the file check from throwing.
std::optional<std::string> ContentStore::readFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

namespace {

std::string otherLanguage(const std::string& lang) {
    return lang == "de" ? "en" : "de";
}

}  // namespace

std::optional<std::string> ContentStore::localized(const std::string& lang,
                                                   const std::string& folder,
                                                   std::string_view name) {
    if (!isSafeName(name)) {
        return std::nullopt;
    }
    forgetIfChanged();
    const std::string relative = (folder.empty() ? "" : folder + "/") + std::string(name);
    // The zero byte keeps language and path apart. timelineFile puts bare paths into the same map,
    // and those hold no such byte.
    const std::string key = lang + '\0' + relative;
    // A kept value can be nullopt: a file known to be absent is answered without searching again.
    if (auto kept = mKeptFiles.find(key); kept != mKeptFiles.end()) {
        return kept->second;
    }
    // The watches are set before the disk is read, so that a change made during the read can still
    // be noticed on the next call.
    const bool watched = watchLookUp(lang, folder);
    std::string found;
    auto bytes = findLocalized(lang, relative, found);
    if (watched && (found.empty() || isKeepable(found))) {
        keepFile(key, bytes);
    }
    return bytes;
}

// Folders come before languages: for "en" with folders A and B the order is A/en, A/de, B/en,
// B/de, so A's German file beats B's English one.
std::optional<std::string> ContentStore::findLocalized(const std::string& lang,
                                                       const std::string& relative,
                                                       std::string& found) const {
    for (const auto& dir : mDirs) {
        for (const auto& language : {lang, otherLanguage(lang)}) {
            std::string path = dir + "/" + language + "/" + relative;
            if (auto bytes = readFile(path)) {
                found = std::move(path);
                return bytes;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ContentStore::timeline(const std::string& lang,
                                                  const std::string& folder,
                                                  std::int64_t elapsedSec) {
    forgetIfChanged();
    const std::string key = lang + '\0' + folder;
    auto kept = mKeptTimelines.find(key);
    if (kept != mKeptTimelines.end()) {
        return timelineFile(kept->second, elapsedSec, true);
    }
    const bool watched = watchLookUp(lang, folder);
    auto moments = findTimeline(lang, folder);
    // A list of moments counts as one entry but adds no bytes, hence the 0.
    if (!watched || !roomFor(0)) {
        return timelineFile(moments, elapsedSec, false);
    }
    kept = mKeptTimelines.emplace(key, std::move(moments)).first;
    return timelineFile(kept->second, elapsedSec, true);
}

std::vector<ContentStore::Moment> ContentStore::findTimeline(const std::string& lang,
                                                             const std::string& folder) const {
    for (const auto& dir : mDirs) {
        for (const auto& language : {lang, otherLanguage(lang)}) {
            std::error_code error;
            std::filesystem::directory_iterator files(dir + "/" + language + "/" + folder, error);
            if (error) {
                continue;
            }
            std::vector<Moment> moments;
            for (const auto& entry : files) {
                const std::string stem = entry.path().stem().string();
                // At most nine digits keeps the number well within what stoll can hold.
                // "0090.json" counts as second 90.
                if (entry.path().extension() != ".json" || stem.empty() || stem.size() > 9 ||
                    stem.find_first_not_of("0123456789") != std::string::npos) {
                    continue;
                }
                moments.emplace_back(std::stoll(stem), entry.path().string());
            }
            // The first folder with a usable file supplies the whole timeline; moments from
            // different folders or languages are not mixed.
            if (!moments.empty()) {
                return moments;
            }
        }
    }
    return {};
}

// Picks the latest moment that has been reached, or the earliest when none has. With moments 30,
// 60 and 300, an elapsed 90 gives 60 and an elapsed 10 gives 30. The directory lists files in no
// fixed order, so all are compared.
std::optional<std::string> ContentStore::timelineFile(const std::vector<Moment>& moments,
                                                      std::int64_t elapsedSec, bool watched) {
    const Moment* first = nullptr;
    const Moment* chosen = nullptr;
    for (const auto& moment : moments) {
        if (!first || moment.first < first->first) {
            first = &moment;
        }
        if (moment.first <= elapsedSec && (!chosen || moment.first > chosen->first)) {
            chosen = &moment;
        }
    }
    if (!chosen) {
        chosen = first;
    }
    if (!chosen) {
        return std::nullopt;
    }
    const std::string& path = chosen->second;
    if (watched) {
        if (auto kept = mKeptFiles.find(path); kept != mKeptFiles.end()) {
            return kept->second;
        }
    }
    auto bytes = readFile(path);
    if (watched && isKeepable(path)) {
        keepFile(path, bytes);
    }
    return bytes;
}

// Must run before a lookup in the kept maps. The byte count is reset together with them, or
// roomFor would go on counting files that are gone.
void ContentStore::forgetIfChanged() {
    if (mWatch.changed()) {
        mKeptFiles.clear();
        mKeptTimelines.clear();
        mKeptBytes = 0;
    }
}

bool ContentStore::watchLookUp(const std::string& lang, const std::string& folder) {
    if (!mWatch.usable()) {
        return false;
    }
    bool watched = true;
    for (const auto& dir : mDirs) {
        // Without a watch on the content folder itself a language folder made in it goes
        // unseen.
        watched = mWatch.watch(dir) == FolderWatch::State::WATCHED && watched;
        for (const auto& language : {lang, otherLanguage(lang)}) {
            watched = watchLanguage(dir + "/" + language, folder) && watched;
        }
    }
    return watched;
}

bool ContentStore::watchLanguage(const std::string& languageDir, const std::string& folder) {
    const auto language = mWatch.watch(languageDir);
    if (language != FolderWatch::State::WATCHED || folder.empty()) {
        // A folder that is not there yet is seen when it is made, by its parent's watch.
        return language != FolderWatch::State::UNWATCHABLE;
    }
    return mWatch.watch(languageDir + "/" + folder) != FolderWatch::State::UNWATCHABLE;
}

// Nothing is pushed out to make room: once a limit is reached, new results go unkept until a
// change empties the maps.
bool ContentStore::roomFor(std::size_t bytes) const {
    return mKeptFiles.size() + mKeptTimelines.size() < MAX_KEPT &&
           mKeptBytes + bytes <= MAX_KEPT_BYTES;
}

// Call it only for a key not yet kept: emplace would leave the old entry, but the size would be
// counted again.
void ContentStore::keepFile(const std::string& key, const std::optional<std::string>& bytes) {
    const std::size_t size = bytes ? bytes->size() : 0;
    if (!roomFor(size)) {
        return;
    }
    mKeptFiles.emplace(key, bytes);
    mKeptBytes += size;
}

// A link's target may lie outside the watched folders and change unseen, so linked files are read
// anew each time.
bool ContentStore::isKeepable(const std::string& path) {
    std::error_code error;
    return !std::filesystem::is_symlink(path, error) && !error;
}

std::optional<std::string> ContentStore::shared(const std::string& folder,
                                                std::string_view name) const {
    if (!isSafeName(name)) {
        return std::nullopt;
    }
    for (const auto& dir : mDirs) {
        if (auto bytes = readFile(dir + "/" + folder + "/" + std::string(name))) {
            return bytes;
        }
    }
    return std::nullopt;
}

}  // namespace demo
