/*
 * Sends requests through Qt's network manager and turns each outcome into one of two callbacks.
 * While a reply runs, its body is gathered in a Transfer shared by the signal handlers, which end
 * the reply once it passes the size limit. The finished signal then leads to deliver, which picks
 * completion or I/O error. Cancelling the subscription or destroying the client disconnects the
 * reply first, so no callback follows.
 */
#include "DesktopHttpClient.h"

#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <string>

namespace desktop {

namespace {
constexpr const char* STREAM_ERROR = "Error #2032: Stream Error";

QUrl urlFor(const platform::HttpRequest& request) {
    std::string url = request.url;
    if (request.method == "GET" && !request.variables.empty()) {
        // A URL that already has a query is continued: "a?b=1" gets "&", plain "a" gets "?".
        url += url.find('?') == std::string::npos ? '?' : '&';
        url += platform::encodeVariables(request.variables);
    }
    return QUrl(QString::fromStdString(url), QUrl::StrictMode);
}

// What a reply has brought so far: its body is read as it comes, so that its size is known
// at every step and a reply over the limit is never held whole.
struct Transfer {
    std::string body;
    std::string refusal;  // why the adapter ended the transfer itself, empty when it did not
};

std::string megabytes(std::int64_t bytes) {
    // Whole megabytes, rounded down: 67108864 bytes give "64 MB", and less than one megabyte gives
    // "0 MB".
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

void failWith(const platform::HttpCallbacks& callbacks, const std::string& reason) {
    if (callbacks.onIoError) {
        callbacks.onIoError(std::string(STREAM_ERROR) + ": " + reason);
    }
}

// The order of the tests matters. A refusal also aborts the reply, so it must be recognised before
// the cancel error, which would report it as a timeout. The cancel error in turn comes before the
// status, because a reply cut off in its body already has one. An HTTP error such as 404 has a
// status and so completes normally.
void deliver(QNetworkReply* reply, Transfer& transfer, const platform::HttpCallbacks& callbacks,
             int timeoutMs) {
    if (!transfer.refusal.empty()) {
        failWith(callbacks, transfer.refusal);
        return;
    }
    // The transfer timeout aborts the reply, headers or no headers: a cut body is no reply.
    const auto error = reply->error();
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        failWith(callbacks, "no progress for " + std::to_string(timeoutMs / 1000) +
                                " s, request given up (" + reply->errorString().toStdString() +
                                ")");
        return;
    }
    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        failWith(callbacks, reply->errorString().toStdString());
        return;
    }
    platform::HttpResponse response;
    response.status = status.toInt();
    // Bytes that arrived after the last readyRead are still in the reply.
    const auto rest = reply->readAll();
    transfer.body.append(rest.constData(), static_cast<std::size_t>(rest.size()));
    response.body = std::move(transfer.body);
    if (callbacks.onComplete) {
        callbacks.onComplete(response);
    }
}

// Ends a reply that is, or announces to be, larger than `limit`; true when it did.
bool refuseWhenTooLarge(QNetworkReply* reply, Transfer& transfer, std::int64_t limit,
                        std::int64_t size) {
    // A reply of exactly the limit is allowed, and the first refusal stands.
    if (size <= limit || !transfer.refusal.empty()) {
        return false;
    }
    // The reason must be stored before the abort, which raises finished and may run deliver before
    // it returns.
    transfer.refusal = "reply larger than " + megabytes(limit) + " refused (" +
                       std::to_string(size) + " bytes or more)";
    transfer.body.clear();
    // Clearing alone would keep the memory allocated until the transfer itself goes.
    transfer.body.shrink_to_fit();
    reply->abort();
    return true;
}
}  // namespace

DesktopHttpClient::DesktopHttpClient(int transferTimeoutMs, std::int64_t maxReplyBytes)
    : mTransferTimeoutMs(transferTimeoutMs), mMaxReplyBytes(maxReplyBytes) {
    mManager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

DesktopHttpClient::~DesktopHttpClient() {
    for (auto* reply : mManager.findChildren<QNetworkReply*>()) {
        // Without this, the abort would run the app's callbacks during destruction.
        reply->disconnect();
        reply->abort();
    }
}

int DesktopHttpClient::pendingRequests() const {
    int count = 0;
    for (auto* reply : mManager.findChildren<QNetworkReply*>()) {
        // A finished reply remains a child until the loop deletes it, so only running ones count.
        count += reply->isRunning() ? 1 : 0;
    }
    return count;
}

platform::Subscription DesktopHttpClient::send(const platform::HttpRequest& request,
                                               platform::HttpCallbacks callbacks) {
    QNetworkRequest native(urlFor(request));
    native.setTransferTimeout(mTransferTimeoutMs);
    QNetworkReply* reply = nullptr;
    if (request.method == "GET") {
        // Every method other than GET goes out as a form POST, with the variables in the body
        // instead of the URL.
        reply = mManager.get(native);
    } else {
        native.setHeader(QNetworkRequest::ContentTypeHeader,
                         QStringLiteral("application/x-www-form-urlencoded"));
        reply = mManager.post(
            native, QByteArray::fromStdString(platform::encodeVariables(request.variables)));
    }
    // The destructor and pendingRequests find replies among the manager's children.
    reply->setParent(&mManager);
    auto transfer = std::make_shared<Transfer>();
    const std::int64_t limit = mMaxReplyBytes;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, limit] {
        const auto announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // An announced length over the limit ends the reply early; one without a length is caught
        // as its chunks add up.
        if (announced.isValid()) {
            refuseWhenTooLarge(reply, *transfer, limit, announced.toLongLong());
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, limit] {
        if (!transfer->refusal.empty()) {
            return;
        }
        const auto chunk = reply->readAll();
        // Counts the new chunk before it is stored: with a 64 MB limit, 60 MB held and 5 MB
        // arriving make 65, so the reply is refused.
        const auto size = static_cast<std::int64_t>(transfer->body.size()) + chunk.size();
        if (!refuseWhenTooLarge(reply, *transfer, limit, size)) {
            transfer->body.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        }
    });
    const int timeoutMs = mTransferTimeoutMs;
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, transfer, timeoutMs, callbacks = std::move(callbacks)] {
                         // The deletion waits for the event loop, so the reply is still valid
                         // while deliver reads it.
                         reply->deleteLater();
                         deliver(reply, *transfer, callbacks, timeoutMs);
                     });
    // The subscription can outlive the reply; the guard is null by then and cancelling does
    // nothing.
    QPointer<QNetworkReply> guard(reply);
    return platform::Subscription([guard] {
        if (guard) {
            guard->disconnect();
            guard->abort();
            // The finished handler, which normally schedules the deletion, has just been
            // disconnected, so it is done here.
            guard->deleteLater();
        }
    });
}

void DesktopHttpClient::closeConnections() {
    mManager.clearConnectionCache();
}

}  // namespace desktop
