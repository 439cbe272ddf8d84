#include "DemoHttpServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "DeadlineStream.h"

namespace demo {

DemoHttpServer::DemoHttpServer(ServerLimits limits) : mLimits(limits) {
    new_task_queue = [workers = mLimits.workers] { return new httplib::ThreadPool(workers); };
    set_payload_max_length(mLimits.maxRequestBytes);
    // The Keep-Alive header of every reply tells the client these; the library's own
    // defaults (5 requests) are not what the connection loop below allows.
    set_keep_alive_max_count(mLimits.keepAliveRequests);
    set_keep_alive_timeout(std::max(1, mLimits.keepAliveMs / 1000));
    // The library's default shares the port with any other process that asks the same
    // (SO_REUSEPORT): a second backend on the fixed port would then get half of the first
    // one's connections instead of being told the port is taken.
    set_socket_options([this](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        mListenSocket = socket;
    });
}

bool DemoHttpServer::listenAfterBind() {
    // A second listen() on a listening socket changes its queue's length.
    if (mListenSocket >= 0) {
        ::listen(mListenSocket, LISTEN_BACKLOG);
    }
    return listen_after_bind();
}

void DemoHttpServer::serve(Handler handler) {
    auto guarded = [handler = std::move(handler)](const httplib::Request& request,
                                                  httplib::Response& response) {
        if (request.has_header(REFUSED_RANGES)) {
            response.status = RANGE_NOT_SATISFIABLE;
            response.set_content("too many ranges\n", "text/plain");
            return;
        }
        handler(request, response);
        // The library cuts the ranges out of the body; the status must say so.
        if (response.status == 200 && !request.ranges.empty()) {
            response.status = 206;
        }
    };
    set_pre_routing_handler(
        [this, guarded](const httplib::Request& request, httplib::Response& response) {
            if (!isServedBeforeRouting(request)) {
                return HandlerResponse::Unhandled;
            }
            guarded(request, response);
            return HandlerResponse::Handled;
        });
    Get(".*", guarded);
    Post(".*", guarded);
}

void DemoHttpServer::getExactly(const std::string& path, Handler handler) {
    mExactPaths.insert(path);
    Get(path, std::move(handler));
}

void DemoHttpServer::postExactly(const std::string& path, Handler handler) {
    mExactPaths.insert(path);
    Post(path, std::move(handler));
}

bool DemoHttpServer::isServedBeforeRouting(const httplib::Request& request) const {
    if (mExactPaths.count(request.path) != 0) {
        return false;
    }
    if (request.method == "GET" || request.method == "HEAD") {
        return true;
    }
    // The library reads a POST's body after this point, and may refuse an empty one for its
    // encoding or its multipart type: those go the library's way.
    return request.method == "POST" && request.get_header_value("Content-Length") == "0" &&
           !request.has_header("Transfer-Encoding") && !request.has_header("Content-Encoding") &&
           !request.is_multipart_form_data();
}

void DemoHttpServer::shutDown() {
    mStopping = true;
    stop();
}

void DemoHttpServer::prepare(httplib::Request& request) const {
    request.headers.erase(REFUSED_RANGES);
    if (request.ranges.size() > mLimits.maxRanges) {
        request.ranges.clear();
        request.set_header(REFUSED_RANGES, "1");
    }
    // Without a length or a chunked encoding a request has no body.
    if (request.method == "POST" && !request.has_header("Content-Length") &&
        !request.has_header("Transfer-Encoding")) {
        request.set_header("Content-Length", "0");
    }
}

// A kept connection waits for its next request in short slices, so that a stopping server is
// not held up by idle clients for the whole keep-alive time.
bool DemoHttpServer::awaitNextRequest(DeadlineStream& stream) const {
    for (int waited = 0; waited < mLimits.keepAliveMs && !mStopping; waited += STOP_CHECK_MS) {
        if (stream.awaitRequest(std::min(STOP_CHECK_MS, mLimits.keepAliveMs - waited))) {
            return true;
        }
    }
    return false;
}

bool DemoHttpServer::process_and_close_socket(int socket) {
    // A reply goes out in more than one write (headers, then the body): with Nagle's algorithm
    // the second waits for the client's delayed acknowledgement of the first, some 40 ms on
    // every request of a kept connection.
    const int yes = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    DeadlineStream stream(socket, mLimits);
    std::string client;
    int clientPort = 0;
    stream.get_remote_ip_and_port(client, clientPort);
    const ConnectionGate::Id admitted = mGate.admit(socket, client);
    stream.reportTo(mGate, admitted);
    bool served = true;
    for (std::size_t count = 0; count < mLimits.keepAliveRequests && !mStopping; ++count) {
        mGate.idle(admitted);
        if (!awaitNextRequest(stream)) {
            break;
        }
        stream.beginRequest();
        bool closed = false;
        const bool last = count + 1 == mLimits.keepAliveRequests;
        served = process_request(stream, last, closed,
                                 [this](httplib::Request& request) { prepare(request); });
        served = stream.flush() && served;
        if (!served || closed) {
            break;
        }
    }
    mGate.leave(admitted);
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return served;
}

}  // namespace demo
