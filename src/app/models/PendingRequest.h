#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "kit/Connection.h"
#include "models/BaseModel.h"

namespace app {

// The request a caller started on a model and still waits for, with the handles of its
// result: the one way a screen waits for a model. `load` listens, starts and remembers in
// that order, so a reply that comes at once is heard and the order cannot be got wrong.
// The handlers run after the wait has ended, so they may start the next load. Dropping (or
// stopping) it ends the request only while it is still the model's pending one: a later
// caller may have started the model's current request since.
class PendingRequest {
public:
    PendingRequest() = default;
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;
    ~PendingRequest() { stop(); }

    // Ends an earlier wait of this caller, then loads `Model` with `data` (what its load
    // takes); `onComplete` gets the model's result, `onError` is called when the request ends
    // without one.
    template <typename Model, typename Data, typename OnComplete, typename OnError>
    void load(Data&& data, OnComplete onComplete, OnError onError) {
        listen<Model>(std::move(onComplete), std::move(onError));
        Model::instance().load(std::forward<Data>(data));
        mRequest = Model::instance().pendingRequest();
    }
    // The same for a load that takes nothing.
    template <typename Model, typename OnComplete, typename OnError>
    void load(OnComplete onComplete, OnError onError) {
        listen<Model>(std::move(onComplete), std::move(onError));
        Model::instance().load();
        mRequest = Model::instance().pendingRequest();
    }
    // Stops listening and ends the request if it is still pending for this caller.
    void stop();
    bool isWaiting() const { return mRequest != 0; }

private:
    template <typename Model, typename OnComplete, typename OnError>
    void listen(OnComplete onComplete, OnError onError) {
        using Result = typename Model::ResultType;
        stop();
        auto& model = Model::instance();
        mComplete =
            model.onComplete([this, handler = std::move(onComplete)](const Result& result) mutable {
                // Both kept: ending the wait drops this very listener and what it was handed.
                Result kept = result;
                auto run = std::move(handler);
                ended();
                run(kept);
            });
        mError = model.onError([this, handler = std::move(onError)]() mutable {
            auto run = std::move(handler);
            ended();
            run();
        });
        mCancel = [](std::uint64_t request) {
            if (Model::hasInstance()) {
                Model::instance().cancel(request);
            }
        };
    }
    void ended();

    std::uint64_t mRequest = 0;
    std::function<void(std::uint64_t)> mCancel;
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
};

}  // namespace app
