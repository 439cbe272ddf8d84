/*
 * Sends the app's notifications to the desktop over the session bus and turns the user's choice
 * back into the app's own id. show() joins the bus on first use, sends the call and returns at
 * once; the reply comes later through the event loop and files the service's number under mIds.
 * onActionInvoked() looks that number up and emits the chosen signal, so a choice is matched only
 * once the reply has been handled. An error reply emits the failed signal instead.
 */
#include "DesktopLocalNotificationService.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#include <QtDebug>

namespace desktop {

namespace {
constexpr const char* APP_NAME = "Velantis";
constexpr int SERVER_DEFAULT_TIMEOUT = -1;
}  // namespace

DesktopLocalNotificationService::~DesktopLocalNotificationService() {
    if (mOnBus) {
        QDBusConnection::sessionBus().disconnect(SERVICE, PATH, INTERFACE, "ActionInvoked", this,
                                                 SLOT(onActionInvoked(uint, QString)));
    }
}

bool DesktopLocalNotificationService::joinBus() {
    // The first attempt decides for the object's lifetime: after a failure, later calls return
    // false without trying the bus again.
    if (mTriedBus) {
        return mOnBus;
    }
    mTriedBus = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qInfo("No session bus: notifications are shown inside the app");
        return false;
    }
    mOnBus = bus.connect(SERVICE, PATH, INTERFACE, "ActionInvoked", this,
                         SLOT(onActionInvoked(uint, QString)));
    if (!mOnBus) {
        qWarning("Cannot listen to the notification service: %s",
                 qPrintable(bus.lastError().message()));
    }
    return mOnBus;
}

bool DesktopLocalNotificationService::show(const platform::LocalNotification& notification) {
    if (!joinBus()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, "Notify");
    QStringList actions;
    // Actions travel as pairs of key and label, so this list is one action, not two.
    actions << DEFAULT_ACTION << QString::fromStdString(notification.action);
    call << QString(APP_NAME) << uint(0) << QString() << QString::fromStdString(notification.title)
         << QString::fromStdString(notification.body) << actions << QVariantMap()
         << SERVER_DEFAULT_TIMEOUT;
    // Asked without waiting: the service's number comes back through the loop.
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // Copied because `notification` is only borrowed and the reply arrives after show() has
    // returned.
    const std::string id = notification.id;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, id](QDBusPendingCallWatcher* done) {
                QDBusPendingReply<uint> reply = *done;
                // Deferred, since the watcher is still emitting the signal that runs this lambda.
                done->deleteLater();
                if (reply.isError()) {
                    qWarning("The notification service refused a notification: %s",
                             qPrintable(reply.error().message()));
                    mFailed.emit(id);
                    return;
                }
                mIds[reply.value()] = id;
            });
    // True means the call was sent, not that it was accepted; a refusal arrives through
    // onFailed().
    return true;
}

void DesktopLocalNotificationService::onActionInvoked(uint serverId, const QString& actionKey) {
    (void)actionKey;  // the body and the one action lead to the same place
    const auto it = mIds.find(serverId);
    // The service's signal can also concern other programs' notifications, so an unknown number is
    // ignored.
    if (it == mIds.end()) {
        return;
    }
    const std::string id = it->second;
    mChosen.emit(id);
}

platform::Subscription DesktopLocalNotificationService::onChosen(
    std::function<void(const std::string&)> cb) {
    return mChosen.connect(std::move(cb));
}

platform::Subscription DesktopLocalNotificationService::onFailed(
    std::function<void(const std::string&)> cb) {
    return mFailed.connect(std::move(cb));
}

}  // namespace desktop
