#pragma once

#include <functional>
#include <string>

#include "Subscription.h"

namespace platform {

struct PushNotification {
    std::string payload;  // the raw JSON payload as delivered
    bool foreground = false;
};

class PushService {
public:
    virtual ~PushService() = default;
    virtual bool isSupported() const = 0;
    virtual void registerDevice(const std::string& senderId) = 0;
    virtual void setBadgeNumber(int number) = 0;
    [[nodiscard]] virtual Subscription onToken(std::function<void(const std::string&)> cb) = 0;
    [[nodiscard]] virtual Subscription onRegistrationError(
        std::function<void(const std::string&)> cb) = 0;
    [[nodiscard]] virtual Subscription onNotification(
        std::function<void(const PushNotification&)> cb) = 0;
};

}  // namespace platform
