#include "DesktopHttpClient.h"

#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace desktop {

namespace {
constexpr const char* STREAM_ERROR = "Error #2032: Stream Error";

QUrl urlFor(const platform::HttpRequest& request) {
    std::string url = request.url;
    if (request.method == "GET" && !request.variables.empty()) {
        url += url.find('?') == std::string::npos ? '?' : '&';
        url += platform::encodeVariables(request.variables);
    }
    return QUrl(QString::fromStdString(url), QUrl::StrictMode);
}

void deliver(QNetworkReply* reply, const platform::HttpCallbacks& callbacks) {
    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (callbacks.onIoError) {
            callbacks.onIoError(std::string(STREAM_ERROR) + ": " +
                                reply->errorString().toStdString());
        }
        return;
    }
    platform::HttpResponse response;
    response.status = status.toInt();
    const auto body = reply->readAll();
    response.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    if (callbacks.onComplete) {
        callbacks.onComplete(response);
    }
}
}  // namespace

DesktopHttpClient::DesktopHttpClient() {
    mManager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

DesktopHttpClient::~DesktopHttpClient() {
    for (auto* reply : mManager.findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

int DesktopHttpClient::pendingRequests() const {
    int count = 0;
    for (auto* reply : mManager.findChildren<QNetworkReply*>()) {
        count += reply->isRunning() ? 1 : 0;
    }
    return count;
}

platform::Subscription DesktopHttpClient::send(const platform::HttpRequest& request,
                                               platform::HttpCallbacks callbacks) {
    QNetworkRequest native(urlFor(request));
    QNetworkReply* reply = nullptr;
    if (request.method == "GET") {
        reply = mManager.get(native);
    } else {
        native.setHeader(QNetworkRequest::ContentTypeHeader,
                         QStringLiteral("application/x-www-form-urlencoded"));
        reply = mManager.post(
            native, QByteArray::fromStdString(platform::encodeVariables(request.variables)));
    }
    reply->setParent(&mManager);
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, callbacks = std::move(callbacks)] {
                         reply->deleteLater();
                         deliver(reply, callbacks);
                     });
    QPointer<QNetworkReply> guard(reply);
    return platform::Subscription([guard] {
        if (guard) {
            guard->disconnect();
            guard->abort();
            guard->deleteLater();
        }
    });
}

}  // namespace desktop
