/*
 * Acts as a device for tests: one switch decides both whether support is reported and whether an
 * id is given, and status bar changes are only recorded.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/DeviceInfo.h"

namespace sim {

class SimDeviceInfo : public platform::DeviceInfo {
public:
    static constexpr const char* DEVICE_ID = "5A1D0C3E-0000-4000-8000-00000000514D";

    bool isSupported() const override { return mSupported; }
    void setStatusBarStyle(int style, bool animated) override {
        mStatusBarCalls.emplace_back(style, animated);
    }
    // Ignores both arguments, so every call while supported gives the same id; otherwise the
    // result is nullopt.
    std::optional<std::string> uniqueId(const std::string&, bool) override {
        return mSupported ? std::optional<std::string>(DEVICE_ID) : std::nullopt;
    }

    void setSupported(bool supported) { mSupported = supported; }
    const std::vector<std::pair<int, bool>>& statusBarCalls() const { return mStatusBarCalls; }

private:
    bool mSupported = true;
    std::vector<std::pair<int, bool>> mStatusBarCalls;
};

}  // namespace sim
