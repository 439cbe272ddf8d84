#pragma once

#include <QNetworkAccessManager>

#include <cstdint>

#include "platform/HttpClient.h"

namespace desktop {

// HTTP through QNetworkAccessManager. Replies come from the loop; any reply with a status is
// a completion (the app does not look at the status), a failure without one an I/O error.
// As the HTTP stacks of phones do, a transfer that makes no progress for TRANSFER_TIMEOUT_MS
// fails as an I/O error, and so does a reply larger than MAX_REPLY_BYTES, which is not read
// any further, and a request with a deadline whose reply is not whole by then.
class DesktopHttpClient : public platform::HttpClient {
public:
    static constexpr std::int64_t MAX_REPLY_BYTES = std::int64_t{64} * 1024 * 1024;

    explicit DesktopHttpClient(int transferTimeoutMs = static_cast<int>(TRANSFER_TIMEOUT_MS),
                               std::int64_t maxReplyBytes = MAX_REPLY_BYTES,
                               int replyDeadlineMs = static_cast<int>(REPLY_DEADLINE_MS));
    ~DesktopHttpClient() override;

    platform::Subscription send(const platform::HttpRequest& request,
                                platform::HttpCallbacks callbacks) override;

    int pendingRequests() const;
    // Closes the kept-alive connections, so a server being stopped has none left to wait for.
    void closeConnections();

private:
    QNetworkAccessManager mManager;
    int mTransferTimeoutMs;
    std::int64_t mMaxReplyBytes;
    int mReplyDeadlineMs;
};

}  // namespace desktop
