#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SimClock.h"
#include "platform/HttpClient.h"

namespace sim {

struct HttpReply {
    enum class Kind { Body, IoError, NoReply };
    Kind kind = Kind::Body;
    int status = 200;
    std::string body;
    std::string error;
    std::int64_t delayMs = 1;  // replies always come on a later turn of the loop
    // After the delay the body comes bit by bit over this long: the transfer makes progress
    // all along, so only a request's deadline can end it early.
    std::int64_t trickleMs = 0;

    static HttpReply text(std::string body, int status = 200) {
        return {Kind::Body, status, std::move(body), {}, 1, 0};
    }
    static HttpReply ioError(std::string error = "Error #2032: Stream Error") {
        return {Kind::IoError, 0, {}, std::move(error), 1, 0};
    }
    // A server that never answers: the request is given up after TRANSFER_TIMEOUT_MS.
    static HttpReply none() { return {Kind::NoReply, 0, {}, {}, 0, 0}; }
    // A server that sends the body slowly, over `ms`.
    static HttpReply trickle(std::string body, std::int64_t ms) {
        return {Kind::Body, 200, std::move(body), {}, 1, ms};
    }
};

struct RecordedRequest {
    platform::HttpRequest request;
    std::int64_t atMs = 0;
    bool cancelled = false;
    bool answered = false;
};

// A scripted HTTP client: routes by URL (newest route first) to a reply, an I/O error or no
// reply at all, and records every request. Unrouted requests fail with an I/O error. Like the
// real adapters it gives up on a request that gets nothing for TRANSFER_TIMEOUT_MS: no reply,
// or one held back that long, ends as an I/O error then; so does a request with a deadline
// whose reply would not be whole by REPLY_DEADLINE_MS.
class SimHttpClient : public platform::HttpClient {
public:
    using Responder = std::function<HttpReply(const platform::HttpRequest&)>;
    using Matcher = std::function<bool(const platform::HttpRequest&)>;

    explicit SimHttpClient(SimClock& clock) : mClock(clock) {}

    platform::Subscription send(const platform::HttpRequest& request,
                                platform::HttpCallbacks callbacks) override;

    void route(Matcher matcher, Responder responder);
    // Requests whose URL contains `urlPart`.
    void route(const std::string& urlPart, HttpReply reply);
    void route(const std::string& urlPart, Responder responder);
    void clearRoutes() { mRoutes.clear(); }

    // Told true when the client's own work begins (taking a request, serving it through its
    // route, queuing the reply, making the response it hands over) and false when it ends;
    // never around the callbacks it calls. A benchmark tells the simulated network's share of
    // a frame apart from the app's with it.
    using WorkObserver = std::function<void(bool begins)>;
    void setWorkObserver(WorkObserver observer) { mWorkObserver = std::move(observer); }

    // The requests recorded: every one sent, up to the newest RECORD_LIMIT (a long run drops
    // the oldest half when the record is full, so that the record does not outgrow the app).
    static constexpr std::size_t RECORD_LIMIT = 20000;
    const std::vector<RecordedRequest>& requests() const { return mRequests; }
    // Requests whose URL contains `urlPart`.
    std::vector<RecordedRequest> requestsTo(const std::string& urlPart) const;
    // Every request sent, recorded or no longer.
    std::uint64_t sentCount() const { return mDropped + mRequests.size(); }
    // Drops the record (a long run that has counted what it needs).
    void forgetRequests() {
        mDropped += mRequests.size();
        mRequests.clear();
    }

private:
    struct Route {
        Matcher matcher;
        Responder responder;
    };
    HttpReply replyFor(const platform::HttpRequest& request) const;
    // The record of the request sent as number `sequence` (from 0), or none once dropped.
    RecordedRequest* recordOf(std::uint64_t sequence);
    void work(bool begins) const {
        if (mWorkObserver) {
            mWorkObserver(begins);
        }
    }

    SimClock& mClock;
    std::vector<Route> mRoutes;
    std::vector<RecordedRequest> mRequests;
    // Requests no longer in the record (the oldest ones).
    std::uint64_t mDropped = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    WorkObserver mWorkObserver;
};

}  // namespace sim
