#pragma once

#include <QNetworkAccessManager>

#include "platform/HttpClient.h"

namespace desktop {

// HTTP through QNetworkAccessManager. Replies come from the loop; any reply with a status is
// a completion (the app does not look at the status), a failure without one an I/O error.
class DesktopHttpClient : public platform::HttpClient {
public:
    DesktopHttpClient();
    ~DesktopHttpClient() override;

    platform::Subscription send(const platform::HttpRequest& request,
                                platform::HttpCallbacks callbacks) override;

    int pendingRequests() const;

private:
    QNetworkAccessManager mManager;
};

}  // namespace desktop
