#pragma once

#include <httplib.h>

#include "ServerLimits.h"

namespace demo {

// The HTTP library's server with the connection handling a server on a shared machine needs:
// every request has a deadline and a size limit (DeadlineStream), connections are served by
// enough workers that slow clients do not hold up the others, a request with more byte
// ranges than the limit is refused, and a POST without a length has an empty body (rather
// than a body read until the client gives up).
class DemoHttpServer : public httplib::Server {
public:
    static constexpr int RANGE_NOT_SATISFIABLE = 416;

    explicit DemoHttpServer(ServerLimits limits = {});

    // Serves every GET and POST with `handler`.
    void serve(Handler handler);

private:
    // Marks a request whose ranges were refused; set only by the server itself.
    static constexpr const char* REFUSED_RANGES = "X-Demo-Refused-Ranges";

    bool process_and_close_socket(int socket) override;
    void prepare(httplib::Request& request) const;

    ServerLimits mLimits;
};

}  // namespace demo
