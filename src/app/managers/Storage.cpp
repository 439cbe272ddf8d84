/*
 * Maps keys to files in the platform's storage folder and reads and writes their content. Both add
 * and load go through pathFor, and so through fileName, which derives the name from the key alone.
 * A write goes to a temporary neighbour that is then renamed over the target. A read that cannot
 * succeed returns the caller's fallback.
 */
#include "managers/Storage.h"

#include <openssl/evp.h>
#include <simdjson.h>

#include "Log.h"
#include "managers/Environment.h"
#include "tools/LenientUtf8.h"

namespace app {

namespace {

// The explicit ranges do not depend on the locale. '%' is not plain, so a '%' in a key becomes
// "%25" and cannot be mistaken for the start of an escape.
bool isPlain(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

platform::FileSystem* files() {
    return Environment::platform().files;
}

std::string md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        return {};
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    // MD5 yields 16 bytes, so the result has 32 characters, high half of each byte first.
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(HEX[digest[i] >> 4]);
        hex.push_back(HEX[digest[i] & 0xF]);
    }
    return hex;
}

const LogSource& source() {
    static const LogSource STORAGE("Storage");
    return STORAGE;
}

}  // namespace

std::string Storage::fileName(std::string_view key) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    // Looked up once for the whole key: "a.b" stays as it is, while "a..b" becomes "a%2E%2Eb".
    const bool dotsUnsafe = key.find("..") != std::string_view::npos;
    std::string name;
    name.reserve(key.size() + 4);
    for (char c : key) {
        if (isPlain(c) && !(c == '.' && dotsUnsafe)) {
            name.push_back(c);
            continue;
        }
        // Where char is signed, a byte above 0x7F would be negative and give a negative index into
        // HEX.
        auto byte = static_cast<unsigned char>(c);
        name.push_back('%');
        name.push_back(HEX[byte >> 4]);
        name.push_back(HEX[byte & 0xF]);
    }
    if (name.size() + EXTENSION.size() <= MAX_FILE_NAME_BYTES) {
        return name + std::string(EXTENSION);
    }
    // Too long for a file name (an id of non-ASCII letters triples in length): a readable
    // start, cut between escapes, and the digest of the whole key, which keeps keys apart.
    const std::string digest = "_" + md5Hex(key);
    // With a digest part of 33 characters this starts at 200 - 4 - 33 = 163. If an escape begins
    // at index 161, the loop steps back to 162 and then 161, dropping the cut escape whole.
    std::size_t keep = MAX_FILE_NAME_BYTES - EXTENSION.size() - digest.size();
    while (keep > 0 && (name[keep - 1] == '%' || (keep > 1 && name[keep - 2] == '%'))) {
        --keep;
    }
    return name.substr(0, keep) + digest + std::string(EXTENSION);
}

std::string Storage::pathFor(std::string_view key) {
    auto* fs = files();
    return (fs ? fs->storageDirectory() : std::string{}) + "/" + fileName(key);
}

bool Storage::add(std::string_view key, const std::string& data) {
    auto* fs = files();
    if (!fs || key.empty()) {
        Log::exception("no file system or empty key", source());
        return false;
    }
    const auto path = pathFor(key);
    const auto temporary = path + ".tmp";
    if (auto written = fs->writeFile(temporary, data); !written.ok) {
        Log::exception("writing " + temporary + " failed: " + written.error, source());
        // Removes whatever part of the temporary file was written; the key's own file has not been
        // touched yet.
        fs->remove(temporary);
        return false;
    }
    if (auto renamed = fs->rename(temporary, path); !renamed.ok) {
        Log::exception("replacing " + path + " failed: " + renamed.error, source());
        fs->remove(temporary);
        return false;
    }
    return true;
}

std::optional<std::string> Storage::load(std::string_view key,
                                         std::optional<std::string> fallback) {
    auto* fs = files();
    if (!fs || key.empty()) {
        return fallback;
    }
    const auto path = pathFor(key);
    if (!fs->exists(path)) {
        return fallback;
    }
    auto read = fs->readFile(path);
    if (!read.ok) {
        Log::exception("reading " + path + " failed: " + read.error, source());
        return fallback;
    }
    if (!simdjson::validate_utf8(read.data.data(), read.data.size())) {
        // Stored as the backend sent it; read leniently, as its reply was.
        return replaceInvalidUtf8(read.data);
    }
    // The move is needed because a member of a local is not moved implicitly on return.
    return std::move(read.data);
}

}  // namespace app
