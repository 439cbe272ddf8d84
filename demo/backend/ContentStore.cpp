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
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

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

std::optional<std::string> ContentStore::localized(const std::string& lang,
                                                   const std::string& folder,
                                                   std::string_view name) const {
    if (!isSafeName(name)) {
        return std::nullopt;
    }
    const std::string other = lang == "de" ? "en" : "de";
    const std::string relative = (folder.empty() ? "" : folder + "/") + std::string(name);
    for (const auto& dir : mDirs) {
        for (const auto& language : {lang, other}) {
            if (auto bytes = readFile(dir + "/" + language + "/" + relative)) {
                return bytes;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ContentStore::timeline(const std::string& lang,
                                                  const std::string& folder,
                                                  std::int64_t elapsedSec) const {
    const std::string other = lang == "de" ? "en" : "de";
    for (const auto& dir : mDirs) {
        for (const auto& language : {lang, other}) {
            std::error_code error;
            std::filesystem::directory_iterator files(dir + "/" + language + "/" + folder, error);
            if (error) {
                continue;
            }
            std::optional<std::pair<std::int64_t, std::string>> first;
            std::optional<std::pair<std::int64_t, std::string>> chosen;
            for (const auto& entry : files) {
                const std::string name = entry.path().filename().string();
                const std::string stem = entry.path().stem().string();
                if (entry.path().extension() != ".json" || stem.empty() || stem.size() > 9 ||
                    stem.find_first_not_of("0123456789") != std::string::npos) {
                    continue;
                }
                const std::int64_t at = std::stoll(stem);
                if (!first || at < first->first) {
                    first = {at, entry.path().string()};
                }
                if (at <= elapsedSec && (!chosen || at > chosen->first)) {
                    chosen = {at, entry.path().string()};
                }
            }
            if (!chosen) {
                chosen = first;
            }
            if (chosen) {
                return readFile(chosen->second);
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
