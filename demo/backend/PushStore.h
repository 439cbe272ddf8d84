#pragma once

#include <optional>
#include <string>
#include <vector>

namespace demo {

// The demo push provider's memory on disk, so that it outlives the backend process: the
// devices it handed a token to, and per device the notification sent while it was not
// listening (the newest one; the app is opened with it on its next start). Plain files in one
// folder; no threads.
class PushStore {
public:
    // The folder used when none is given: one per backend (the port it serves on) in the
    // user's own runtime folder, or else the user's state folder, never one that other users
    // or other backends share.
    static std::string defaultDirectory(int port);

    // The folder is made when the store first keeps something, so that a backend no device
    // ever registered with leaves nothing behind.
    explicit PushStore(std::string directory);

    // The token of a device: the same device id always gets the same token.
    std::string registerDevice(const std::string& deviceId);
    std::vector<std::string> tokens() const;
    bool knows(const std::string& token) const;

    void hold(const std::string& token, const std::string& payload);
    // The held notification of a device, removed from the store.
    std::optional<std::string> takeHeld(const std::string& token);

    const std::string& directory() const { return mDirectory; }
    // Moves the store to another folder before it is used (a backend learns its port late).
    void setDirectory(std::string directory) { mDirectory = std::move(directory); }
    static std::string tokenFor(const std::string& deviceId);

private:
    std::string devicesFile() const;
    std::string heldFile(const std::string& token) const;
    void makeDirectory() const;

    std::string mDirectory;
};

}  // namespace demo
