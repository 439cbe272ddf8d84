/*
 * Registers the device with the push provider, then turns what the provider sends into
 * notification signals. A successful registration stores the token and starts two requests with
 * it: one for a held notification and one for the long-lived stream. Stream data is collected in a
 * buffer, cut into lines and emitted payload by payload. When the stream ends, a timer calls
 * listen() again, so the service moves between listening and waiting until the destructor sets the
 * closing flag.
 */
#include "DesktopPushService.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>
#include <utility>

namespace desktop {

namespace {

// The path is appended as it stands, so the origin must not end in a slash. Without a token the
// URL gets no query at all.
QUrl providerUrl(const std::string& origin, const char* path, const std::string& token = {}) {
    QUrl url(QString::fromStdString(origin + path));
    if (!token.empty()) {
        QUrlQuery query;
        query.addQueryItem("token", QString::fromStdString(token));
        url.setQuery(query);
    }
    return url;
}

}  // namespace

DesktopPushService::DesktopPushService()
    : mIsForeground([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }) {
    // Single shot: a retry that fails ends in onStreamEnded(), which starts the timer afresh, so
    // attempts do not pile up.
    mReconnect.setSingleShot(true);
    mReconnect.setInterval(RECONNECT_MS);
    QObject::connect(&mReconnect, &QTimer::timeout, [this] { listen(); });
}

DesktopPushService::~DesktopPushService() {
    // Must be set before abort(), which makes the reply emit finished: onStreamEnded() then
    // returns without reporting an error or starting the timer.
    mClosing = true;
    if (mStream) {
        mStream->abort();
    }
}

void DesktopPushService::registerDevice(const std::string&) {
    // Callers check isSupported() first; registering without an origin is a programming error, not
    // a registration failure to report.
    if (mOrigin.empty()) {
        throw std::logic_error("no push provider");
    }
    QNetworkRequest request(providerUrl(mOrigin, "/push/register"));
    // Start-up waits for the outcome: a provider that does not answer must not hold it up.
    request.setTransferTimeout(REGISTER_TIMEOUT_MS);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QUrlQuery form;
    form.addQueryItem("device_id", QString::fromStdString(mDeviceId));
    auto* reply = mNetwork.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    QObject::connect(reply, &QNetworkReply::finished, [this, reply] { onRegistered(reply); });
}

void DesktopPushService::onRegistered(QNetworkReply* reply) {
    // This runs inside the reply's own signal, so the reply may only be deleted later, from the
    // event loop.
    reply->deleteLater();
    const auto document = QJsonDocument::fromJson(reply->readAll());
    // A body that is not JSON yields an empty object and so an empty token, which lands in the
    // same failure branch as a network error.
    const std::string token = document.object().value("token").toString().toStdString();
    if (reply->error() != QNetworkReply::NoError || token.empty()) {
        mRegistrationError.emit(reply->errorString().toStdString());
        return;
    }
    // Stored before the signal, so a listener that asks deviceToken() gets the new one; both
    // requests below put it in their URL.
    mToken = token;
    mTokenSignal.emit(mToken);
    fetchHeld();
    listen();
}

// The notification the app was opened with, sent while it was not running.
void DesktopPushService::fetchHeld() {
    auto* reply = mNetwork.get(QNetworkRequest(providerUrl(mOrigin, "/push/held", mToken)));
    QObject::connect(reply, &QNetworkReply::finished, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Other successful answers, such as a 204, count as nothing held. The body itself is the
        // payload here, not wrapped in an object as on the stream.
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            mNotification.emit({reply->readAll().toStdString(), false});
        }
    });
}

void DesktopPushService::listen() {
    // An open stream is kept, so calling this again never opens a second one.
    if (mClosing || mToken.empty() || mStream) {
        return;
    }
    QNetworkRequest request(providerUrl(mOrigin, "/push/listen", mToken));
    // The stream never ends on its own; no transfer time-out applies to it.
    request.setTransferTimeout(0);
    // Half a line left from a broken connection would otherwise be glued to the first line of the
    // new one.
    mStreamBuffer.clear();
    mStream = mNetwork.get(request);
    QObject::connect(mStream, &QNetworkReply::readyRead, [this] { onStreamData(); });
    QObject::connect(mStream, &QNetworkReply::finished, [this] { onStreamEnded(); });
}

// Cuts off one line at a time. A buffer holding {"payload":"a"}, a line feed, an empty line and
// then {"pay returns "a" and keeps {"pay until the rest arrives.
std::vector<std::string> DesktopPushService::takePayloads(QByteArray& buffer) {
    std::vector<std::string> payloads;
    for (auto end = buffer.indexOf('\n'); end >= 0; end = buffer.indexOf('\n')) {
        const QByteArray line = buffer.left(end).trimmed();
        buffer.remove(0, end + 1);
        if (line.isEmpty()) {
            continue;  // the provider's sign of life
        }
        // A malformed line or a payload that is not a string is dropped, and the lines after it
        // are still read.
        const auto object = QJsonDocument::fromJson(line).object();
        const auto payload = object.value("payload");
        if (payload.isString()) {
            payloads.push_back(payload.toString().toStdString());
        }
    }
    return payloads;
}

void DesktopPushService::onStreamData() {
    if (!mStream) {
        return;
    }
    // Any data counts, even an empty line, so a quiet but working connection is known as
    // connected.
    mConnected = true;
    mStreamBuffer += mStream->readAll();
    for (auto& payload : takePayloads(mStreamBuffer)) {
        mNotification.emit({std::move(payload), mIsForeground()});
    }
}

void DesktopPushService::onStreamEnded() {
    if (mStream) {
        mStream->deleteLater();
        // deleteLater() leaves the pointer set for now; it has to be cleared here or listen()
        // would take the stream as still open.
        mStream.clear();
    }
    if (mClosing) {
        return;
    }
    // One report per lost connection, not one per failed attempt to get it back.
    if (std::exchange(mConnected, false)) {
        mServiceError.emit("the push connection closed");
    }
    mReconnect.start();
}

}  // namespace desktop
