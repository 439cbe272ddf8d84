#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The file-backed store of the last good replies: one file per key, key + ".dat", in the
// app's private storage folder, holding the raw text.
class Storage {
public:
    // Replaces the key's file atomically (a temporary file in the same folder, then a rename),
    // so a crash or a full disk mid-write leaves the previous reply intact. Failures are
    // logged; false then.
    static bool add(std::string_view key, const std::string& data);
    // The whole content of the key's file, invalid UTF-8 read as U+FFFD; `fallback` when there
    // is none or it cannot be read.
    static std::optional<std::string> load(std::string_view key,
                                           std::optional<std::string> fallback = std::nullopt);

    // File names stay well inside every file system's limit of 255 bytes, with room for the
    // temporary name of a write.
    static constexpr std::size_t MAX_FILE_NAME_BYTES = 200;
    static constexpr std::string_view EXTENSION = ".dat";

    // The file name for a key. Letters, digits, '_', '-' and '.' stand as they are; anything
    // else (and every '.' of a key holding "..") is written as %XX, so a key always names
    // exactly one file inside the storage folder. A name that would be longer than
    // MAX_FILE_NAME_BYTES keeps a readable start and ends in "_" + the MD5 of the whole key.
    static std::string fileName(std::string_view key);
    static std::string pathFor(std::string_view key);
};

}  // namespace app
