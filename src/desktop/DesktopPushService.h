#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/PushService.h"

class QNetworkReply;

namespace desktop {

// Push through the demo backend acting as the push provider: registering hands out a token
// for the device; one connection stays open and brings the notifications sent while the app
// runs (foreground ones while the window is active, background ones otherwise); a
// notification sent while the app was not running is fetched once, as the one the app was
// opened with. Unsupported until the shell names a provider.
class DesktopPushService : public platform::PushService {
public:
    static constexpr int RECONNECT_MS = 3000;
    static constexpr int REGISTER_TIMEOUT_MS = 5000;

    DesktopPushService();
    ~DesktopPushService() override;

    // The provider's origin ("http://127.0.0.1:8080"); empty: no push on this run.
    void setProvider(std::string origin) { mOrigin = std::move(origin); }
    void setDeviceId(std::string deviceId) { mDeviceId = std::move(deviceId); }
    // Whether a notification counts as a foreground one; default: the application is active.
    void setForegroundTest(std::function<bool()> test) { mIsForeground = std::move(test); }

    bool isSupported() const override { return !mOrigin.empty(); }
    void registerDevice(const std::string& senderId) override;
    std::string deviceToken() const override { return mToken; }
    void setBadgeNumber(int number) override { mBadge = number; }
    platform::Subscription onToken(std::function<void(const std::string&)> cb) override {
        return mTokenSignal.connect(std::move(cb));
    }
    platform::Subscription onRegistrationError(
        std::function<void(const std::string&)> cb) override {
        return mRegistrationError.connect(std::move(cb));
    }
    platform::Subscription onServiceError(std::function<void(const std::string&)> cb) override {
        return mServiceError.connect(std::move(cb));
    }
    platform::Subscription onNotification(
        std::function<void(const platform::PushNotification&)> cb) override {
        return mNotification.connect(std::move(cb));
    }

    int badge() const { return mBadge; }
    bool isListening() const { return !mStream.isNull(); }
    // The provider has answered on the open connection, so it knows the device listens.
    bool isConnected() const { return mConnected; }
    // The payloads of the complete lines in `buffer`, which keeps the unfinished rest.
    static std::vector<std::string> takePayloads(QByteArray& buffer);

private:
    void onRegistered(QNetworkReply* reply);
    void fetchHeld();
    void listen();
    void onStreamData();
    void onStreamEnded();

    QNetworkAccessManager mNetwork;
    std::string mOrigin;
    std::string mDeviceId;
    std::string mToken;
    int mBadge = 0;
    bool mClosing = false;
    bool mConnected = false;
    std::function<bool()> mIsForeground;
    QPointer<QNetworkReply> mStream;
    QByteArray mStreamBuffer;
    QTimer mReconnect;
    platform::Signal<const std::string&> mTokenSignal;
    platform::Signal<const std::string&> mRegistrationError;
    platform::Signal<const std::string&> mServiceError;
    platform::Signal<const platform::PushNotification&> mNotification;
};

}  // namespace desktop
