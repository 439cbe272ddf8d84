#pragma once

#include <string>
#include <vector>

#include "platform/PushService.h"

namespace sim {

// Push as tests act it out: unsupported until told otherwise; tokens, errors and
// notifications are delivered by the test.
class SimPushService : public platform::PushService {
public:
    bool isSupported() const override { return mSupported; }
    void registerDevice(const std::string& senderId) override {
        mRegistrations.push_back(senderId);
    }
    void setBadgeNumber(int number) override { mBadge = number; }
    platform::Subscription onToken(std::function<void(const std::string&)> cb) override {
        return mToken.connect(std::move(cb));
    }
    platform::Subscription onRegistrationError(
        std::function<void(const std::string&)> cb) override {
        return mError.connect(std::move(cb));
    }
    platform::Subscription onNotification(
        std::function<void(const platform::PushNotification&)> cb) override {
        return mNotification.connect(std::move(cb));
    }

    void setSupported(bool supported) { mSupported = supported; }
    void deliverToken(const std::string& token) { mToken.emit(token); }
    void deliverError(const std::string& error) { mError.emit(error); }
    void deliverNotification(const platform::PushNotification& n) { mNotification.emit(n); }
    const std::vector<std::string>& registrations() const { return mRegistrations; }
    int badge() const { return mBadge; }

private:
    bool mSupported = false;
    int mBadge = 0;
    std::vector<std::string> mRegistrations;
    platform::Signal<const std::string&> mToken;
    platform::Signal<const std::string&> mError;
    platform::Signal<const platform::PushNotification&> mNotification;
};

}  // namespace sim
