#pragma once

#include "platform/DeviceInfo.h"
#include "platform/FileSystem.h"

namespace desktop {

// The vendor id: a random id made once and kept in private storage. The status bar belongs to
// the phone being simulated, so its calls are accepted and change nothing.
class DesktopDeviceInfo : public platform::DeviceInfo {
public:
    static constexpr const char* ID_FILE = "device-id";

    explicit DesktopDeviceInfo(platform::FileSystem& files) : mFiles(files) {}

    bool isSupported() const override { return true; }
    void setStatusBarStyle(int, bool) override {}
    std::optional<std::string> uniqueId(const std::string& type, bool persist) override;

private:
    platform::FileSystem& mFiles;
    std::string mId;
};

}  // namespace desktop
