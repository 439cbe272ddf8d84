#pragma once

#include <functional>
#include <string>

#include "Subscription.h"

namespace platform {

struct PushNotification {
    std::string payload;  // the raw JSON payload as delivered
    bool foreground = false;
};

// The device's push-notification service. Every report comes later from the loop.
class PushService {
public:
    virtual ~PushService() = default;
    virtual bool isSupported() const = 0;
    // May throw when the service refuses the call outright.
    virtual void registerDevice(const std::string& senderId) = 0;
    // The token of the last successful registration; empty before one.
    virtual std::string deviceToken() const = 0;
    virtual void setBadgeNumber(int number) = 0;
    [[nodiscard]] virtual Subscription onToken(std::function<void(const std::string&)> cb) = 0;
    [[nodiscard]] virtual Subscription onRegistrationError(
        std::function<void(const std::string&)> cb) = 0;
    [[nodiscard]] virtual Subscription onServiceError(
        std::function<void(const std::string&)> cb) = 0;
    // Foreground and background notifications alike; `foreground` tells them apart.
    [[nodiscard]] virtual Subscription onNotification(
        std::function<void(const PushNotification&)> cb) = 0;
};

}  // namespace platform
