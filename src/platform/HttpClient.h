#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Subscription.h"

namespace platform {

using FormVariables = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "POST";  // "GET" or "POST"
    std::string url;
    FormVariables variables;  // URL-encoded into the body (POST) or the query (GET)
    bool binary = false;      // body is kept as raw bytes (pictures, audio)
    // The reply must arrive whole within REPLY_DEADLINE_MS of the request (the backend's API
    // calls: a server that trickles must not hold the app for hours); pictures and audio have
    // only the no-progress rule.
    bool deadline = false;
};

struct HttpResponse {
    int status = 0;
    std::string body;
};

struct HttpCallbacks {
    std::function<void(const HttpResponse&)> onComplete;
    std::function<void(const std::string& error)> onIoError;
};

// Exactly one of the callbacks runs, later, from the loop, unless the returned Subscription is
// dropped (or reset) first: that cancels the request and nothing is called. As on the HTTP
// stacks of phones, a transfer that makes no progress for TRANSFER_TIMEOUT_MS ends as an I/O
// error, so that a server that never answers cannot hold a request for good; a request with a
// deadline that has not got its whole reply REPLY_DEADLINE_MS after it was sent ends so too.
class HttpClient {
public:
    static constexpr std::int64_t TRANSFER_TIMEOUT_MS = 60000;
    static constexpr std::int64_t REPLY_DEADLINE_MS = 60000;

    virtual ~HttpClient() = default;
    [[nodiscard]] virtual Subscription send(const HttpRequest& request,
                                            HttpCallbacks callbacks) = 0;
};

// application/x-www-form-urlencoded, in the given order.
std::string urlEncode(const std::string& text);
std::string encodeVariables(const FormVariables& variables);

}  // namespace platform
