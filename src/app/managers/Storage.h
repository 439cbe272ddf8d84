#pragma once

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
    // logged and otherwise ignored.
    static void add(std::string_view key, const std::string& data);
    // The whole content of the key's file; `fallback` when there is none or it cannot be read
    // (or is not UTF-8 text).
    static std::optional<std::string> load(std::string_view key,
                                           std::optional<std::string> fallback = std::nullopt);

    // The file name for a key. Letters, digits, '_', '-' and '.' stand as they are; anything
    // else (and every '.' of a key holding "..") is written as %XX, so a key always names
    // exactly one file inside the storage folder.
    static std::string fileName(std::string_view key);
    static std::string pathFor(std::string_view key);
};

}  // namespace app
