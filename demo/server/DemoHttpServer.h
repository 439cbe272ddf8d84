#pragma once

#include <httplib.h>

#include <atomic>
#include <set>
#include <string>

#include "ConnectionGate.h"
#include "DeadlineStream.h"
#include "ServerLimits.h"

namespace demo {

// The HTTP library's server with the connection handling a server on a shared machine needs:
// every request has a deadline and a size limit (DeadlineStream), connections are served by
// enough workers that slow clients do not hold up the others, a request with more byte
// ranges than the limit is refused, and a POST without a length has an empty body (rather
// than a body read until the client gives up). Floods of slow or idle connections are kept
// from taking every worker by the ConnectionGate.
class DemoHttpServer : public httplib::Server {
public:
    static constexpr int RANGE_NOT_SATISFIABLE = 416;

    explicit DemoHttpServer(ServerLimits limits = {});

    // Serves a GET or a POST of exactly `path` with `handler`, instead of the one of serve().
    void getExactly(const std::string& path, Handler handler);
    void postExactly(const std::string& path, Handler handler);
    // Serves every other GET and POST with `handler`.
    void serve(Handler handler);
    // listen_after_bind() with a listen queue that takes a burst of connections: the
    // library's own queue of 5 drops the attempts of a burst, which the clients then retry
    // only a second later.
    bool listenAfterBind();
    // Stops listening and lets every kept connection go at once (the library's stop() alone
    // waits for each to idle out). Safe from any thread.
    void shutDown();

private:
    // Marks a request whose ranges were refused; set only by the server itself.
    static constexpr const char* REFUSED_RANGES = "X-Demo-Refused-Ranges";

    // How often a waiting connection looks whether the server is stopping.
    static constexpr int STOP_CHECK_MS = 25;

    bool process_and_close_socket(int socket) override;
    // Whether a request can be served before the library's routing (which would match every
    // request against the catch-all pattern): one with no body that the library would read
    // first, for none of the exact paths.
    bool isServedBeforeRouting(const httplib::Request& request) const;
    bool awaitNextRequest(DeadlineStream& stream) const;
    void prepare(httplib::Request& request) const;

    static constexpr int LISTEN_BACKLOG = 4096;

    ServerLimits mLimits;
    ConnectionGate mGate{mLimits};
    // The socket bound last (the library hands it to the socket options before binding).
    std::atomic<int> mListenSocket{-1};
    std::atomic<bool> mStopping{false};
    std::set<std::string> mExactPaths;
};

}  // namespace demo
