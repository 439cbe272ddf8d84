#include "DesktopHttpClient.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// What a reply has brought so far: its body is read as it comes, in the pieces Qt hands over,
// so that its size is known at every step, a reply over the limit is never held whole, and a
// body is not copied into ever larger room as it grows (which held up to three times its size).
struct Transfer {
    std::vector<QByteArray> pieces;
    std::int64_t size = 0;
    std::string refusal;  // why the adapter ended the transfer itself, empty when it did not

    void drop() {
        std::vector<QByteArray>().swap(pieces);
        size = 0;
    }
    // The body in one piece; each piece is let go once copied, so that the whole is held
    // about once.
    std::string take() {
        std::string body;
        body.reserve(static_cast<std::size_t>(size));
        for (auto& piece : pieces) {
            body.append(piece.constData(), static_cast<std::size_t>(piece.size()));
            piece = QByteArray();
        }
        drop();
        return body;
    }
};

// What the reply holds now, in room of just its size (readAll() may take twice that).
QByteArray readAvailable(QNetworkReply* reply) {
    auto piece = reply->read(reply->bytesAvailable());
    piece.squeeze();
    return piece;
}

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
    if (auto rest = readAvailable(reply); !rest.isEmpty()) {
        transfer.size += rest.size();
        transfer.pieces.push_back(std::move(rest));
    }
    response.body = transfer.take();
    if (callbacks.onComplete) {
        callbacks.onComplete(response);
    }
}

// Qt's buffer for a reply: the network thread stops reading once it holds this much.
constexpr qint64 READ_BUFFER_BYTES = 1024 * 1024;

// Ends a reply that is, or announces to be, larger than `limit`; true when it did.
bool refuseWhenTooLarge(QNetworkReply* reply, Transfer& transfer, std::int64_t limit,
                        std::int64_t size) {
    if (size <= limit || !transfer.refusal.empty()) {
        return false;
    }
    transfer.refusal = "reply larger than " + megabytes(limit) + " refused (" +
                       std::to_string(size) + " bytes or more)";
    transfer.drop();
    reply->abort();
    return true;
}
}  // namespace

DesktopHttpClient::DesktopHttpClient(int transferTimeoutMs, std::int64_t maxReplyBytes,
                                     int replyDeadlineMs)
    : mTransferTimeoutMs(transferTimeoutMs),
      mMaxReplyBytes(maxReplyBytes),
      mReplyDeadlineMs(replyDeadlineMs) {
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
        reply = mManager.get(native);
    } else {
        native.setHeader(QNetworkRequest::ContentTypeHeader,
                         QStringLiteral("application/x-www-form-urlencoded"));
        reply = mManager.post(
            native, QByteArray::fromStdString(platform::encodeVariables(request.variables)));
    }
    reply->setParent(&mManager);
    auto transfer = std::make_shared<Transfer>();
    const std::int64_t limit = mMaxReplyBytes;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, limit] {
        const auto announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid()) {
            refuseWhenTooLarge(reply, *transfer, limit, announced.toLongLong());
        }
    });
    // Without a bound Qt's network thread reads on into its own buffer as fast as the server
    // sends, however much of it the limit will throw away.
    reply->setReadBufferSize(READ_BUFFER_BYTES);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, limit] {
        if (!transfer->refusal.empty()) {
            return;
        }
        auto chunk = readAvailable(reply);
        const auto size = transfer->size + chunk.size();
        if (!refuseWhenTooLarge(reply, *transfer, limit, size)) {
            transfer->size = size;
            transfer->pieces.push_back(std::move(chunk));
        }
    });
    if (request.deadline) {
        // A reply that trickles makes progress all along: only the clock ends it. The timer
        // belongs to the reply, so it goes with it.
        auto* deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        const int deadlineMs = mReplyDeadlineMs;
        QObject::connect(deadline, &QTimer::timeout, reply, [reply, transfer, deadlineMs] {
            if (!transfer->refusal.empty() || reply->isFinished()) {
                return;
            }
            transfer->refusal = "no whole reply within " + std::to_string(deadlineMs / 1000) +
                                " s, request given up";
            transfer->drop();
            reply->abort();
        });
        deadline->start(deadlineMs);
    }
    const int timeoutMs = mTransferTimeoutMs;
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, transfer, timeoutMs, callbacks = std::move(callbacks)] {
                         reply->deleteLater();
                         deliver(reply, *transfer, callbacks, timeoutMs);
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

void DesktopHttpClient::closeConnections() {
    mManager.clearConnectionCache();
}

}  // namespace desktop
