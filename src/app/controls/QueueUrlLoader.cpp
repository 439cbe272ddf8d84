#include "controls/QueueUrlLoader.h"

namespace app {

void QueueUrlLoader::load(const std::string& url) {
    close();
    platform::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.binary = true;
    // The request's Subscription is released before the callback runs, so a callback may
    // start the next load on this loader.
    mRequest = mHttp.send(request, {[this](const platform::HttpResponse& response) {
                                        auto done = std::move(mRequest);
                                        mOnComplete(response);
                                    },
                                    [this](const std::string& error) {
                                        auto done = std::move(mRequest);
                                        mOnIoError(error);
                                    }});
}

}  // namespace app
