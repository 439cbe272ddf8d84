#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <string>

#include "platform/LocalNotificationService.h"

namespace desktop {

// Notifications the app raises, handed to the desktop's notification service
// (org.freedesktop.Notifications on the session bus). The bus is joined at the first
// notification, not at start-up; without a session bus show() answers false and the app
// tells the user itself.
class DesktopLocalNotificationService : public QObject, public platform::LocalNotificationService {
    Q_OBJECT

public:
    static constexpr const char* SERVICE = "org.freedesktop.Notifications";
    static constexpr const char* PATH = "/org/freedesktop/Notifications";
    static constexpr const char* INTERFACE = "org.freedesktop.Notifications";
    static constexpr const char* DEFAULT_ACTION = "default";

    DesktopLocalNotificationService() = default;
    ~DesktopLocalNotificationService() override;

    bool show(const platform::LocalNotification& notification) override;
    platform::Subscription onChosen(std::function<void(const std::string&)> cb) override;
    platform::Subscription onFailed(std::function<void(const std::string&)> cb) override;

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString& actionKey);

private:
    bool joinBus();

    bool mTriedBus = false;
    bool mOnBus = false;
    // The service's number of each notification shown, to the app's id.
    std::map<uint, std::string> mIds;
    platform::Signal<const std::string&> mChosen;
    platform::Signal<const std::string&> mFailed;
};

}  // namespace desktop
