/*
 * Keeps registered device tokens and one pending notification per token as plain files in a single
 * folder. Nothing is cached: each question about a token reads the devices file again, so a fresh
 * process sees what an earlier one wrote. Registering comes first, since holding and taking a
 * notification both ignore a token that is not listed. A notification held for a token replaces
 * the one before it, and taking it deletes the file.
 */
#include "PushStore.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Hash.h"

namespace demo {

namespace fs = std::filesystem;

namespace {

// Gives the variable only when it is an absolute path. An unset, empty or relative value comes
// back as the empty string, which makes userFolder try its next choice.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value == '/' ? value : "";
}

// The user's runtime folder, else the state folder (XDG base directories), else a folder of
// the user's own under the temporary one.
std::string userFolder() {
    if (auto runtime = environment("XDG_RUNTIME_DIR"); !runtime.empty()) {
        return runtime;
    }
    if (auto state = environment("XDG_STATE_HOME"); !state.empty()) {
        return state;
    }
    if (auto home = environment("HOME"); !home.empty()) {
        return home + "/.local/state";
    }
    // The user id in the name keeps users apart below a temporary folder they share.
    return fs::temp_directory_path().string() + "/velantis-" + std::to_string(getuid());
}

}  // namespace

std::string PushStore::defaultDirectory(int port) {
    return userFolder() + "/velantis/push-" + std::to_string(port);
}

PushStore::PushStore(std::string directory) : mDirectory(std::move(directory)) {}

// Both calls report through an error code, so neither throws, and a folder that already exists is
// no error. The permissions are set exactly, to the owner alone, also on a folder from an earlier
// run; parent folders made on the way keep their default ones.
void PushStore::makeDirectory() const {
    std::error_code error;
    fs::create_directories(mDirectory, error);
    fs::permissions(mDirectory, fs::perms::owner_all, fs::perm_options::replace, error);
}

// Computed from the id rather than stored, so a device gets its old token back even after the
// folder was deleted. The zero padding gives 16 digits for any hash, which with the closing null
// fills the 17 characters.
std::string PushStore::tokenFor(const std::string& deviceId) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(hashText("push:" + deviceId)));
    return std::string("demo-push-") + hex;
}

std::string PushStore::devicesFile() const {
    return mDirectory + "/devices";
}

// A token is only ever made of "demo-push-" and hex digits, so it is safe as a file name.
std::string PushStore::heldFile(const std::string& token) const {
    return mDirectory + "/held-" + token + ".json";
}

std::string PushStore::registerDevice(const std::string& deviceId) {
    const std::string token = tokenFor(deviceId);
    // The check keeps one line per device however often it registers. The folder has to exist
    // before the stream opens, because opening a file does not create its folder.
    if (!knows(token)) {
        makeDirectory();
        std::ofstream out(devicesFile(), std::ios::app);
        out << token << "\n";
    }
    return token;
}

// In order of registration. A missing file reads as no lines, so a store that never kept anything
// gives an empty list.
std::vector<std::string> PushStore::tokens() const {
    std::vector<std::string> result;
    std::ifstream in(devicesFile());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            result.push_back(line);
        }
    }
    return result;
}

bool PushStore::knows(const std::string& token) const {
    for (const auto& known : tokens()) {
        if (known == token) {
            return true;
        }
    }
    return false;
}

// Without a registered device the payload is dropped. The check also comes before the path is
// built, so only a listed token becomes part of a file name.
void PushStore::hold(const std::string& token, const std::string& payload) {
    if (!knows(token)) {
        return;
    }
    std::ofstream out(heldFile(token), std::ios::binary | std::ios::trunc);
    out << payload;
}

std::optional<std::string> PushStore::takeHeld(const std::string& token) {
    if (!knows(token)) {
        return std::nullopt;
    }
    const std::string file = heldFile(token);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream payload;
    payload << in.rdbuf();
    in.close();
    std::error_code error;
    // Removed only after the content was read, so a second call finds nothing. An empty payload
    // still comes back as an empty string, unlike the missing value for no file.
    fs::remove(file, error);
    return payload.str();
}

}  // namespace demo
