#pragma once

#include <optional>
#include <string>

namespace platform {

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual bool isSupported() const = 0;
    virtual void setStatusBarStyle(int style, bool animated) = 0;
    // The vendor-scoped identifier ("vendor"); nullopt when the platform has none.
    virtual std::optional<std::string> uniqueId(const std::string& type, bool persist) = 0;
};

}  // namespace platform
