/*
 * Answers HTTP requests from scripted routes, with the simulated clock deciding when. send()
 * records the request, settles its reply at once through replyFor(), turns a reply that takes too
 * long into an I/O error, and posts a task that later calls one of the two callbacks. The returned
 * subscription cancels that task. Records are found by sequence number, as their places in the
 * vector shift when old ones are dropped.
 */
#include "SimHttpClient.h"

namespace sim {

void SimHttpClient::route(Matcher matcher, Responder responder) {
    mRoutes.push_back({std::move(matcher), std::move(responder)});
}

void SimHttpClient::route(const std::string& urlPart, HttpReply reply) {
    route(urlPart, [reply](const platform::HttpRequest&) { return reply; });
}

void SimHttpClient::route(const std::string& urlPart, Responder responder) {
    // An empty urlPart is found in any URL, so such a route catches whatever newer routes leave
    // over.
    route([urlPart](
              const platform::HttpRequest& r) { return r.url.find(urlPart) != std::string::npos; },
          std::move(responder));
}

HttpReply SimHttpClient::replyFor(const platform::HttpRequest& request) const {
    for (auto it = mRoutes.rbegin(); it != mRoutes.rend(); ++it) {
        if (it->matcher(request)) {
            return it->responder(request);
        }
    }
    return HttpReply::ioError("sim: no route for " + request.url);
}

RecordedRequest* SimHttpClient::recordOf(std::uint64_t sequence) {
    // With 10000 dropped, sequence 9999 gives null and 10000 gives the first record kept.
    if (sequence < mDropped || sequence - mDropped >= mRequests.size()) {
        return nullptr;
    }
    return &mRequests[static_cast<std::size_t>(sequence - mDropped)];
}

platform::Subscription SimHttpClient::send(const platform::HttpRequest& request,
                                           platform::HttpCallbacks callbacks) {
    work(true);
    if (mRequests.size() >= RECORD_LIMIT) {
        const auto half = static_cast<std::ptrdiff_t>(RECORD_LIMIT / 2);
        mRequests.erase(mRequests.begin(), mRequests.begin() + half);
        mDropped += static_cast<std::uint64_t>(half);
    }
    // Taken before the push, so it is the new record's number. Dropping the oldest half leaves it
    // unchanged: 20000 held become 10000 dropped plus 10000 held.
    const std::uint64_t index = sentCount();
    mRequests.push_back({request, mClock.monotonicMs(), false, false});
    // The route is asked now, not when the reply is due, so routes changed in between do not
    // affect this request. A responder that reads requests() already finds it there.
    auto reply = replyFor(request);
    if (reply.kind == HttpReply::Kind::NoReply || reply.delayMs >= TRANSFER_TIMEOUT_MS) {
        reply =
            HttpReply::ioError("Error #2032: Stream Error: no progress for " +
                               std::to_string(TRANSFER_TIMEOUT_MS / 1000) + " s, request given up");
        reply.delayMs = TRANSFER_TIMEOUT_MS;
    } else if (request.deadline && reply.delayMs + reply.trickleMs > REPLY_DEADLINE_MS) {
        reply =
            HttpReply::ioError("Error #2032: Stream Error: no whole reply within " +
                               std::to_string(REPLY_DEADLINE_MS / 1000) + " s, request given up");
        // Set after ioError(), which gives a delay of 1 and no trickle, so the error arrives
        // exactly at the deadline.
        reply.delayMs = REPLY_DEADLINE_MS;
    }
    const std::int64_t delayMs = reply.delayMs + reply.trickleMs;
    const std::uint64_t task = mClock.post(delayMs, [this, index, reply = std::move(reply),
                                                     callbacks = std::move(callbacks)]() mutable {
        work(true);
        if (auto* record = recordOf(index)) {
            // Marked before the callback runs, so a callback that ends its own subscription does
            // not make the request count as cancelled.
            record->answered = true;
        }
        if (reply.kind == HttpReply::Kind::IoError) {
            work(false);
            callbacks.onIoError(reply.error);
            return;
        }
        // The task runs once: its reply's bytes become the response.
        const platform::HttpResponse response{reply.status, std::move(reply.body)};
        work(false);
        callbacks.onComplete(response);
    });
    // The subscription may outlive the client; the weak pointer lets it notice that and leave the
    // client's members alone.
    std::weak_ptr<bool> alive = mAlive;
    platform::Subscription subscription([this, alive, index, task] {
        auto a = alive.lock();
        if (!a || !*a) {
            return;
        }
        if (auto* record = recordOf(index); record && !record->answered) {
            record->cancelled = true;
        }
        if (task != 0) {
            mClock.cancel(task);
        }
    });
    work(false);
    return subscription;
}

std::vector<RecordedRequest> SimHttpClient::requestsTo(const std::string& urlPart) const {
    std::vector<RecordedRequest> found;
    for (const auto& r : mRequests) {
        if (r.request.url.find(urlPart) != std::string::npos) {
            found.push_back(r);
        }
    }
    return found;
}

}  // namespace sim
