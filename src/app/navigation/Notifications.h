#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SingleInstance.h"
#include "kit/EventDispatcher.h"
#include "platform/PushService.h"
#include "platform/Subscription.h"

namespace app {

// The app's connection to push notifications: registers the device, tells the backend its
// token, and turns each incoming notification into a native dialog. Notifications that come
// while the app starts or is in the background are held (the newest one wins) and shown when
// the app is ready again.
class Notifications : public kit::EventDispatcher, public SingleInstance<Notifications> {
public:
    static constexpr std::int64_t RETRY_INTERVAL_MS = 60000;
    static constexpr std::string_view REGISTRATION_PATH = "updatedevice/";

    explicit Notifications(Token) {}

    // ("register" is a keyword.) Always leads to an "initialized" event, at once or later.
    void registerDevice();
    bool isRegistered() const { return mIsRegistered; }

    // Holds incoming notifications while true (start-up and background).
    void setDelayNotification(bool delay) { mDelayNotification = delay; }
    bool delayNotification() const { return mDelayNotification; }
    // Ends holding once registration has run, and shows a held notification.
    void triggerDelayedNotification();
    const std::optional<std::string>& delayedNotification() const { return mDelayedNotification; }

    // What a payload says, read from one parse: its message (nullopt when it carries none the
    // user could read) and, with a message, the menu item id its extra data names. Throws as
    // messageOf and screenIdOf do.
    struct Content {
        std::optional<std::string> message;
        std::optional<std::int32_t> screenId;
    };
    static Content contentOf(std::string_view payload, bool ios);
    // The message of a payload, or nullopt when it carries none the user could read. Throws
    // on a payload that is not JSON or an iOS payload without "aps".
    static std::optional<std::string> messageOf(std::string_view payload, bool ios);
    // The menu item id the payload's extra data names, if any. Throws when the extra data of
    // an Android payload is not JSON.
    static std::optional<std::int32_t> screenIdOf(std::string_view payload, bool ios);

private:
    void raiseInitialized();
    void onRegistered(const std::string& token);
    void onRegistrationFailed();
    void onServiceError();
    void onNotification(const platform::PushNotification& notification);
    void handleNotification(const std::string& payload, bool background);
    void showNotification(const std::string& payload);
    void sendPushToken();
    void resetBadge();

    platform::PushService* mService = nullptr;
    bool mIsRegistered = false;
    bool mDelayNotification = true;
    std::optional<std::string> mDelayedNotification;
    platform::Subscription mTokenSubscription;
    platform::Subscription mFailureSubscription;
    platform::Subscription mErrorSubscription;
    platform::Subscription mNotificationSubscription;
    platform::Subscription mRegistrationRequest;
    platform::Subscription mRetry;
};

}  // namespace app
