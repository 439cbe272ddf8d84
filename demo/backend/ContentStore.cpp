/*
 * Finds content files by a requested name in a list of folders and returns their bytes. Both
 * lookups check the name first and then try the folders in order until one yields a file; nothing
 * is cached, so an edited file shows at the next request.
 */
#include "ContentStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace demo {

bool ContentStore::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find("..") != name.npos) {
        return false;
    }
    for (const char c : name) {
        // The unsigned cast lets UTF-8 bytes from 0x80 up pass; as negative chars they would count
        // as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ContentStore::readFile(const std::string& path) {
    // With an error code the check reports trouble as false and does not throw. An empty file
    // still gives an empty string, not nullopt.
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

std::optional<std::string> ContentStore::localized(const std::string& lang,
                                                   const std::string& folder,
                                                   std::string_view name) const {
    if (!isSafeName(name)) {
        return std::nullopt;
    }
    const std::string other = lang == "de" ? "en" : "de";
    const std::string relative = (folder.empty() ? "" : folder + "/") + std::string(name);
    // Folders come before languages: for "de" the first folder's "en" file wins over the second
    // folder's "de" file.
    for (const auto& dir : mDirs) {
        for (const auto& language : {lang, other}) {
            if (auto bytes = readFile(dir + "/" + language + "/" + relative)) {
                return bytes;
            }
        }
    }
    return std::nullopt;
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
