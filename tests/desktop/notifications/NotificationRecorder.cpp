// velantis-notification-recorder OUT [--choose-after MS]
//
// A stand-in for the desktop's notification service on a private session bus (run it under
// dbus-run-session): it takes the name org.freedesktop.Notifications, writes every
// notification it is handed to OUT as one JSON line, and with --choose-after acts the user
// who chooses each one that many milliseconds after it came. Prints "ready" once it owns the
// name.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>

// Serves the notification interface through Qt's D-Bus export. Q_CLASSINFO gives the interface its
// name, and the slots marked Q_SCRIPTABLE are the ones main exports, so a new method needs the
// mark to be reachable.
class Recorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    Recorder(QString out, int chooseAfterMs)
        : mOut(std::move(out)), mChooseAfterMs(chooseAfterMs) {}

public Q_SLOTS:
    Q_SCRIPTABLE uint Notify(const QString& appName, uint replacesId, const QString& icon,
                             const QString& summary, const QString& body,
                             const QStringList& actions, const QVariantMap& hints, int timeout) {
        (void)replacesId;
        (void)icon;
        (void)hints;
        (void)timeout;
        // Ids start at 1. A request to replace an earlier notification is treated like a new one
        // and gets its own id and line.
        const uint id = ++mLastId;
        QJsonObject line{{"id", static_cast<int>(id)},
                         {"app", appName},
                         {"summary", summary},
                         {"body", body},
                         {"actions", QJsonValue::fromVariant(actions)}};
        // Opened anew for each notification and closed on return, so the line is in the file
        // before the caller gets its answer. If the file cannot be opened, the line is dropped and
        // the caller still gets an id.
        QFile file(mOut);
        if (file.open(QIODevice::Append)) {
            file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + "\n");
        }
        if (mChooseAfterMs >= 0) {
            // The id is copied because mLastId may have moved on by then; with this as context the
            // timer dies with the recorder.
            QTimer::singleShot(mChooseAfterMs, this, [id] {
                QDBusMessage signal =
                    QDBusMessage::createSignal("/org/freedesktop/Notifications",
                                               "org.freedesktop.Notifications", "ActionInvoked");
                signal << id << QString("default");
                QDBusConnection::sessionBus().send(signal);
            });
        }
        return id;
    }
    Q_SCRIPTABLE QStringList GetCapabilities() { return {"actions", "body"}; }
    Q_SCRIPTABLE void CloseNotification(uint id) { (void)id; }
    Q_SCRIPTABLE QString GetServerInformation(QString& vendor, QString& version,
                                              QString& specVersion) {
        // Qt sends the reference parameters back as further results, after the returned name.
        vendor = "velantis-tests";
        version = "1";
        specVersion = "1.2";
        return "velantis-notification-recorder";
    }

private:
    QString mOut;
    // Negative means that nobody chooses; 0 chooses as soon as the event loop runs again.
    int mChooseAfterMs = -1;
    uint mLastId = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: velantis-notification-recorder OUT [--choose-after MS]\n");
        return 2;
    }
    int chooseAfter = -1;
    const int option = args.indexOf("--choose-after");
    // Without a value behind it the option is ignored, and a value that is no number reads as 0.
    if (option > 0 && option + 1 < args.size()) {
        chooseAfter = args[option + 1].toInt();
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "no session bus\n");
        return 1;
    }
    Recorder recorder(args[1], chooseAfter);
    // The object is registered before the name is taken, so whoever sees the name finds the object
    // behind it.
    if (!bus.registerObject("/org/freedesktop/Notifications", &recorder,
                            QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService("org.freedesktop.Notifications")) {
        std::fprintf(stderr, "cannot own org.freedesktop.Notifications\n");
        return 1;
    }
    std::printf("ready\n");
    // Output to a pipe is buffered and exec() does not return, so a waiting script would not see
    // the line without this.
    std::fflush(stdout);
    return app.exec();
}

#include "NotificationRecorder.moc"
