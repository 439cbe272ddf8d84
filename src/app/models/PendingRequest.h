#pragma once

#include <cstdint>
#include <functional>

#include "kit/Connection.h"

namespace app {

// The request a caller started on a model and still waits for, with the handles of its
// result. Stopping (or dropping) it ends that request only while it is still the model's
// pending one: a later caller may have started the model's current request since.
class PendingRequest {
public:
    PendingRequest() = default;
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;
    ~PendingRequest() { stop(); }

    // Right after `Model::instance().load(...)`, with the handles given for its result.
    template <typename Model>
    void start(kit::Connection complete, kit::Connection error) {
        stop();
        mComplete = std::move(complete);
        mError = std::move(error);
        mRequest = Model::instance().pendingRequest();
        mCancel = [](std::uint64_t request) {
            if (Model::hasInstance()) {
                Model::instance().cancel(request);
            }
        };
    }
    // The result or the error has come: nothing is waited for any more.
    void ended();
    // Stops listening and ends the request if it is still pending for this caller.
    void stop();
    bool isWaiting() const { return mRequest != 0; }

private:
    std::uint64_t mRequest = 0;
    std::function<void(std::uint64_t)> mCancel;
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
};

}  // namespace app
